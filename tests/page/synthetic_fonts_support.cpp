/*
 * Gives LoadFonts a font source that computes its metrics from the header's constants instead of
 * reading real fonts. The source turns each request into a face, which answers with its name and
 * description from that request, while glyph sizes and kerning pairs are the same for all faces.
 * LoadSyntheticFonts has to run before a test lays out text.
 */
#include "page/fonts.h"
#include "platform/font_source.h"
#include "platform/testing/scripted_ui.h"
#include "tests/page/synthetic_fonts.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace tarq::testing {

namespace {

std::int32_t AdvanceOf(int code) {
    switch (code) {
    case ' ':
        return kBlankAdvance;
    case '-':
        return kHyphenAdvance;
    case 179: // superscript three
    case 185: // superscript one
        return 600;
    default:
        return code < 32 ? 0 : kGlyphAdvance;
    }
}

class SyntheticFace : public FontFace {
public:
    explicit SyntheticFace(FontRequest request) : request_(std::move(request)) {}

    std::string FaceName() const override { return request_.faceName; }

    std::optional<OutlineMetrics> ReadOutlineMetrics() const override {
        OutlineMetrics outline;
        outline.emSquare = 2048;
        outline.ascent = 1854;
        outline.descent = -434;
        outline.averageCharWidth = 904;
        return outline;
    }

    std::optional<GlyphMetrics> ReadGlyphMetrics(std::uint8_t code) const override {
        GlyphMetrics glyph;
        glyph.cellIncrement = {AdvanceOf(code), 0};
        // Blanks and control codes carry an advance only. Going on would give code 10, whose
        // advance is 0, a box width of 0 - 2 * 50 = -100.
        if (code <= ' ') {
            return glyph; // no ink
        }
        const bool descends = code == 'g' || code == 'p';
        // The origin's second value is the top of the ink: "g" starts at 1400 - 400 = 1000 and,
        // being 1400 high, ends 400 below the baseline.
        glyph.origin = {kGlyphInset, descends ? kGlyphHeight - kDescender : kGlyphHeight};
        glyph.blackBoxWidth = AdvanceOf(code) - 2 * kGlyphInset;
        glyph.blackBoxHeight = kGlyphHeight;
        return glyph;
    }

    std::optional<std::vector<KerningPair>> ReadKerningPairs() const override {
        return std::vector<KerningPair>{
            {'A', 'V', kKernAV}, {'A', 'B', kKernAB}, {'T', 'o', kKernTo}, {' ', 'A', kKernBlankA}};
    }

    std::optional<FontDescription> ReadDescription() const override {
        return FontDescription{request_.faceName, request_.weight, request_.italic};
    }

private:
    FontRequest request_;
};

class SyntheticFontSource : public FontSource {
public:
    std::unique_ptr<FontFace> CreateFace(const FontRequest& request) override {
        return std::make_unique<SyntheticFace>(request);
    }
};

} // namespace

void LoadSyntheticFonts() {
    SyntheticFontSource source;
    ScriptedUi ui;
    ASSERT_TRUE(LoadFonts(source, ui));
    // The streamed text is evaluated only when the check fails, so front() is not reached after a
    // load without questions.
    ASSERT_TRUE(ui.Questions().empty()) << ui.MessageTexts().front();
}

} // namespace tarq::testing
