/*
 * Lays a heading out once, in a font and wording chosen by its kind, and picks the heading that is
 * shown in its place.
 */
#include "listing/row_heading.h"

#include "page/page_units.h"
#include "page/token_text.h"

namespace tarq {

namespace {

constexpr int kBoldItalicFont = 6;
constexpr int kBoldFont = 3;
constexpr int kRegularFont = 4;
constexpr int kItalicFont = 7;

} // namespace

void RowHeading::BuildText(std::string_view text) {
    if (HasText())
        return;
    // The block starts in bold italic, so the unemphasised plain branch below sets no font.
    TokenText block(kBoldItalicFont, Points(11), Points(800));
    if (kind >= 0 || (kind == kPlain && emphasised)) {
        block.SetFont(kBoldFont);
        block.AppendListingText(text);
    } else if (kind == kPlain) {
        block.AppendListingText(text);
    } else if (kind == kOemLine) {
        block.SetFont(kRegularFont);
        block.AppendChars("OEM ");
        block.AppendCommaSpaced(text);
    } else {
        block.SetFont(kItalicFont);
        block.AppendChars(text);
    }
    block.AlignTab('c', 0);
    SetText(block);
}

RowHeading& RowHeading::StandIn() {
    if (partner == nullptr)
        return *this;
    // Only one link is followed. If plain A points to B and B does not point back, A yields B; if
    // each points to the other, both stay themselves.
    if (kind >= 0 || partner->partner != this)
        return *partner;
    return *this;
}

} // namespace tarq
