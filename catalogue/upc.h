#pragma once

// The printed form of a part's bar code.

#include <string>
#include <string_view>

namespace tarq {

// The bar code `BC` with its UPC check digit appended when it is exactly 11 decimal digits;
// any other bar code as it stands. The digits at the first, third, ... eleventh positions
// count three times; the check digit makes the sum a multiple of ten.
std::string UpcText(std::string_view barCode);

} // namespace tarq
