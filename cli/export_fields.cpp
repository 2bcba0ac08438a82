/*
 * Writes texts as CSV fields or JSON strings and keeps catalogue names in that written form.
 * AppendField picks the writer from the format, and NameForms fills its cache through it. A lookup
 * reads its slot without the lock and comes to Make only when the slot is null; Make then fills
 * the slot under the lock.
 */
#include "cli/export_fields.h"

#include <algorithm>

namespace tarq::cli {
namespace {

// Whether a byte must be escaped in a JSON string: a quote, a backslash or a control character.
bool NeedsJsonEscape(char c) {
    // Without the cast, bytes from 0x80 up are negative where char is signed, would count as below
    // 0x20, and UTF-8 text would be escaped.
    return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
}

} // namespace

void AppendCsvField(std::string& out, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    // Each round copies through the next quote, adds a second one and drops what was copied: a"b
    // goes out as a"" here and b after the loop.
    for (std::size_t quote; (quote = field.find('"')) != std::string_view::npos;) {
        out.append(field.substr(0, quote + 1)).append(1, '"');
        field.remove_prefix(quote + 1);
    }
    out += field;
    out += '"';
}

// Runs of bytes that stand for themselves are copied whole.
void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (;;) {
        const auto plain = std::find_if(text.begin(), text.end(), NeedsJsonEscape);
        out.append(text.begin(), plain);
        if (plain == text.end())
            break;
        text.remove_prefix(static_cast<std::size_t>(plain - text.begin()) + 1);
        // remove_prefix narrows the view only, so `plain` still points at the byte that ended the
        // run.
        const char c = *plain;
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += "\\u00";
            out += kHex[static_cast<unsigned char>(c) >> 4];
            out += kHex[c & 0xF];
        }
    }
    out += '"';
}

void AppendField(std::string& out, std::string_view text, ExportFormat format) {
    if (format == ExportFormat::kCsv)
        AppendCsvField(out, text);
    else
        AppendJsonString(out, text);
}

bool IsPlainPosition(std::string_view codes, ExportFormat format) {
    // CR and LF need no entry for CSV, since the range test below already turns control characters
    // away.
    const std::string_view special = format == ExportFormat::kCsv ? ",\"" : "\"\\";
    return std::all_of(codes.begin(), codes.end(), [&](char c) {
        return c >= 0x20 && c <= 0x7E && special.find(c) == std::string_view::npos;
    });
}

const std::string* NameForms::Make(std::int32_t nameOffset) {
    std::lock_guard lock(making_);
    std::atomic<const std::string*>& slot = byOffset_[static_cast<std::size_t>(nameOffset)];
    // Another thread may have made it while this one waited.
    if (const std::string* form = slot.load(std::memory_order_relaxed))
        return form;
    const std::string* form = MakeForm(names_.At(nameOffset));
    // The release pairs with the acquire in Find: a thread that sees the pointer also sees the
    // finished string.
    slot.store(form, std::memory_order_release);
    return form;
}

const std::string* NameForms::MakeForm(std::string_view name) {
    // The constructor also calls this, for the empty name: nothing in CSV, a pair of quotes in
    // JSON.
    std::string& form = forms_.emplace_back();
    AppendField(form, name, format_);
    return &form;
}

} // namespace tarq::cli
