#pragma once

// One entry of the parts list: an ordinary part found by its part number, or a generic entry
// found by its code alone.

#include "catalogue/product_line.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tarq {

class Part {
public:
    Part() = default;
    virtual ~Part();

    Part(const Part&) = default;
    Part& operator=(const Part&) = default;
    Part(Part&&) = default;
    Part& operator=(Part&&) = default;

    // The key of an ordinary part: mgNumber from the first digit run of `partNumber`.
    static Part NumberKey(std::string_view partNumber);
    // The key of a generic entry.
    static Part GenericKey(std::int32_t code);

    // Gives every field its default again, keeping the texts' storage for the next part.
    void Clear();

    std::string PC;            // short code on the numerical listing page
    std::string BC;            // 11 bar code digits without the check digit; empty: in no listing
    std::int32_t cents = -1;   // US list price in cents, -1 when absent
    std::int32_t ccents = -1;  // Canadian list price in cents, -1 when absent
    std::string pkg;           // package text; not empty means the part is sold as a pair
    std::string fn;            // the part's own footnote tokens, blank-separated
    std::int32_t mgNumber = 0; // first digit run of MG; 0 for a generic entry
    std::string MG;            // the part number as printed
    const ProductLine* productLine = nullptr; // not owned
    std::int32_t generic = 0;                 // the code of a generic entry; 0 for an ordinary part
};

// What the parts-list order compares of an entry.
struct PartKey {
    std::int32_t mgNumber;
    std::int32_t generic;
    std::string_view MG;
};

// The parts-list order of two keys (see PartOrder).
bool KeyBefore(const PartKey& a, const PartKey& b);

// The parts-list order: by mgNumber; generic entries (mgNumber 0) by code; ordinary parts of
// the same number by part-number bytes, a prefix first.
struct PartOrder {
    bool operator()(const Part& a, const Part& b) const;
};

// The value of the first run of decimal digits in `text`; 0 when there is no digit, or when
// the run does not fit 32 bits (no part is ever read with such a number).
std::int32_t NumberOf(std::string_view text);

// The leading decimal integer of `text`: whitespace skipped, an optional sign, then digits up
// to the first other byte; 0 without digits. False when the digits do not fit 32 bits.
bool LeadingInteger(std::string_view text, std::int32_t& value);

} // namespace tarq
