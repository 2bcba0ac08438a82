#pragma once

// Random listing texts stitched from fragments, for the robustness tests of the usage search,
// and the catalogue that holds them.

#include "catalogue/catalog_builder.h"

#include <array>
#include <cstddef>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace tarq::testing {

// Pairs of texts, each 1 to `maxFragments` fragments picked at random; the same seed gives
// the same pairs on every run.
class FragmentTexts {
public:
    FragmentTexts(std::span<const char* const> fragments, int maxFragments, unsigned seed);

    std::array<std::string, 2> NextPair();

private:
    std::span<const char* const> fragments_;
    std::mt19937 random_;
    std::uniform_int_distribution<std::size_t> pick_;
    std::uniform_int_distribution<int> length_;
};

// One vehicle group "Passenger Cars" with make "Make" of models "One" and "Two", whose
// ride-control listing texts are `texts`.
std::vector<GroupSource> TwoModelGroups(const std::array<std::string, 2>& texts);

} // namespace tarq::testing
