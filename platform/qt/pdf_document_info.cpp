#include "platform/qt/pdf_document_info.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tarq {
namespace {

// The last second whose date still has four digits of year.
constexpr std::int64_t kLatestCreationTime = 253402300799;

constexpr std::string_view kTabCode = "<0009>";
constexpr std::string_view kBlankCode = "<0020>";

// The next hexadecimal string or array bracket of a map section at or after `at`, before `end`.
struct MapToken {
    std::size_t begin = std::string::npos;
    std::size_t end = std::string::npos;
    bool IsBracket(const std::string& pdf, char bracket) const {
        return end == begin + 1 && pdf[begin] == bracket;
    }
};

MapToken NextMapToken(const std::string& pdf, std::size_t at, std::size_t end) {
    for (; at < end; ++at) {
        const char c = pdf[at];
        if (c == '[' || c == ']')
            return {at, at + 1};
        if (c != '<')
            continue;
        const std::size_t close = pdf.find('>', at);
        if (close == std::string::npos || close >= end)
            return {};
        return {at, close + 1};
    }
    return {};
}

void BlankIfTab(std::string& pdf, const MapToken& code) {
    if (std::string_view(pdf).substr(code.begin, code.end - code.begin) == kTabCode)
        pdf.replace(code.begin, kTabCode.size(), kBlankCode);
}

// In "<code> <unicode>" pairs, the second of each pair is what the glyph reads as.
void BlankTabsInCharacters(std::string& pdf, std::size_t begin, std::size_t end) {
    for (MapToken code = NextMapToken(pdf, begin, end); code.end != std::string::npos;) {
        const MapToken unicode = NextMapToken(pdf, code.end, end);
        if (unicode.end == std::string::npos)
            return;
        BlankIfTab(pdf, unicode);
        code = NextMapToken(pdf, unicode.end, end);
    }
}

// A range reads "<first> <last> <unicode>", the codes then counting up from <unicode>, or
// "<first> <last> [<unicode> ...]" with one text per code. A tab can only start a counted
// range of one code: the characters after it have no glyph in a font that lacks a tab.
void BlankTabsInRanges(std::string& pdf, std::size_t begin, std::size_t end) {
    MapToken first = NextMapToken(pdf, begin, end);
    while (first.end != std::string::npos) {
        const MapToken last = NextMapToken(pdf, first.end, end);
        MapToken unicode = NextMapToken(pdf, last.end == std::string::npos ? end : last.end, end);
        if (unicode.end == std::string::npos)
            return;
        if (!unicode.IsBracket(pdf, '[')) {
            if (pdf.compare(first.begin, first.end - first.begin, pdf, last.begin,
                            last.end - last.begin) == 0)
                BlankIfTab(pdf, unicode);
            first = NextMapToken(pdf, unicode.end, end);
            continue;
        }
        for (unicode = NextMapToken(pdf, unicode.end, end);
             unicode.end != std::string::npos && !unicode.IsBracket(pdf, ']');
             unicode = NextMapToken(pdf, unicode.end, end))
            BlankIfTab(pdf, unicode);
        if (unicode.end == std::string::npos)
            return;
        first = NextMapToken(pdf, unicode.end, end);
    }
}

// Every section between `open` and `close`, each passed to `blank` as [begin, end).
template <typename Blank>
void ForEachSection(std::string& pdf, std::string_view open, std::string_view close, Blank blank) {
    for (std::size_t at = pdf.find(open); at != std::string::npos; at = pdf.find(open, at)) {
        const std::size_t begin = at + open.size();
        const std::size_t end = pdf.find(close, begin);
        if (end == std::string::npos)
            return;
        blank(pdf, begin, end);
        at = end + close.size();
    }
}

// "D:YYYYMMDDHHmmSSZ", the PDF form of a moment in UTC.
std::string PdfDate(std::int64_t seconds) {
    using namespace std::chrono;
    const sys_seconds moment{std::chrono::seconds(seconds)};
    const sys_days day = floor<days>(moment);
    const year_month_day date(day);
    const hh_mm_ss time(moment - day);
    char text[64];
    std::snprintf(text, sizeof text, "D:%04d%02u%02u%02d%02d%02dZ", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                  int(time.minutes().count()), int(time.seconds().count()));
    return text;
}

bool ReadNumber(std::string_view text, std::int64_t& number) {
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), number);
    return fault == std::errc() && end == text.data() + text.size() && number >= 0;
}

// The creation date entry of the document information, from its name up to the end of its line.
struct DateEntry {
    std::size_t begin = 0;
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
    std::size_t end = 0;
};

std::optional<DateEntry> FindCreationDate(const std::string& pdf) {
    constexpr std::string_view kName = "/CreationDate (";
    const std::size_t begin = pdf.find(kName);
    if (begin == std::string::npos)
        return std::nullopt;
    const std::size_t close = pdf.find(')', begin + kName.size());
    if (close == std::string::npos)
        return std::nullopt;
    const std::size_t end = pdf.compare(close + 1, 1, "\n") == 0 ? close + 2 : close + 1;
    return DateEntry{begin, begin + kName.size(), close, end};
}

// Adds `shift` to every cross-reference entry and to the table's own offset, for bytes that
// moved by `shift` after `edited`. Qt writes one classic table of fixed-width entries.
bool ShiftCrossReferences(std::string& pdf, std::size_t edited, std::int64_t shift) {
    constexpr std::string_view kStart = "startxref\n";
    const std::size_t startEntry = pdf.rfind(kStart);
    if (startEntry == std::string::npos)
        return false;
    const std::size_t numberBegin = startEntry + kStart.size();
    const std::size_t numberEnd = pdf.find_first_not_of("0123456789", numberBegin);
    std::int64_t table = 0;
    if (numberEnd == std::string::npos ||
        !ReadNumber(std::string_view(pdf).substr(numberBegin, numberEnd - numberBegin), table))
        return false;
    // The table itself lies after the edit, so its bytes moved already.
    const std::size_t tableAt = static_cast<std::size_t>(table + shift);
    if (tableAt >= pdf.size() || pdf.compare(tableAt, 5, "xref\n") != 0)
        return false;

    constexpr std::size_t kEntrySize = 20;
    std::size_t at = tableAt + 5;
    while (pdf.compare(at, 7, "trailer") != 0) {
        const std::size_t lineEnd = pdf.find('\n', at);
        const std::size_t blank = pdf.find(' ', at);
        std::int64_t count = 0;
        if (lineEnd == std::string::npos || blank > lineEnd ||
            !ReadNumber(std::string_view(pdf).substr(blank + 1, lineEnd - blank - 1), count))
            return false;
        at = lineEnd + 1;
        for (std::int64_t entry = 0; entry < count; ++entry, at += kEntrySize) {
            std::int64_t offset = 0;
            if (at + kEntrySize > pdf.size() ||
                !ReadNumber(std::string_view(pdf).substr(at, 10), offset))
                return false;
            if (pdf[at + 17] != 'n' || offset <= static_cast<std::int64_t>(edited))
                continue;
            char digits[32];
            std::snprintf(digits, sizeof digits, "%010lld", static_cast<long long>(offset + shift));
            pdf.replace(at, 10, digits);
        }
    }
    pdf.replace(numberBegin, numberEnd - numberBegin, std::to_string(tableAt));
    return true;
}

} // namespace

bool DocumentCreationTime(std::optional<std::int64_t>& seconds, std::string& error) {
    seconds.reset();
    const char* value = std::getenv("SOURCE_DATE_EPOCH");
    if (!value || !*value)
        return true;
    std::int64_t number = 0;
    if (!ReadNumber(value, number) || number > kLatestCreationTime) {
        error = std::string("SOURCE_DATE_EPOCH is not a number of seconds since 1970: ") + value;
        return false;
    }
    seconds = number;
    return true;
}

bool FinishPdfDocument(std::string& pdf, std::optional<std::int64_t> creationTime) {
    std::string finished = pdf;
    ForEachSection(finished, "beginbfchar", "endbfchar", BlankTabsInCharacters);
    ForEachSection(finished, "beginbfrange", "endbfrange", BlankTabsInRanges);

    const std::optional<DateEntry> date = FindCreationDate(finished);
    if (!date)
        return false;
    std::size_t from = date->begin;
    std::size_t to = date->end;
    std::string replacement;
    if (creationTime) {
        from = date->valueBegin;
        to = date->valueEnd;
        replacement = PdfDate(*creationTime);
    }
    finished.replace(from, to - from, replacement);
    const std::int64_t shift =
        static_cast<std::int64_t>(replacement.size()) - static_cast<std::int64_t>(to - from);
    if (!ShiftCrossReferences(finished, from, shift))
        return false;
    pdf = std::move(finished);
    return true;
}

} // namespace tarq
