#include "listing/superseding_legend.h"

#include "page/page_units.h"
#include "page/token_text.h"

#include <memory>

namespace tarq {

namespace {

constexpr int kBoldNineFont = 11;
constexpr int kRegularNineFont = 12;
// 9 pt and 10 page units.
constexpr std::int32_t kLegendLeading = 368650;

std::unique_ptr<FootnoteText> MakeLegend() {
    auto legend = std::make_unique<FootnoteText>(kSupersedingLegendKey);
    TokenText block(kBoldNineFont, kLegendLeading, Points(440));
    // The text starts where every note's text starts, after the column of codes.
    block.SetPosition(StyledText::kPositionAbsoluteX, Points(29), 0);
    block.AppendText("PART NUMBER IN");
    block.SetFont(kRegularNineFont);
    block.AppendText(" LIGHT FACE TYPE ");
    block.SetFont(kBoldNineFont);
    block.AppendText("IS SUPERSEDING OR REPLACING THIS PART NUMBER");
    legend->SetText(block);
    return legend;
}

} // namespace

const FootnoteText& SupersedingLegend() {
    // Kept for the whole run, like the expanded footnotes it is printed with.
    static const std::unique_ptr<FootnoteText> legend = MakeLegend();
    return *legend;
}

} // namespace tarq
