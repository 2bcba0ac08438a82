#pragma once

// A font table made from small, readable metrics, so that layouts can be checked word by word:
// every face has the same glyphs, 1000 design units wide (a blank 500, a hyphen 600), standing
// 1400 units above the baseline ("g" and "p" reach 400 below it), with a few kerning pairs.

#include <cstdint>

namespace tarq::testing {

inline constexpr std::int32_t kGlyphAdvance = 1000;
inline constexpr std::int32_t kBlankAdvance = 500;
inline constexpr std::int32_t kHyphenAdvance = 600;
inline constexpr std::int32_t kGlyphInset = 50; // the ink starts this far right of the origin
inline constexpr std::int32_t kGlyphHeight = 1400;
inline constexpr std::int32_t kDescender = 400;

// Kerned pairs of every face.
inline constexpr std::int32_t kKernAV = -150;
inline constexpr std::int32_t kKernAB = -20;
inline constexpr std::int32_t kKernTo = -100;
inline constexpr std::int32_t kKernBlankA = -40;

// Loads the six faces from the synthetic metrics into the process-wide font table; fails the
// calling test when loading asks anything or fails.
void LoadSyntheticFonts();

} // namespace tarq::testing
