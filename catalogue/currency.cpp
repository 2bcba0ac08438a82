/*
 * Picks one of a part's two list prices by the factor's sign.
 */
#include "catalogue/currency.h"

namespace tarq {

std::int32_t Price(const Part& part, double currencyFactor) {
    return currencyFactor > 0.0 ? part.ccents : part.cents;
}

} // namespace tarq
