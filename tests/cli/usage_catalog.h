#pragma once

// The catalogue of the tarq usage tests and a fixture that runs tarq usage on it.

#include "tests/cli/catalog_file_support.h"

#include <string>
#include <utility>
#include <vector>

namespace tarq::cli::testing {

// The listing element of `dates` around `body`.
std::string UsageListing(const char* dates, const char* body);

// Part 1234 (PC "A1", bar code 01234567890) fits Passenger Cars: Alder Coupe ½ at both ends
// 1999-2003 and, a repeated vehicle, at the front 3/1995-6/1998; Citroën at the front 2002.
// 1234A (a short bar code) fits a Light Trucks pickup whose text ends without closing its
// application; 4321 is a lift support on the Coupe's hood; 555 has no bar code; 1235's bar
// code takes the check digit 0.
CatalogSource UsageSource();

class UsageTest : public CatalogFileTest {
protected:
    CatalogSource Source() const override { return UsageSource(); }

    TarqResult Usage(std::vector<std::string> arguments) const {
        return RunOnCatalog("usage", std::move(arguments));
    }
};

} // namespace tarq::cli::testing
