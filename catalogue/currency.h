#pragma once

// The price of a part in the currency in force.

#include "catalogue/part.h"

#include <cstdint>

namespace tarq {

// The part's price in cents for `currencyFactor`: 0.0 for US pricing, the catalogue's
// canadianRate when Canadian pricing is on. Only its sign matters: prices are never converted,
// each currency has its own list price, so this is ccents when the factor is above 0, else
// cents (-1 when the catalogue gives none).
std::int32_t Price(const Part& part, double currencyFactor);

} // namespace tarq
