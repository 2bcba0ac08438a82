/*
 * Composes the user's name, address and phone into up to three header lines, leaving out empty
 * ones, and sets them into a text block for printing.
 */
#include "app/print_header.h"

#include "page/styled_text.h"

namespace tarq {
namespace {

// Two blanks, an en dash (Windows-1252) and two blanks.
constexpr const char* kAddressCitySeparator = "  \x96  ";

} // namespace

// Without a blank, the first two characters are taken as the state: "OH44101" becomes "OH 44101",
// while three characters or fewer stay as they are. With one, the parts are joined by two blanks,
// or the non-empty part stands alone.
std::string PrintedStateZip(const std::string& stateZip) {
    const std::size_t blank = stateZip.find(' ');
    if (blank == std::string::npos) {
        if (stateZip.size() <= 3)
            return stateZip;
        return stateZip.substr(0, 2) + " " + stateZip.substr(2);
    }
    const std::string state = stateZip.substr(0, blank);
    const std::string zip = stateZip.substr(blank + 1);
    if (state.empty())
        return zip;
    if (zip.empty())
        return state;
    return state + "  " + zip;
}

std::vector<std::string> PrintHeaderLines(const UserInfo& info) {
    std::vector<std::string> lines;
    if (!info.name.empty())
        lines.push_back(info.name);
    std::string address = info.address;
    if (!info.city.empty())
        address += (address.empty() ? "" : kAddressCitySeparator) + info.city;
    // A state and zip of one character is left out, and so is any when there is neither address
    // nor city to follow.
    if (!address.empty() && info.stateZip.size() > 1)
        address += ", " + PrintedStateZip(info.stateZip);
    if (!address.empty())
        lines.push_back(address);
    if (!info.phone.empty())
        lines.push_back(info.phone);
    return lines;
}

void BuildPrintHeader(const UserInfo& info, TextElement& block) {
    StyledText text(kPrintBlockFont, kPrintBlockLeading, kPrintBlockWidth);
    const std::vector<std::string> lines = PrintHeaderLines(info);
    // The phone line is last and ends the block; the lines above it each end theirs.
    const bool endsWithPhone = !info.phone.empty();
    for (std::size_t line = 0; line < lines.size(); ++line) {
        text.AppendChars(lines[line]);
        text.AlignTab('c', 0);
        // Without a phone the last line is ended too, so only a phone line goes without a line
        // end.
        if (!(endsWithPhone && line + 1 == lines.size()))
            text.NewLine(1);
    }
    block.SetText(text);
}

} // namespace tarq
