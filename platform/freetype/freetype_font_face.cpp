/*
 * Reads metrics from an open FreeType face in its unscaled design units and converts them to 2048
 * units per em. The constructor picks a character map, which GlyphIndex then uses to turn byte
 * codes into glyph indices for both glyph measuring and kerning. Every reader checks for a zero
 * units_per_EM before scaling, because the scaling helpers divide by it.
 */
#include "platform/freetype/freetype_font_face.h"

#include <array>
#include <cstdint>
#include <utility>

#include FT_TRUETYPE_TABLES_H

#include "platform/windows1252.h"

namespace tarq {
namespace {

constexpr std::int64_t kTargetEm = 2048;

// Design units to units of 2048 per em. Boxes are widened outward to whole units, as a
// rasteriser's black box would be; single values are rounded to nearest.
std::int32_t ScaleRounded(std::int64_t value, std::int64_t em) {
    // Rounds halves away from zero, so a value and its negative scale alike: at em 1000, 683 gives
    // 1398784 / 1000, rounded to 1399, and -683 gives -1399.
    const std::int64_t product = value * kTargetEm;
    const std::int64_t half = em / 2;
    return static_cast<std::int32_t>(product >= 0 ? (product + half) / em
                                                  : -((-product + half) / em));
}
std::int32_t ScaleDown(std::int64_t value, std::int64_t em) {
    const std::int64_t product = value * kTargetEm;
    // Integer division truncates toward zero, so negative products need their magnitude rounded up
    // to reach the floor: at em 1000, -1 gives -2048 / 1000, which becomes -3.
    return static_cast<std::int32_t>(product >= 0 ? product / em : -((-product + em - 1) / em));
}
std::int32_t ScaleUp(std::int64_t value, std::int64_t em) {
    // The ceiling is the mirrored floor: at em 1000, 1 becomes 3.
    return -ScaleDown(-value, em);
}

} // namespace

// Takes over `face`, which the destructor releases; the caller must not release it too. Holding
// `library` keeps the FreeType library referenced until after that release, since members are
// destroyed after the destructor's body has run.
FreetypeFontFace::FreetypeFontFace(std::shared_ptr<FT_LibraryRec_> library, FT_Face face,
                                   std::string faceName, FontDescription description)
    : library_(std::move(library)), face_(face), faceName_(std::move(faceName)),
      description_(std::move(description)) {
    // The symbol map is tried only when the face has no Unicode map. If neither can be selected,
    // symbolCharmap_ is false and lookups go by Unicode value.
    if (FT_Select_Charmap(face_, FT_ENCODING_UNICODE) != 0)
        symbolCharmap_ = FT_Select_Charmap(face_, FT_ENCODING_MS_SYMBOL) == 0;
}

FreetypeFontFace::~FreetypeFontFace() {
    FT_Done_Face(face_);
}

FT_UInt FreetypeFontFace::GlyphIndex(std::uint8_t code) const {
    if (!symbolCharmap_)
        return FT_Get_Char_Index(face_, Windows1252ToUnicode(code));
    // Symbol faces usually place their characters in the private-use range from 0xF000, so code
    // 0x41 is looked up as 0xF041 first, then as plain 0x41.
    const FT_UInt glyph = FT_Get_Char_Index(face_, 0xF000u + code);
    return glyph != 0 ? glyph : FT_Get_Char_Index(face_, code);
}

std::optional<OutlineMetrics> FreetypeFontFace::ReadOutlineMetrics() const {
    if (!FT_IS_SCALABLE(face_) || !FT_IS_SFNT(face_) || face_->units_per_EM == 0)
        return std::nullopt;
    const std::int64_t em = face_->units_per_EM;
    OutlineMetrics metrics;
    metrics.emSquare = face_->units_per_EM;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    // FreeType marks an absent OS/2 table with version 0xFFFF. The general ascender and descender
    // then stand in, and the average width and the subscript and superscript fields stay zero.
    if (os2 == nullptr || os2->version == 0xFFFF) {
        metrics.ascent = ScaleRounded(face_->ascender, em);
        metrics.descent = ScaleRounded(face_->descender, em);
        return metrics;
    }
    metrics.ascent = ScaleRounded(os2->sTypoAscender, em);
    metrics.descent = ScaleRounded(os2->sTypoDescender, em);
    metrics.averageCharWidth = ScaleRounded(os2->xAvgCharWidth, em);
    metrics.subscriptSize = {ScaleRounded(os2->ySubscriptXSize, em),
                             ScaleRounded(os2->ySubscriptYSize, em)};
    metrics.subscriptOffset = {ScaleRounded(os2->ySubscriptXOffset, em),
                               ScaleRounded(os2->ySubscriptYOffset, em)};
    metrics.superscriptSize = {ScaleRounded(os2->ySuperscriptXSize, em),
                               ScaleRounded(os2->ySuperscriptYSize, em)};
    metrics.superscriptOffset = {ScaleRounded(os2->ySuperscriptXOffset, em),
                                 ScaleRounded(os2->ySuperscriptYOffset, em)};
    return metrics;
}

std::optional<GlyphMetrics> FreetypeFontFace::ReadGlyphMetrics(std::uint8_t code) const {
    if (face_->units_per_EM == 0)
        return std::nullopt;
    // A code the face lacks is drawn with the face's missing glyph (index 0); measure that.
    if (FT_Load_Glyph(face_, GlyphIndex(code), FT_LOAD_NO_SCALE) != 0)
        return std::nullopt;
    const std::int64_t em = face_->units_per_EM;
    const FT_Glyph_Metrics& design = face_->glyph->metrics;
    GlyphMetrics metrics;
    metrics.cellIncrement = {ScaleRounded(design.horiAdvance, em), 0};
    if (design.width == 0 || design.height == 0)
        return metrics;
    // The edges are scaled rather than the width. At em 1000, bearing 33 and width 500 give left
    // 67 and right 1092, a box of 1025, where the width alone would scale to 1024.
    const std::int32_t left = ScaleDown(design.horiBearingX, em);
    const std::int32_t right = ScaleUp(design.horiBearingX + design.width, em);
    const std::int32_t top = ScaleUp(design.horiBearingY, em);
    // With y pointing up, the bottom edge is the top bearing less the height, negative for a
    // descender.
    const std::int32_t bottom = ScaleDown(design.horiBearingY - design.height, em);
    metrics.origin = {left, top};
    metrics.blackBoxWidth = right - left;
    metrics.blackBoxHeight = top - bottom;
    return metrics;
}

std::optional<std::vector<KerningPair>> FreetypeFontFace::ReadKerningPairs() const {
    std::vector<KerningPair> pairs;
    // A face without kerning is a success with no pairs, distinct from the empty optional returned
    // when a lookup fails.
    if (!FT_HAS_KERNING(face_) || face_->units_per_EM == 0)
        return pairs;
    std::array<FT_UInt, 256> glyphs{};
    // Resolving the 256 codes once spares the pair loops repeated character map lookups.
    for (int code = 0; code < 256; ++code)
        glyphs[code] = GlyphIndex(static_cast<std::uint8_t>(code));
    const std::int64_t em = face_->units_per_EM;
    for (int first = 0; first < 256; ++first) {
        // Index 0 is the missing glyph; codes the face lacks take no part in kerning.
        if (glyphs[first] == 0)
            continue;
        for (int second = 0; second < 256; ++second) {
            if (glyphs[second] == 0)
                continue;
            FT_Vector delta{};
            // One failed lookup discards the pairs gathered so far, so a caller never gets a
            // partial list.
            if (FT_Get_Kerning(face_, glyphs[first], glyphs[second], FT_KERNING_UNSCALED, &delta) !=
                0)
                return std::nullopt;
            const std::int32_t amount = ScaleRounded(delta.x, em);
            // Tested after scaling, so an adjustment that rounds away is dropped too: 1 unit at em
            // 8192 becomes 0.
            if (amount != 0)
                pairs.push_back(
                    {static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second), amount});
        }
    }
    return pairs;
}

} // namespace tarq
