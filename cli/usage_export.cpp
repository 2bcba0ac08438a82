#include "cli/usage_export.h"

#include "cli/usage_fields.h"

#include <array>
#include <cstdint>

namespace tarq::cli {
namespace {

constexpr std::array<std::string_view, 12> kColumns = {
    "part",  "upc",      "pc",        "product_line", "group",      "make",
    "model", "position", "from_year", "to_year",      "from_month", "to_month"};

// One record's fields, texts first, in column order.
struct Record {
    std::array<std::string_view, 8> texts;
    std::array<std::int32_t, 4> numbers;
};

void AppendCsvField(std::string& out, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void AppendCsvRecord(std::string& out, const Record& record) {
    for (std::size_t k = 0; k < record.texts.size(); ++k) {
        if (k > 0)
            out += ',';
        AppendCsvField(out, record.texts[k]);
    }
    for (std::int32_t number : record.numbers) {
        out += ',';
        out += std::to_string(number);
    }
    out += "\r\n";
}

// A JSON string of UTF-8 text. Written here rather than through a JSON object per row, so
// that formatting a whole catalogue's rows costs little beside the search that finds them.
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

void AppendJsonObject(std::string& out, const Record& record) {
    out += '{';
    for (std::size_t k = 0; k < kColumns.size(); ++k) {
        if (k > 0)
            out += ',';
        AppendJsonString(out, kColumns[k]);
        out += ':';
        if (k < record.texts.size())
            AppendJsonString(out, record.texts[k]);
        else
            out += std::to_string(record.numbers[k - record.texts.size()]);
    }
    out += '}';
}

// Appends records in one format: the opening, each record, the closing.
class RecordWriter {
public:
    RecordWriter(ExportFormat format, std::string& out) : format_(format), out_(out) {
        if (format_ == ExportFormat::kJson) {
            out_ += '[';
            return;
        }
        if (format_ != ExportFormat::kCsv)
            return;
        for (std::size_t k = 0; k < kColumns.size(); ++k) {
            if (k > 0)
                out_ += ',';
            out_ += kColumns[k];
        }
        out_ += "\r\n";
    }

    void Add(const Record& record) {
        switch (format_) {
        case ExportFormat::kCsv:
            AppendCsvRecord(out_, record);
            return;
        case ExportFormat::kJson:
            out_ += empty_ ? "\n" : ",\n";
            AppendJsonObject(out_, record);
            break;
        case ExportFormat::kJsonl:
            AppendJsonObject(out_, record);
            out_ += '\n';
            break;
        }
        empty_ = false;
    }

    void Finish() {
        if (format_ == ExportFormat::kJson)
            out_ += empty_ ? "]\n" : "\n]\n";
    }

private:
    ExportFormat format_;
    std::string& out_;
    bool empty_ = true;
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

std::string ExportUsage(Catalog& catalog, const std::vector<PartUsage>& usage,
                        ExportFormat format) {
    std::string out;
    RecordWriter writer(format, out);
    DisplayNames names(catalog);
    for (const PartUsage& part : usage) {
        const UsagePartFields fields = PartFieldsOf(*part.part);
        ForEachUsageEntry(
            part.rows, names, [](std::string_view) {},
            [&](const UsageEntry& entry) {
                writer.Add({{fields.part, fields.upc, fields.pc, fields.productLine, entry.group,
                             entry.make, entry.model, entry.position},
                            {entry.years.fromYear, entry.years.toYear, entry.years.fromMonth,
                             entry.years.toMonth}});
            });
    }
    writer.Finish();
    return out;
}

} // namespace tarq::cli
