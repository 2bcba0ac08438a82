#pragma once

// Where font metrics come from: a source creates a face from a name, a weight and an italic
// flag and reads it at 2048 units per em, per Windows-1252 character code. Headless; the
// programs use the FreeType source, tests may use a double.

#include "platform/device_context.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarq {

// Face names follow the convention "Family", "Family Bold", and with italic asked for the
// face reports itself as "... Italic".
struct FontRequest {
    std::string faceName;
    int weight = 0; // 0: the weight the name implies; else 100 (thin) to 900 (black)
    bool italic = false;
};

struct FontPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const FontPoint&, const FontPoint&) = default;
};

// The face-wide metrics, scaled to an em of 2048 units; emSquare is the face's own design em.
struct OutlineMetrics {
    std::int32_t emSquare = 0;
    std::int32_t ascent = 0;  // above the baseline, positive
    std::int32_t descent = 0; // below the baseline, negative
    std::int32_t averageCharWidth = 0;
    FontPoint subscriptSize;
    FontPoint subscriptOffset;
    FontPoint superscriptSize;
    FontPoint superscriptOffset; // y positive: raised
};

// One glyph at 2048 units per em, y up: `origin` is the upper-left corner of the black box
// relative to the character origin on the baseline; cellIncrement is the advance. A glyph
// without ink (a blank) has an empty box at the origin. A code the face lacks reads as the
// face's missing-glyph symbol, the way it is drawn.
struct GlyphMetrics {
    FontPoint origin;
    std::int32_t blackBoxWidth = 0;
    std::int32_t blackBoxHeight = 0;
    FontPoint cellIncrement;
};

struct KerningPair {
    std::uint8_t first = 0;
    std::uint8_t second = 0;
    std::int32_t amount = 0; // units of 2048 per em
    friend bool operator==(const KerningPair&, const KerningPair&) = default;
};

// A created face. Each read can fail, reported as an empty result.
class FontFace {
public:
    virtual ~FontFace() = default;

    // The name of the face actually used, by the naming convention above. A face that is a
    // metric-compatible stand-in for the family asked for reports the name asked for.
    virtual std::string FaceName() const = 0;
    virtual std::optional<OutlineMetrics> ReadOutlineMetrics() const = 0;
    virtual std::optional<GlyphMetrics> ReadGlyphMetrics(std::uint8_t code) const = 0;
    // Every kerned pair of Windows-1252 codes.
    virtual std::optional<std::vector<KerningPair>> ReadKerningPairs() const = 0;
    // The face as created, in the terms device fonts are made from: the family actually used,
    // its weight and italic.
    virtual std::optional<FontDescription> ReadDescription() const = 0;
};

class FontSource {
public:
    virtual ~FontSource() = default;

    // A face for the request, possibly a substitute (its FaceName tells); null when no face
    // could be created at all.
    virtual std::unique_ptr<FontFace> CreateFace(const FontRequest& request) = 0;
};

} // namespace tarq
