/*
 * Builds two Arial weights and a dingbat face in code, each upright and italic, and loads the font
 * table from them. The outcome sits in a function-local static, so the first call does the work
 * and later calls only test the stored result.
 */
#include "fuzz/support/fuzz_fonts.h"

#include "fuzz/support/require.h"
#include "page/fonts.h"
#include "platform/testing/font_source_double.h"
#include "platform/testing/scripted_ui.h"

#include <cstdio>
#include <string>

namespace tarq::fuzz {

void LoadUniformFonts() {
    static const bool loaded = [] {
        // The figures the superior variants are sized from, and the dingbat face's "y".
        FontSourceDouble source;
        for (const bool italic : {false, true}) {
            const std::string suffix = italic ? " Italic" : "";
            for (const char* arial : {"Arial Bold", "Arial"}) {
                FakeFaceRecipe face = FakeFaceRecipe::Uniform(arial + suffix, 1000, 1400);
                face.Glyph('1', 1139, 100, 1409, 500, 1409).Glyph('3', 1139, 80, 1430, 960, 1460);
                face.Glyph(185, 682, 60, 1409, 300, 700).Glyph(179, 682, 40, 1430, 480, 720);
                // The face is filed under its name without the suffix plus the italic flag, while
                // the recipe itself is named in full, such as "Arial Bold Italic".
                source.AddFace(arial, italic, face);
            }
            FakeFaceRecipe dingbats = FakeFaceRecipe::Uniform(kDingbatFaceName + suffix, 800, 700);
            dingbats.glyphs['y'].cellIncrement.x = 900;
            source.AddFace(kDingbatFaceName, italic, dingbats);
        }
        ScriptedUi ui;
        // A load that asked a question counts as failed, even if LoadFonts returned true.
        const bool ok = LoadFonts(source, ui) && ui.Questions().empty();
        for (const std::string& message : ui.MessageTexts())
            std::fprintf(stderr, "font loading: %s\n", message.c_str());
        return ok;
    }();
    Require(loaded);
}

} // namespace tarq::fuzz
