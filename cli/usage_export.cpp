#include "cli/usage_export.h"

#include "cli/usage_fields.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace tarq::cli {
namespace {

// The output is handed on in pieces of about this size, so a whole catalogue's rows are never
// held in memory at once.
constexpr std::size_t kChunkBytes = std::size_t{1} << 20;

constexpr std::string_view kCsvHeader = "part,upc,pc,product_line,group,make,model,position,"
                                        "from_year,to_year,from_month,to_month\r\n";

void AppendCsvField(std::string& out, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (std::size_t quote; (quote = field.find('"')) != std::string_view::npos;) {
        out.append(field.substr(0, quote + 1)).append(1, '"');
        field.remove_prefix(quote + 1);
    }
    out += field;
    out += '"';
}

// A JSON string of UTF-8 text.
void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

void AppendNumber(std::string& out, std::int32_t number) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(digits, end);
}

// Formats the records of one format into pieces handed to the sink. A whole catalogue has
// millions of rows but few distinct texts, so the fields of a part and every name are quoted
// once and copied after that: the formatting stays small beside the sweep that finds the rows.
class RecordWriter {
public:
    RecordWriter(ExportFormat format, const ExportSink& sink) : format_(format), sink_(sink) {
        out_.reserve(kChunkBytes + kChunkBytes / 8);
        if (format_ == ExportFormat::kCsv)
            out_ += kCsvHeader;
        else if (format_ == ExportFormat::kJson)
            out_ += '[';
    }

    // The fields every record of `part` starts with.
    void StartPart(const UsagePartFields& part) {
        prefix_.clear();
        if (format_ == ExportFormat::kCsv) {
            for (std::string_view field : {part.part, part.upc, part.pc, part.productLine}) {
                AppendCsvField(prefix_, field);
                prefix_ += ',';
            }
            return;
        }
        prefix_ += "{\"part\":";
        AppendJsonString(prefix_, part.part);
        prefix_ += ",\"upc\":";
        AppendJsonString(prefix_, part.upc);
        prefix_ += ",\"pc\":";
        AppendJsonString(prefix_, part.pc);
        prefix_ += ",\"product_line\":";
        AppendJsonString(prefix_, part.productLine);
        prefix_ += ",\"group\":";
    }

    bool Add(const UsageEntry& entry) {
        if (format_ == ExportFormat::kJson)
            out_ += empty_ ? "\n" : ",\n";
        empty_ = false;
        out_ += prefix_;
        if (format_ == ExportFormat::kCsv)
            AddCsvFields(entry);
        else
            AddJsonFields(entry);
        return out_.size() < kChunkBytes || Flush();
    }

    bool Finish() {
        if (format_ == ExportFormat::kJson)
            out_ += empty_ ? "]\n" : "\n]\n";
        return Flush();
    }

private:
    void AddCsvFields(const UsageEntry& entry) {
        out_ += Quoted(entry.group, entry.groupId);
        out_ += ',';
        out_ += Quoted(entry.make, entry.makeId);
        out_ += ',';
        out_ += Quoted(entry.model, entry.modelId);
        out_ += ',';
        AppendCsvField(out_, entry.position);
        for (std::int32_t number : {entry.years.fromYear, entry.years.toYear, entry.years.fromMonth,
                                    entry.years.toMonth}) {
            out_ += ',';
            AppendNumber(out_, number);
        }
        out_ += "\r\n";
    }

    void AddJsonFields(const UsageEntry& entry) {
        out_ += Quoted(entry.group, entry.groupId);
        out_ += ",\"make\":";
        out_ += Quoted(entry.make, entry.makeId);
        out_ += ",\"model\":";
        out_ += Quoted(entry.model, entry.modelId);
        out_ += ",\"position\":";
        AppendJsonString(out_, entry.position);
        out_ += ",\"from_year\":";
        AppendNumber(out_, entry.years.fromYear);
        out_ += ",\"to_year\":";
        AppendNumber(out_, entry.years.toYear);
        out_ += ",\"from_month\":";
        AppendNumber(out_, entry.years.fromMonth);
        out_ += ",\"to_month\":";
        AppendNumber(out_, entry.years.toMonth);
        out_ += '}';
        if (format_ == ExportFormat::kJsonl)
            out_ += '\n';
    }

    // A name in its quoted form, made on first use.
    const std::string& Quoted(std::string_view name, std::uint32_t id) {
        if (id >= quoted_.size())
            quoted_.resize(id + 1);
        std::optional<std::string>& quoted = quoted_[id];
        if (!quoted) {
            quoted.emplace();
            if (format_ == ExportFormat::kCsv)
                AppendCsvField(*quoted, name);
            else
                AppendJsonString(*quoted, name);
        }
        return *quoted;
    }

    bool Flush() {
        const bool written = out_.empty() || sink_(out_);
        out_.clear();
        return written;
    }

    ExportFormat format_;
    const ExportSink& sink_;
    std::string out_;
    std::string prefix_;
    bool empty_ = true;
    std::vector<std::optional<std::string>> quoted_; // by DisplayNames number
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
                 const ExportSink& sink) {
    RecordWriter writer(format, sink);
    DisplayNames names(catalog);
    bool written = true;
    for (const PartUsage& part : usage) {
        writer.StartPart(PartFieldsOf(*part.part));
        ForEachUsageEntry(
            part.rows, names, [](std::string_view) {},
            [&](const UsageEntry& entry) { written = written && writer.Add(entry); });
        if (!written)
            return false;
    }
    return writer.Finish();
}

} // namespace tarq::cli
