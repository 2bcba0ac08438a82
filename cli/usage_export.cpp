#include "cli/usage_export.h"

#include "cli/export_fields.h"
#include "cli/ordered_runs.h"
#include "cli/piece_writer.h"
#include "cli/usage_fields.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>

namespace tarq::cli {
namespace {

constexpr std::string_view kCsvHeader = "part,upc,pc,product_line,group,make,model,position,"
                                        "from_year,to_year,from_month,to_month\r\n";

// More than a record takes beside its part's fields, its names and a position field made the
// general way: four numbers, and JSON's keys, separators and quoted plain position codes
// (64 bytes at most).
constexpr std::size_t kNumberBytes = 11; // "-2147483648"
constexpr std::size_t kRecordOverhead = 128 + 4 * kNumberBytes;
// The buffer always has room for the CSV header at the start.
static_assert(kCsvHeader.size() <= kRecordOverhead);

// Writes into memory known to have room for what is put: a record's room is made before it
// is written, so no piece checks for space.
class Cursor {
public:
    explicit Cursor(char* at) : at_(at) {}
    char* at() const { return at_; }

    void Put(std::string_view text) {
        std::memcpy(at_, text.data(), text.size());
        at_ += text.size();
    }
    void Put(char c) { *at_++ = c; }
    void PutNumber(std::int32_t number) {
        // Most months are 0, for none.
        if (number >= 0 && number < 10) {
            *at_++ = static_cast<char>('0' + number);
            return;
        }
        at_ = std::to_chars(at_, at_ + kNumberBytes, number).ptr;
    }

private:
    char* at_;
};

// What ends the output: JSON's closing bracket, on a line of its own after the last record.
std::string_view Closing(ExportFormat format, bool anyRecords) {
    if (format != ExportFormat::kJson)
        return {};
    return anyRecords ? "\n]\n" : "]\n";
}

// Formats the records of one format into pieces handed to the sink. The fields of a part are
// quoted once for all its records and every name once for the whole export, so a record is a
// handful of copies and four numbers, written straight into one reused buffer.
class RecordWriter {
public:
    // `recordsBefore`: whether records come before this writer's in the output, so that its
    // first JSON record is preceded by a separator.
    RecordWriter(ExportFormat format, const ExportSink& sink, NameForms& names,
                 std::size_t pieceBytes, std::vector<char> buffer, bool recordsBefore)
        : format_(format), sink_(sink), names_(names), pieceRoom_(pieceBytes + kRecordOverhead),
          buffer_(std::move(buffer)), first_(!recordsBefore) {
        if (buffer_.size() < pieceRoom_)
            buffer_.resize(pieceRoom_);
    }

    // Starts the output: the CSV header or JSON's opening bracket. The buffer is empty and
    // has room for either.
    void Open() {
        if (format_ == ExportFormat::kCsv) {
            std::memcpy(buffer_.data(), kCsvHeader.data(), kCsvHeader.size());
            used_ = kCsvHeader.size();
        } else if (format_ == ExportFormat::kJson) {
            buffer_[used_++] = '[';
        }
    }

    bool WroteRecords() const { return wrote_; }

    // The fields every record of `part` starts with.
    void StartPart(const UsagePartFields& part) {
        prefix_.clear();
        if (format_ == ExportFormat::kCsv) {
            for (std::string_view field : {part.part, part.upc, part.pc, part.productLine}) {
                AppendField(prefix_, field, format_);
                prefix_ += ',';
            }
            return;
        }
        prefix_ += "{\"part\":";
        AppendField(prefix_, part.part, format_);
        prefix_ += ",\"upc\":";
        AppendField(prefix_, part.upc, format_);
        prefix_ += ",\"pc\":";
        AppendField(prefix_, part.pc, format_);
        prefix_ += ",\"product_line\":";
        AppendField(prefix_, part.productLine, format_);
        prefix_ += ",\"group\":";
    }

    bool Add(const UsageVehicle& entry) {
        const PositionCodes codes(entry.vehicle);
        std::string general; // the position field when its codes need converting or quoting
        const bool plain = IsPlainPosition(codes.Text(), format_);
        if (!plain)
            AppendField(general, PositionText(entry.vehicle), format_);
        const Record record{names_.Find(entry.groupNameOffset),
                            names_.Find(MakeNameOffset(entry.vehicle)),
                            names_.Find(ModelNameOffset(entry.vehicle)),
                            plain ? codes.Text() : std::string_view(general),
                            plain && format_ != ExportFormat::kCsv,
                            entry.years};
        if (!MakeRoom(prefix_.size() + record.group.size() + record.make.size() +
                      record.model.size() + record.position.size() + kRecordOverhead))
            return false;
        Cursor out(buffer_.data() + used_);
        if (format_ == ExportFormat::kCsv)
            PutCsvRecord(out, record);
        else
            PutJsonRecord(out, record);
        first_ = false;
        wrote_ = true;
        used_ = static_cast<std::size_t>(out.at() - buffer_.data());
        return true;
    }

    // Hands on what is left, after `end`.
    bool Finish(std::string_view end = {}) {
        if (!end.empty()) {
            if (!MakeRoom(end.size()))
                return false;
            Cursor(buffer_.data() + used_).Put(end);
            used_ += end.size();
        }
        return Flush();
    }

    // The buffer, once finished, to be filled again elsewhere.
    std::vector<char> TakeBuffer() { return std::move(buffer_); }

private:
    // The texts of a record after its part's fields, in the format's forms but for plain
    // position codes, which JSON still has to put in quotes.
    struct Record {
        std::string_view group;
        std::string_view make;
        std::string_view model;
        std::string_view position;
        bool quotePosition;
        const ListingDates& years;
    };

    void PutCsvRecord(Cursor& out, const Record& record) const {
        out.Put(prefix_);
        for (std::string_view field : {record.group, record.make, record.model}) {
            out.Put(field);
            out.Put(',');
        }
        out.Put(record.position);
        const ListingDates& years = record.years;
        for (std::int32_t number : {years.fromYear, years.toYear, years.fromMonth, years.toMonth}) {
            out.Put(',');
            out.PutNumber(number);
        }
        out.Put("\r\n");
    }

    void PutJsonRecord(Cursor& out, const Record& record) const {
        if (format_ == ExportFormat::kJson)
            out.Put(first_ ? "\n" : ",\n");
        out.Put(prefix_);
        out.Put(record.group);
        out.Put(",\"make\":");
        out.Put(record.make);
        out.Put(",\"model\":");
        out.Put(record.model);
        out.Put(",\"position\":");
        if (record.quotePosition)
            out.Put('"');
        out.Put(record.position);
        if (record.quotePosition)
            out.Put('"');
        out.Put(",\"from_year\":");
        out.PutNumber(record.years.fromYear);
        out.Put(",\"to_year\":");
        out.PutNumber(record.years.toYear);
        out.Put(",\"from_month\":");
        out.PutNumber(record.years.fromMonth);
        out.Put(",\"to_month\":");
        out.PutNumber(record.years.toMonth);
        out.Put(format_ == ExportFormat::kJsonl ? "}\n" : "}");
    }

    // Room for `bytes` more in the buffer: the full buffer handed on first, and the buffer
    // grown for a record longer than a piece.
    bool MakeRoom(std::size_t bytes) {
        if (buffer_.size() - used_ >= bytes)
            return true;
        if (!Flush())
            return false;
        if (buffer_.size() < bytes)
            buffer_.resize(bytes);
        return true;
    }

    // Hands on the buffer's records; the buffer the sink leaves is made a piece's size again.
    bool Flush() {
        if (used_ == 0)
            return true;
        const bool written = sink_(buffer_, std::exchange(used_, 0));
        if (buffer_.size() < pieceRoom_)
            buffer_.resize(pieceRoom_);
        return written;
    }

    ExportFormat format_;
    const ExportSink& sink_;
    NameForms& names_;
    std::size_t pieceRoom_; // a piece and the room of a record after it
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    std::string prefix_;
    bool first_; // no record before the next, in the whole output
    bool wrote_ = false;
};

// Adds the records of the parts [begin, end) of `usage`; false as soon as the sink fails.
bool AddParts(RecordWriter& writer, const std::vector<PartUsage>& usage, std::size_t begin,
              std::size_t end) {
    bool written = true;
    for (std::size_t part = begin; part < end && written; ++part) {
        writer.StartPart(PartFieldsOf(*usage[part].part));
        ForEachUsageVehicle(
            usage[part].rows, [](std::int32_t) {},
            [&](const UsageVehicle& entry) { written = written && writer.Add(entry); });
    }
    return written;
}

// The parts formatted as one run on one thread, [begin, end) of the parts-list order.
struct PartRun {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// A run holds about this many pieces of output, guessed from its parts' rows at the least a
// row takes in any format; large enough that a run's fixed costs do not count, small enough
// that every thread has runs to take until near the end.
constexpr std::size_t kRunPieces = 2;
constexpr std::size_t kLeastRowBytes = 32;

// The parts cut into consecutive runs; one run, maybe empty, at least, which also carries the
// output's opening.
std::vector<PartRun> CutRuns(const std::vector<PartUsage>& usage, std::size_t pieceBytes) {
    const std::size_t runRows = std::max<std::size_t>(kRunPieces * pieceBytes / kLeastRowBytes, 1);
    std::vector<PartRun> runs(1);
    std::size_t rows = 0;
    for (std::size_t part = 0; part < usage.size(); ++part) {
        if (rows >= runRows) {
            runs.push_back({part, part});
            rows = 0;
        }
        // A part used nowhere still has its fields made, so it counts as a row.
        rows += usage[part].rows.size() + 1;
        runs.back().end = part + 1;
    }
    return runs;
}

// ExportUsage on `threads` threads (two or more): each run formatted apart into its own
// pieces, the pieces handed to the sink in run order. A run after the first cannot know
// whether any record came before it, so it is formatted as if one did; the first run with
// records then loses its separator, and the closing is chosen once every run is handed on.
bool ExportInRuns(NameForms& names, const std::vector<PartUsage>& usage, ExportFormat format,
                  const ExportSink& sink, std::size_t pieceBytes, unsigned threads) {
    const std::vector<PartRun> runs = CutRuns(usage, pieceBytes);
    // Two runs per thread: a thread can start its next run while its last waits its turn.
    OrderedRuns ordered(runs.size(), 2 * std::size_t{threads});
    std::vector<char> runHasRecords(runs.size()); // set by the run's thread before it is handed on
    const auto make = [&](std::size_t run, std::vector<OutputPiece>& pieces) {
        const ExportSink keep = [&](std::vector<char>& piece, std::size_t size) {
            pieces.push_back({std::move(piece), size});
            piece = ordered.SpareBuffer();
            return true;
        };
        RecordWriter writer(format, keep, names, pieceBytes, ordered.SpareBuffer(), run != 0);
        if (run == 0)
            writer.Open();
        AddParts(writer, usage, runs[run].begin, runs[run].end);
        writer.Finish();
        runHasRecords[run] = writer.WroteRecords() ? 1 : 0;
        pieces.push_back({writer.TakeBuffer(), 0}); // handed on empty, so it comes back
    };
    bool anyRecords = false;
    const auto take = [&](std::size_t run, std::vector<OutputPiece>& pieces) {
        if (runHasRecords[run] != 0 && !anyRecords && run != 0 && format == ExportFormat::kJson) {
            // The run's first piece starts with its first record's ",\n".
            std::vector<char>& first = pieces.front().bytes;
            first.erase(first.begin());
            --pieces.front().size;
        }
        anyRecords = anyRecords || runHasRecords[run] != 0;
        for (OutputPiece& piece : pieces) {
            if (piece.size != 0 && !sink(piece.bytes, piece.size))
                return false;
        }
        return true;
    };
    if (!ordered.Run(threads, make, take))
        return false;
    const std::string_view end = Closing(format, anyRecords);
    if (end.empty())
        return true;
    std::vector<char> piece(end.begin(), end.end());
    return sink(piece, piece.size());
}

} // namespace

std::optional<ExportFormat> ParseExportFormat(std::string_view name) {
    if (name == "csv")
        return ExportFormat::kCsv;
    if (name == "json")
        return ExportFormat::kJson;
    if (name == "jsonl")
        return ExportFormat::kJsonl;
    return std::nullopt;
}

const PartUsage* FirstFailedSearch(const std::vector<PartUsage>& usage) {
    for (const PartUsage& part : usage) {
        if (!part.found)
            return &part;
    }
    return nullptr;
}

unsigned DefaultExportThreads() {
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMostExportThreads);
}

bool ExportUsage(Catalog& catalog, const std::vector<PartUsage>& usage, ExportFormat format,
                 const ExportSink& sink, std::size_t pieceBytes, unsigned threads) {
    NameForms names(format, catalog);
    if (threads > 1)
        return ExportInRuns(names, usage, format, sink, pieceBytes, threads);
    RecordWriter writer(format, sink, names, pieceBytes, {}, false);
    writer.Open();
    return AddParts(writer, usage, 0, usage.size()) &&
           writer.Finish(Closing(format, writer.WroteRecords()));
}

bool WriteUsageExport(Catalog& catalog, const std::vector<PartUsage>& usage, ExportFormat format,
                      OutputFile& output, std::string& error, std::size_t pieceBytes,
                      unsigned threads) {
    PieceWriter writer(output);
    const bool exported = ExportUsage(
        catalog, usage, format,
        [&](std::vector<char>& piece, std::size_t size) { return writer.Write(piece, size); },
        pieceBytes, threads);
    // The export stops only when a write failed, and that write's error is the one to report.
    return writer.Finish(error) && exported;
}

} // namespace tarq::cli
