#pragma once

// The note that explains light face type, printed last below every listing that shows a
// superseding row.

#include "listing/footnote_text.h"

#include <cstdint>

namespace tarq {

inline constexpr std::int32_t kSupersedingLegendKey = 99999;

// The process-wide legend, laid out on first use (the fonts must be loaded by then).
const FootnoteText& SupersedingLegend();

} // namespace tarq
