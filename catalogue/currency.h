#pragma once

// The currency in force for the whole process and the price of a part in it.

#include "catalogue/part.h"

#include <cstdint>

namespace tarq {

// 0.0 for US pricing; the catalogue's canadianRate when Canadian pricing is on. Only its sign
// matters: prices are never converted, each currency has its own list price.
extern double currencyFactor;

// The part's price in cents in the currency in force: ccents when currencyFactor is above 0,
// else cents (-1 when the catalogue gives none).
std::int32_t Price(const Part& part);

} // namespace tarq
