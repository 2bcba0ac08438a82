#include "catalogue/upc.h"

#include <gtest/gtest.h>
#include <string>

namespace tarq {
namespace {

struct UpcCase {
    const char* barCode;
    const char* expected;
};

TEST(UpcText, AppendsTheCheckDigitToElevenDigitsOnly) {
    const UpcCase cases[] = {
        {"01234567890", "012345678905"},
        {"03600029145", "036000291452"},
        // A sum that is already a multiple of ten gives 0, not 10.
        {"00000000000", "000000000000"},
        {"99999999999", "999999999993"},
        // Anything but 11 decimal digits is shown as it stands.
        {"", ""},
        {"0123456789", "0123456789"},
        {"012345678905", "012345678905"},
        {"0123456789A", "0123456789A"},
        {"0123 456789", "0123 456789"},
    };
    for (const UpcCase& c : cases)
        EXPECT_EQ(UpcText(c.barCode), c.expected) << c.barCode;
}

} // namespace
} // namespace tarq
