#pragma once

// A small catalogue for the numerical listing page tests, and usage rows built in code from
// the names in it.

#include "catalogue/catalog.h"
#include "catalogue/listing_dates.h"
#include "catalogue/part.h"
#include "catalogue/text_char_source.h"

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tarq::testing {

// Parts: "1234" (PC "A1", bar code 01234567890, "Lumival Shock"), "77" (no PC, a ten-digit bar
// code). Groups "PASSENGER CARS" and "LIGHT TRUCKS"; makes and models: BUICK CENTURY and
// REGAL, CHEVROLET S10, a make of 47 and one of 48 X's, a long make and model that wrap, and
// a model written with the one-half token.
class NumericalCatalog {
public:
    NumericalCatalog();
    NumericalCatalog(const NumericalCatalog&) = delete;
    NumericalCatalog& operator=(const NumericalCatalog&) = delete;

    const Part& PartNumbered(std::string_view partNumber) const;
    // The offset of `name` in the names block, as the usage rows hold it.
    std::int32_t NameOffset(std::string_view name) const;

    // Usage rows: a heading, and an entry of a vehicle row and its years row.
    void AddHeading(std::vector<ListingDates>& rows, std::string_view group) const;
    void AddEntry(std::vector<ListingDates>& rows, std::string_view make, std::string_view model,
                  std::string_view codes, std::int32_t fromYear, std::int32_t toYear) const;

    std::string bytes;
    TextCharSource source;
    std::ostringstream diagnostics;
    Catalog catalog;
};

inline const std::string kLongMake = "A VERY LONG MAKE NAME FOR WRAPPING";
inline const std::string kLongModel = "AND AN EVEN LONGER MODEL NAME";
inline const std::string kDottedMake = std::string(47, 'X');
inline const std::string kUndottedMake = std::string(48, 'X');

} // namespace tarq::testing
