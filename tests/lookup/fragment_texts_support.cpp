/*
 * Draws pairs of random texts from a list of fragments and places such a pair in the first text
 * slot of two models under one make.
 */
#include "tests/lookup/fragment_texts_support.h"

namespace tarq::testing {

// Bounds are inclusive, and `fragments`, viewed rather than copied, must not be empty.
FragmentTexts::FragmentTexts(std::span<const char* const> fragments, int maxFragments,
                             unsigned seed)
    : fragments_(fragments), random_(seed), pick_(0, fragments.size() - 1),
      length_(1, maxFragments) {}

std::array<std::string, 2> FragmentTexts::NextPair() {
    std::array<std::string, 2> texts;
    for (std::string& text : texts) {
        for (int n = length_(random_); n > 0; --n)
            text += fragments_[pick_(random_)];
    }
    return texts;
}

std::vector<GroupSource> TwoModelGroups(const std::array<std::string, 2>& texts) {
    return {{"Passenger Cars",
             0,
             {{"Make", {{"One", {texts[0], "", ""}}, {"Two", {texts[1], "", ""}}}}}}};
}

} // namespace tarq::testing
