#pragma once

// Font metrics captured once at start-up and the fixed table of the 14 fonts that text layout
// and drawing name by index. Every metric is in design units of 1/2048 em, read from faces
// created 2048 units high, so layout never depends on an output device.

#include "page/kerning_table.h"
#include "platform/device_context.h"
#include "platform/font_source.h"
#include "platform/ui_services.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace tarq {

// A glyph's black box relative to its origin on the baseline, y down: top is negative for ink
// above the baseline. Design units.
struct InkBox {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const InkBox&, const InkBox&) = default;
};

// The metrics of one face, per Windows-1252 character code.
class FontMetrics {
public:
    std::array<InkBox, 256> inkBoxes{};
    // The face as it was created; device renderers make their device fonts from it.
    FontDescription description;
    KerningTable kerning;
    std::array<std::int32_t, 256> advanceWidths{};
    // The face's outline metrics; the superscript size and offset are replaced when the
    // superior geometry is adjusted (see LoadFonts).
    OutlineMetrics outline;

    // The kerning of the pair (first, second) in design units, 0 when the pair is not kerned.
    int KernAmount(std::uint8_t first, std::uint8_t second) const {
        return kerning.Amount(first, second);
    }

    // Measures one run: `furtherCharacters` holds a word per character after `first`, its
    // code in bits 0-7. Each word is rewritten as offset × 256 + code, the offset being the
    // distance of that character's origin from the origin of `first` (advance widths plus
    // the kerning of every pair before it). Returns the advance of the whole run: the last
    // character's offset plus its advance width (the width of `first` for a one-character
    // run).
    std::int32_t MeasureRun(std::uint8_t first, std::span<std::uint32_t> furtherCharacters) const;
};

inline constexpr int kFontEntryCount = 14;

// Font entry style bits.
inline constexpr std::uint16_t kFontStyleBold = 0x0002;
inline constexpr std::uint16_t kFontStyleSuperior = 0x0300;

// One font of the table: a face at a size. Sizes are page units per design unit (200 makes a
// 10 pt em). The two link words are shared between two meanings: on ordinary entries they are
// the indexes of the superior variant and of the dingbat entry of the same size (−1 when
// there is none); on the superior variants (entries 9 and 10) they hold the offset of raised
// text in page units, set by LoadFonts. Text layout adds the offset words on whichever entry
// is current, so both meanings live in the same fields.
struct FontEntry {
    const FontMetrics* metrics = nullptr;
    std::uint16_t verticalSize = 0;
    std::uint16_t horizontalSize = 0;
    std::uint16_t style = 0;
    std::uint16_t escapement = 0;
    std::int32_t superiorLinkOrDx = -1;
    std::int32_t dingbatLinkOrDy = -1;
    std::int32_t reserved1 = -1;
    std::int32_t reserved2 = -1;

    bool IsBold() const { return (style & kFontStyleBold) != 0; }
    bool IsSuperior() const { return (style & kFontStyleSuperior) == kFontStyleSuperior; }
    // Ordinary entries only.
    int SuperiorLink() const { return superiorLinkOrDx; }
    int DingbatLink() const { return dingbatLinkOrDy; }
    // Superior variants only: where raised text goes, page units (dy negative: up).
    std::int32_t SuperiorDx() const { return superiorLinkOrDx; }
    std::int32_t SuperiorDy() const { return dingbatLinkOrDy; }
};

// The process-wide font table; read-only once LoadFonts has run. `index` is 0 to 13.
const FontEntry& GetFontEntry(int index);
std::span<const FontEntry, kFontEntryCount> FontTable();

// The process-wide metrics of the six faces, in loading order: Arial Bold, Arial,
// VarnholtDingbats, then the same three italic.
inline constexpr int kFaceCount = 6;
const FontMetrics& GetFaceMetrics(int face);

// The name of the program's own dingbat face.
inline constexpr const char* kDingbatFaceName = "VarnholtDingbats";

// Flags of InitFontMetrics and LoadFont.
inline constexpr std::uint32_t kFontFlagItalic = 0x1;
inline constexpr std::uint32_t kFontFlagAdjustSuperior = 0x80000000u;

// Weights as passed to the font source.
inline constexpr int kFontWeightDontCare = 0;
inline constexpr int kFontWeightNormal = 400;

// Creates the face and fills `metrics`. `replaced` names the face that `face` stands in for
// (empty for a face of the table); names are compared against it when given. Asks the user,
// through `ui`, about missing or substituted faces. Returns the face's em square (positive)
// on success, 0 on failure or when the user refused a substitute, −1 when the user chose to
// end the program.
int InitFontMetrics(FontSource& source, UiServices& ui, FontMetrics& metrics,
                    const std::string& face, int weight, std::uint32_t flags,
                    const std::string& replaced);

// Loads one face, offering the font chooser until the user accepts a face or cancels. Returns
// the em square of the face loaded (positive), or 0 when the program is to end.
int LoadFont(FontSource& source, UiServices& ui, FontMetrics& metrics, const std::string& face,
             int weight, std::uint32_t flags);

// Resets the table, loads the six faces and sets the size and offsets of the superior
// variants. False when a face could not be loaded (the user has been told why).
bool LoadFonts(FontSource& source, UiServices& ui);

} // namespace tarq
