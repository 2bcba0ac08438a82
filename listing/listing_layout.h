#pragma once

// The measured layout of a composed listing, shared by drawing and hit-testing.

#include <cstdint>

namespace tarq {

// Where the listing's parts lie, relative to the composer's own origin (page units).
struct ListingLayout {
    // The centre line: labels are centred on it, left cells end 76 pt left of it and right
    // cells start 76 pt right of it.
    std::int32_t centreX = 0;
    // Vertical centre of the page template between the sections.
    std::int32_t templateY = 0;
    // Line of the first rear row and of the first front row.
    std::int32_t rearTop = 0;
    std::int32_t frontTop = 0;
    // The closing rule; the notes follow below it.
    std::int32_t endY = 0;
    // How far the rules reach left and right of the centre line.
    std::int32_t leftExtent = 0;
    std::int32_t rightExtent = 0;
};

} // namespace tarq
