#include "app/print_date.h"

#include "app/print_header.h"
#include "page/styled_text.h"

#include <iomanip>
#include <locale>
#include <sstream>

namespace tarq {
namespace {

// Formats in the classic locale: the program's own locale (set from the environment by the
// widget toolkit) would give other month names and no AM/PM.
std::string FormatTime(const std::tm& time, const char* format) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::put_time(&time, format);
    if (!text)
        return "";
    return text.str();
}

} // namespace

std::optional<std::tm> LocalTimeAt(std::time_t time) {
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr)
        return std::nullopt;
    return local;
}

std::optional<std::tm> CurrentLocalTime() {
    return LocalTimeAt(std::time(nullptr));
}

PrintDateLines FormatPrintDate(const std::optional<std::tm>& time) {
    if (!time)
        return {};
    return {FormatTime(*time, "%b %d, %Y"), FormatTime(*time, "%I:%M:%S %p")};
}

void BuildDateBlock(const PrintDateLines& lines, TextElement& block) {
    StyledText text(kPrintBlockFont, kPrintBlockLeading, kPrintBlockWidth);
    text.AppendChars(lines.date);
    text.NewLine(1);
    text.AppendChars(lines.time);
    block.SetText(text);
}

} // namespace tarq
