/*
 * Runs the font load on the first call and keeps its result in a function-local static, so a
 * failed load is not retried.
 */
#include "tests/listing/footnote_layout_support.h"

#include "page/fonts.h"
#include "platform/freetype/freetype_font_source.h"
#include "platform/testing/scripted_ui.h"

namespace tarq::testing {

bool LoadTestFonts() {
    static const bool loaded = [] {
        auto source = CreateFreetypeFontSourceWithBundledFonts();
        if (source == nullptr)
            return false;
        ScriptedUi ui;
        return LoadFonts(*source, ui);
    }();
    return loaded;
}

} // namespace tarq::testing
