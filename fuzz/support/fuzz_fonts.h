#pragma once

// The process-wide font table loaded from faces described in code (every glyph alike), so the
// layout targets run anywhere without the font files. Loads once; later calls do nothing.

namespace tarq::fuzz {

void LoadUniformFonts();

} // namespace tarq::fuzz
