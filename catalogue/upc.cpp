/*
 * Computes a bar code's check digit in one validating pass.
 */
#include "catalogue/upc.h"

namespace tarq {

std::string UpcText(std::string_view barCode) {
    std::string text(barCode);
    if (barCode.size() != 11)
        return text;
    int sum = 0;
    for (std::size_t i = 0; i < barCode.size(); ++i) {
        if (barCode[i] < '0' || barCode[i] > '9')
            return text;
        sum += (barCode[i] - '0') * (i % 2 == 0 ? 3 : 1);
    }
    // A sum of 40 gives 10 - 0 = 10, which the outer remainder turns into 0.
    text += static_cast<char>('0' + (10 - sum % 10) % 10);
    return text;
}

} // namespace tarq
