#include "catalogue/currency.h"

namespace tarq {

double currencyFactor = 0.0;

std::int32_t Price(const Part& part) {
    return currencyFactor > 0.0 ? part.ccents : part.cents;
}

} // namespace tarq
