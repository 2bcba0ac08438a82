#include "cli/usage_export.h"

#include "cli/export_fields.h"
#include "cli/piece_writer.h"
#include "cli/usage_fields.h"

#include <charconv>
#include <cstdint>
#include <cstring>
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

// Formats the records of one format into pieces handed to the sink. The fields of a part are
// quoted once for all its records and every name once for the whole export, so a record is a
// handful of copies and four numbers, written straight into one reused buffer.
class RecordWriter {
public:
    RecordWriter(ExportFormat format, const ExportSink& sink, Catalog& catalog,
                 std::size_t pieceBytes)
        : format_(format), sink_(sink), names_(format, catalog),
          pieceRoom_(pieceBytes + kRecordOverhead), buffer_(pieceRoom_) {
        if (format_ == ExportFormat::kCsv) {
            std::memcpy(buffer_.data(), kCsvHeader.data(), kCsvHeader.size());
            used_ = kCsvHeader.size();
        } else if (format_ == ExportFormat::kJson) {
            buffer_[used_++] = '[';
        }
    }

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
        used_ = static_cast<std::size_t>(out.at() - buffer_.data());
        return true;
    }

    bool Finish() {
        if (format_ == ExportFormat::kJson) {
            const std::string_view end = first_ ? "]\n" : "\n]\n";
            if (!MakeRoom(end.size()))
                return false;
            Cursor(buffer_.data() + used_).Put(end);
            used_ += end.size();
        }
        return Flush();
    }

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
    NameForms names_;
    std::size_t pieceRoom_; // a piece and the room of a record after it
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    std::string prefix_;
    bool first_ = true;
};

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

bool ExportUsage(Catalog& catalog, const std::vector<PartUsage>& usage, ExportFormat format,
                 const ExportSink& sink, std::size_t pieceBytes) {
    RecordWriter writer(format, sink, catalog, pieceBytes);
    bool written = true;
    for (const PartUsage& part : usage) {
        writer.StartPart(PartFieldsOf(*part.part));
        ForEachUsageVehicle(
            part.rows, [](std::int32_t) {},
            [&](const UsageVehicle& entry) { written = written && writer.Add(entry); });
        if (!written)
            return false;
    }
    return writer.Finish();
}

bool WriteUsageExport(Catalog& catalog, const std::vector<PartUsage>& usage, ExportFormat format,
                      OutputFile& output, std::string& error, std::size_t pieceBytes) {
    PieceWriter writer(output);
    const bool exported = ExportUsage(
        catalog, usage, format,
        [&](std::vector<char>& piece, std::size_t size) { return writer.Write(piece, size); },
        pieceBytes);
    // The export stops only when a write failed, and that write's error is the one to report.
    return writer.Finish(error) && exported;
}

} // namespace tarq::cli
