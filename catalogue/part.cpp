/*
 * Builds search keys for parts, defines the order of the parts list, and reads integers out of
 * text. PartOrder goes through KeyBefore, so whole parts and bare keys sort alike. NumberOf and
 * LeadingInteger share ReadDigits and differ in what they skip before the digits.
 */
#include "catalogue/part.h"

#include <limits>

namespace tarq {
namespace {

constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

bool IsSpace(char ch) {
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

// Reads the digit run at `position`; false when it does not fit 32 bits (with `negative`,
// down to the smallest int32).
bool ReadDigits(std::string_view text, std::size_t position, bool negative, std::int32_t& value) {
    // The negative side reaches one further: 2147483648 is accepted only with a minus sign. The
    // limit is 64-bit so that adding 1 cannot overflow.
    const std::int64_t limit = negative ? kLargest + 1 : kLargest;
    std::int64_t magnitude = 0;
    for (; position < text.size() && IsDigit(text[position]); ++position) {
        magnitude = magnitude * 10 + (text[position] - '0');
        if (magnitude > limit)
            return false;
    }
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

} // namespace

Part::~Part() = default;

Part Part::NumberKey(std::string_view partNumber) {
    Part key;
    key.MG = std::string(partNumber);
    // The number must be derived from the same text, because the order compares it before the text
    // itself.
    key.mgNumber = NumberOf(partNumber);
    return key;
}

Part Part::GenericKey(std::int32_t code) {
    Part key;
    key.generic = code;
    return key;
}

void Part::Clear() {
    PC.clear();
    BC.clear();
    cents = -1;
    ccents = -1;
    pkg.clear();
    fn.clear();
    mgNumber = 0;
    MG.clear();
    productLine = nullptr;
    generic = 0;
}

bool PartOrder::operator()(const Part& a, const Part& b) const {
    // The keys merely view the two part numbers, so a comparison copies no string.
    return KeyBefore({a.mgNumber, a.generic, a.MG}, {b.mgNumber, b.generic, b.MG});
}

bool KeyBefore(const PartKey& a, const PartKey& b) {
    // Numbers decide before text, so "A9" comes before "A10".
    if (a.mgNumber != b.mgNumber)
        return a.mgNumber < b.mgNumber;
    if (a.generic != 0)
        return a.generic < b.generic;
    if (a.MG.empty())
        return false;
    // Texts compare as unsigned bytes, a prefix first.
    return a.MG < b.MG;
}

std::int32_t NumberOf(std::string_view text) {
    std::size_t position = 0;
    while (position < text.size() && !IsDigit(text[position]))
        ++position;
    std::int32_t value = 0;
    // Without any digit the run is empty and reads as 0; "AB12C34" gives 12.
    if (!ReadDigits(text, position, false, value))
        return 0;
    return value;
}

bool LeadingInteger(std::string_view text, std::int32_t& value) {
    std::size_t position = 0;
    while (position < text.size() && IsSpace(text[position]))
        ++position;
    bool negative = false;
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
        negative = text[position] == '-';
        ++position;
    }
    // A sign must touch its digits: " -12x" gives -12, while "- 12" gives 0 and still succeeds.
    return ReadDigits(text, position, negative, value);
}

} // namespace tarq
