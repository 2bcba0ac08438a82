/*
 * Loads the typefaces at start-up, copies their measurements into process-wide storage and
 * completes the table of sized fonts from them. LoadFonts runs LoadFont for each face; that calls
 * InitFontMetrics, which fills the metrics and questions the user, and repeats it with a face the
 * user picks while the result is 0. Table entries point into the stored metrics, so they hold no
 * measurements until loading has run. The superior rows are finished last, because their size and
 * raise come from the loaded faces.
 */
#include "page/fonts.h"

#include "page/page_units.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace tarq {
namespace {

// Every face is created 2048 units high at its natural width, so its metrics are in units of
// 1/2048 em.
constexpr std::int32_t kCreatedHeight = -2048;
constexpr std::int32_t kCreatedWidth = 0;
constexpr std::int32_t kDesignEm = 2048;

// The values index both faceMetrics and kFacesToLoad, so the order here and the order of the rows
// there must change together.
enum Face { kArialBold, kArial, kDingbats, kArialBoldItalic, kArialItalic, kDingbatsItalic };

// Font entries keep pointers to these elements. Loading overwrites the elements in place, which
// keeps those pointers valid.
std::array<FontMetrics, kFaceCount> faceMetrics;

struct FaceToLoad {
    const char* name;
    int weight;
    std::uint32_t flags;
};

// An italic row repeats the upright name and differs by its flag. The dingbat rows omit the
// superior adjustment, as no superior entry uses those faces.
constexpr std::array<FaceToLoad, kFaceCount> kFacesToLoad = {{
    {"Arial Bold", kFontWeightDontCare, kFontFlagAdjustSuperior},
    {"Arial", kFontWeightNormal, kFontFlagAdjustSuperior},
    {kDingbatFaceName, kFontWeightDontCare, 0},
    {"Arial Bold", kFontWeightDontCare, kFontFlagAdjustSuperior | kFontFlagItalic},
    {"Arial", kFontWeightNormal, kFontFlagAdjustSuperior | kFontFlagItalic},
    {kDingbatFaceName, kFontWeightDontCare, kFontFlagItalic},
}};

// The vertical size comes before the horizontal one, as in FontEntry; the first row of the table
// is 280 high and 240 wide.
FontEntry MakeEntry(Face face, std::uint16_t vertical, std::uint16_t horizontal,
                    std::uint16_t style, std::int32_t superiorLink, std::int32_t dingbatLink) {
    return {&faceMetrics[face], vertical, horizontal, style, 0, superiorLink, dingbatLink, -1, -1};
}

// The table as the program starts; the superior variants get their sizes and offsets from
// the loaded faces.
std::array<FontEntry, kFontEntryCount> InitialTable() {
    constexpr std::uint16_t bold = kFontStyleBold;
    constexpr std::uint16_t superior = kFontStyleSuperior;
    // Links are positions in this list: entry 3 names 9 as its superior variant and 5 as its
    // dingbat font, so inserting or moving a row means renumbering them. Entries 9 and 10 start
    // with zeros because their link fields hold offsets instead. Entry 9 uses the bold face, yet
    // IsBold() is false for it, since its style carries only the superior bits.
    return {{
        MakeEntry(kArialBold, 280, 240, bold, -1, -1),
        MakeEntry(kArialBold, 230, 230, bold, -1, -1),
        MakeEntry(kArial, 230, 230, 0, -1, -1),
        MakeEntry(kArialBold, 200, 200, bold, 9, 5),
        MakeEntry(kArial, 200, 200, 0, 10, 5),
        MakeEntry(kDingbats, 200, 200, 0, -1, -1),
        MakeEntry(kArialBoldItalic, 200, 200, bold, -1, 8),
        MakeEntry(kArialItalic, 200, 200, 0, -1, 8),
        MakeEntry(kDingbatsItalic, 200, 200, 0, -1, -1),
        MakeEntry(kArialBold, 200, 200, superior, 0, 0),
        MakeEntry(kArial, 200, 200, superior, 0, 0),
        MakeEntry(kArialBold, 180, 180, bold, -1, 13),
        MakeEntry(kArial, 180, 180, 0, -1, 13),
        MakeEntry(kDingbats, 180, 180, 0, -1, -1),
    }};
}

std::array<FontEntry, kFontEntryCount> fontTable = InitialTable();

std::int32_t Width(const InkBox& box) {
    return box.right - box.left;
}
std::int32_t Height(const InkBox& box) {
    return box.bottom - box.top;
}

MessageAnswer AskYesNo(UiServices& ui, const std::string& text) {
    return ui.ShowMessage(text, MessageButtons::kYesNo, MessageIcon::kNone);
}
void Tell(UiServices& ui, const std::string& text) {
    ui.ShowMessage(text, MessageButtons::kOk, MessageIcon::kNone);
}

// Returns 0 so that a failing step can report and leave in one statement. LoadFont answers that 0
// by opening the font chooser.
int FailToInitialize(UiServices& ui, const std::string& face) {
    Tell(ui, "Unable to initialize font:\n" + face);
    return 0;
}

// Reads every character's ink box and advance. False when a glyph cannot be read.
bool ReadGlyphs(const FontFace& created, UiServices& ui, const std::string& face,
                FontMetrics& metrics) {
    for (int code = 0; code < 256; ++code) {
        const std::optional<GlyphMetrics> glyph =
            created.ReadGlyphMetrics(static_cast<std::uint8_t>(code));
        // Only horizontal advances are stored, so a glyph that also moves the pen vertically
        // cannot be represented and fails the whole face.
        if (!glyph || glyph->cellIncrement.y != 0)
            return false;
        // The source gives the top of the box as a height above the baseline, y up, and the sign
        // is turned here. A glyph with origin.y 1466 and a box 1466 high gets top -1466 and bottom
        // 0, so it stands on the baseline.
        metrics.inkBoxes[code] = {glyph->origin.x, -glyph->origin.y,
                                  glyph->origin.x + glyph->blackBoxWidth,
                                  -glyph->origin.y + glyph->blackBoxHeight};
        const std::int32_t width = glyph->cellIncrement.x;
        // A width outside the range costs only this character: the user is told, its advance
        // becomes 0 and loading goes on.
        if (width < 0 || width > 65535) {
            Tell(ui, "Font:\n" + face + "\nSeq. " + std::to_string(code) +
                         " has out-of-range width " + std::to_string(width));
            metrics.advanceWidths[code] = 0;
            continue;
        }
        metrics.advanceWidths[code] = width;
    }
    return true;
}

bool ReadKerning(const FontFace& created, FontMetrics& metrics) {
    const std::optional<std::vector<KerningPair>> pairs = created.ReadKerningPairs();
    // No value means the read failed; an empty list is a face without kerning and succeeds.
    if (!pairs)
        return false;
    for (const KerningPair& pair : *pairs) {
        // The table takes 16-bit amounts. Without the clamp a value of 40000 would turn into
        // -25536 in the cast and pull the pair together instead of apart.
        const std::int32_t amount =
            std::clamp<std::int32_t>(pair.amount, std::numeric_limits<std::int16_t>::min(),
                                     std::numeric_limits<std::int16_t>::max());
        metrics.kerning.Set(pair.first, pair.second, static_cast<std::int16_t>(amount));
    }
    return true;
}

// Whether the face reported is not the one asked for: another name, or no usable em. An
// italic face may report its name with " Italic" added.
bool IsMismatch(const std::string& reported, const std::string& compared, bool italic, int em) {
    // The comparison is exact, including case. With the italic flag, "Arial Italic" is accepted
    // for "Arial"; without it, the same report is a mismatch.
    if (reported == compared)
        return em < 1;
    return !(italic && reported == compared + " Italic" && em >= 1);
}

// Sets the size and raise of superior figures from the face's own figures. The program's
// layouts were tuned for the two Arial faces, which get fixed proportions; any other face
// scales its superscript one and three against the full-size digits.
void AdjustSuperiorGeometry(UiServices& ui, const std::string& face, FontMetrics& metrics) {
    const auto& advance = metrics.advanceWidths;
    const auto& ink = metrics.inkBoxes;
    constexpr std::uint8_t kSuperscriptOne = 185;
    constexpr std::uint8_t kSuperscriptThree = 179;
    // The superscript figures count as usable only if both have a width and are narrower than the
    // ordinary digits. Otherwise the superscript size and offset stay as the face reported them.
    const bool hasSuperscriptFigures =
        advance[kSuperscriptOne] != 0 && advance[kSuperscriptThree] != 0 &&
        advance[kSuperscriptOne] < advance['1'] && advance[kSuperscriptThree] < advance['3'];
    if (!hasSuperscriptFigures) {
        Tell(ui, "Warning: Unable to adjust SUPERIOR and INFERIOR info for font:\n" + face);
        return;
    }
    // Ink tops are negative above the baseline, so the sign change gives the digit's height.
    const std::int32_t digitOneHeight = -ink['1'].top;
    FontPoint size;
    std::int32_t base = 0;
    if (face == "Arial Bold" || face == "Arial") {
        // These are parts of the 2048 em, about 65% wide and 60% high. The base is the digit
        // height plus an eighth: 1466 gives 1466 + 183 = 1649.
        size = {1333, 1230};
        base = digitOneHeight + (digitOneHeight >> 3);
        // The pair would pull a period under a superior figure set after a "G".
        metrics.kerning.Erase('G', '.');
    } else {
        // The width ratio comes from the three and the height ratio from the one. A superscript
        // three half as wide as the full digit gives 1024.
        size = {MulDiv(kDesignEm, Width(ink[kSuperscriptThree]), Width(ink['3'])),
                MulDiv(kDesignEm, Height(ink[kSuperscriptOne]), Height(ink['1']))};
        base = metrics.outline.ascent;
    }
    metrics.outline.superscriptSize = size;
    // Subtracting the reduced digit's height puts the top of a raised "1" at the base height. For
    // an Arial digit height of 1466 the reduced height is 880, so the raise is 1649 - 880 = 769.
    metrics.outline.superscriptOffset = {0, base - MulDiv(digitOneHeight, size.y, kDesignEm)};
}

} // namespace

std::int32_t FontMetrics::MeasureRun(std::uint8_t first,
                                     std::span<std::uint32_t> furtherCharacters) const {
    std::int32_t offset = 0;
    std::uint8_t previous = first;
    for (std::uint32_t& word : furtherCharacters) {
        const auto character = static_cast<std::uint8_t>(word & 0xFF);
        offset += advanceWidths[previous] + KernAmount(previous, character);
        // The code was taken from the low byte before this overwrites the word. With a width of
        // 1000, kerning of -50 and code 65, the offset is 950 and the word 950 * 256 + 65 =
        // 243265. A negative offset wraps as unsigned and keeps its two's complement form in the
        // upper 24 bits.
        word = static_cast<std::uint32_t>(offset) * 256 + character;
        previous = character;
    }
    return offset + advanceWidths[previous];
}

const FontEntry& GetFontEntry(int index) {
    assert(index >= 0 && index < kFontEntryCount);
    return fontTable[index];
}

// This is a view of the live table, not a copy, so a later LoadFonts changes what it shows.
std::span<const FontEntry, kFontEntryCount> FontTable() {
    return fontTable;
}

const FontMetrics& GetFaceMetrics(int face) {
    assert(face >= 0 && face < kFaceCount);
    return faceMetrics[face];
}

int InitFontMetrics(FontSource& source, UiServices& ui, FontMetrics& metrics,
                    const std::string& face, int weight, std::uint32_t flags,
                    const std::string& replaced) {
    // Clears what an earlier attempt left, so kerning pairs or widths of a refused face cannot mix
    // with those of its substitute.
    metrics = FontMetrics{};
    const bool italic = (flags & kFontFlagItalic) != 0;
    const std::unique_ptr<FontFace> created = source.CreateFace({face, weight, italic});
    if (!created)
        return FailToInitialize(ui, face);
    const std::optional<OutlineMetrics> outline = created->ReadOutlineMetrics();
    if (!outline)
        return FailToInitialize(ui, face);
    metrics.outline = *outline;
    const std::string reported = created->FaceName();
    if (!ReadGlyphs(*created, ui, face, metrics) || !ReadKerning(*created, metrics))
        return FailToInitialize(ui, face);
    const std::optional<FontDescription> description = created->ReadDescription();
    if (!description)
        return FailToInitialize(ui, face);
    metrics.description = *description;

    // For a substitute the wanted name is the one being replaced. Picking another face therefore
    // leads to the substitution question, while picking the original again does not.
    const std::string& compared = replaced.empty() ? face : replaced;
    const int em = metrics.outline.emSquare;
    int result = em;
    if (IsMismatch(reported, compared, italic, em)) {
        if (replaced.empty()) {
            if (AskYesNo(ui, "Font " + face +
                                 " not available.\nDo you wish to exit and install this "
                                 "font?\n(It can be found in the \"TARQ fonts\" folder on the "
                                 "TARQ CDrom.)") == MessageAnswer::kYes)
                result = -1;
        } else if (result < 0) {
            // A negative result would mean ending the program. For a substitute it becomes 0, so
            // the chooser opens again.
            result = 0;
        }
        // Skipped when the user has already chosen to exit or the em square is unusable. Any
        // answer but yes gives 0, which sends LoadFont to the chooser.
        if (result > 0 && AskYesNo(ui, "Note: Font substitution.\n     using: " + reported +
                                           "\n     in place of: " + compared +
                                           "\nIs this satisfactory?") != MessageAnswer::kYes)
            result = 0;
    } else if (em != 2048 && em != 1000) {
        // Faces are always created 2048 high at their natural width, so only the em square can
        // be unusual.
        Tell(ui, "Note: EMSquare size of " + std::to_string(em) + " and\n     lfHeight of " +
                     std::to_string(kCreatedHeight) + "\n     lfWidth of " +
                     std::to_string(kCreatedWidth) + "\n for font:\n" + face);
    }

    // Runs after the user's decision, so a refused face is not adjusted. It gets the requested
    // name, so a substitute not called "Arial" or "Arial Bold" is scaled from its own figures.
    if (result > 0 && (flags & kFontFlagAdjustSuperior) != 0)
        AdjustSuperiorGeometry(ui, face, metrics);
    return result;
}

int LoadFont(FontSource& source, UiServices& ui, FontMetrics& metrics, const std::string& face,
             int weight, std::uint32_t flags) {
    int result = InitFontMetrics(source, ui, metrics, face, weight, flags, {});
    if (result > 0) {
        // Older editions of the dingbat font lacked the "y" symbol.
        if (face == kDingbatFaceName && metrics.advanceWidths['y'] == 0 &&
            AskYesNo(ui, "It appears that your system is using an old version of the\n" + face +
                             " font.\nDo you wish to exit and reinstall this font?\n(It can be "
                             "found in the \"fonts\" folder on the installation CDrom.)") ==
                MessageAnswer::kYes)
            return 0;
        return result;
    }
    if (result < 0)
        return 0;
    // Zero covers both a face that failed to load and one the user refused; cancelling the chooser
    // ends the attempts.
    while (result == 0) {
        const std::optional<FontChoice> choice = ui.ChooseFont();
        if (!choice)
            return 0;
        // Only the italic bit follows the user's choice. The superior adjustment bit is kept, so a
        // substitute is adjusted like the face it replaces.
        flags = choice->italic ? flags | kFontFlagItalic : flags & ~kFontFlagItalic;
        result =
            InitFontMetrics(source, ui, metrics, choice->faceName, choice->weight, flags, face);
    }
    return result > 0 ? result : 0;
}

bool LoadFonts(FontSource& source, UiServices& ui) {
    // The superior rows are scaled in place below, so a repeated call must start from the original
    // sizes or it would shrink them twice.
    fontTable = InitialTable();
    for (int face = 0; face < kFaceCount; ++face) {
        const FaceToLoad& toLoad = kFacesToLoad[face];
        // Stopping here leaves the superior rows at full size with zero offsets, as the loop that
        // completes them has not run.
        if (LoadFont(source, ui, faceMetrics[face], toLoad.name, toLoad.weight, toLoad.flags) == 0)
            return false;
    }
    for (FontEntry& entry : fontTable) {
        if (!entry.IsSuperior())
            continue;
        const OutlineMetrics& outline = entry.metrics->outline;
        // Both offsets must be computed before the sizes are overwritten, because they use the
        // full size. With a size of 200 and a raise of 769, dy is -153800, negative for up; the
        // Arial proportions then reduce 200 to 130 wide and 120 high.
        entry.superiorLinkOrDx = entry.horizontalSize * outline.superscriptOffset.x;
        entry.dingbatLinkOrDy = -(entry.verticalSize * outline.superscriptOffset.y);
        entry.horizontalSize = static_cast<std::uint16_t>(
            MulDiv(entry.horizontalSize, outline.superscriptSize.x, kDesignEm));
        entry.verticalSize = static_cast<std::uint16_t>(
            MulDiv(entry.verticalSize, outline.superscriptSize.y, kDesignEm));
    }
    return true;
}

} // namespace tarq
