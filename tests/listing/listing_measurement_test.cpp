// Measuring a composed listing (sections, template, rules, columns, notes), drawing it through
// the render interface, and hit testing the pointer against it.

#include "listing/listing_item_rect.h"
#include "listing/row_geometry.h"
#include "page/page_units.h"
#include "page/renderer.h"
#include "tests/listing/listing_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>

namespace tarq::testing {
namespace {

// Records what the composer asks a renderer to draw.
class RecordingRenderer : public Renderer {
public:
    // The visible area reaches from -1000 pt to 2000 pt on both axes, so a listing drawn near the
    // origin lies well inside it and a missing call cannot be put down to the part being out of
    // view.
    RecordingRenderer() : Renderer(96, 96) {
        SetVisible({-Points(1000), -Points(1000), Points(2000), Points(2000)});
    }

    // The three records keep the coordinates exactly as the composer passes them, in page units
    // and with the drawing origin already added. Expectations must therefore add the origin and
    // the listing's own offset themselves.
    struct Rule {
        std::int32_t x1, y1, x2, y2, width;
        PageColour colour;
    };
    struct Box {
        PageRect rect;
        std::int32_t fill;
        PageColour edge;
    };
    // RenderText receives no colour, so the colour stored here is the one set by the last
    // SetTextColor before the text was drawn.
    struct Text {
        std::int32_t x, y;
        std::uint32_t header;
        PageColour colour;
    };

    // Returns the colour it replaces, as a caller needs it to put the old colour back after a
    // coloured text. DrawsRulesRowsAndPickedCells depends on this when it expects the last text to
    // be drawn in colour 0 again.
    PageColour SetTextColor(PageColour colour) override {
        const PageColour previous = colour_;
        colour_ = colour;
        return previous;
    }
    void RenderRule(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                    std::int32_t lineWidth, PageColour colour) override {
        rules.push_back({x1, y1, x2, y2, lineWidth, colour});
    }
    // The unnamed argument between the fill and the line colour is dropped, so no test here can
    // check it through a Box.
    void RenderRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                    std::int32_t fill, std::int32_t, PageColour lineColour) override {
        boxes.push_back({{left, top, right, bottom}, fill, lineColour});
    }
    // Line art leaves no record, so the counts of rules, boxes and texts are not affected by it.
    void RenderLineArt(std::int32_t, std::int32_t, const char*, const float*,
                       const PageRect*) override {}
    // The last argument is ignored: tests recognise a text by its position and colour, not by its
    // characters.
    void RenderText(std::int32_t x, std::int32_t y, std::uint32_t header,
                    const std::uint32_t*) override {
        texts.push_back({x, y, header, colour_});
    }

    std::vector<Rule> rules;
    std::vector<Box> boxes;
    std::vector<Text> texts;

private:
    // Starts at 0, so a text drawn before any colour is set is recorded with colour 0.
    PageColour colour_ = 0;
};

// A page template of the placeholder art's size: 36 pt wide, 72 pt high.
class TemplateElement : public PageElement {
public:
    // The extent is symmetrical around the element's own origin, so the position given to the
    // template is its centre. That is why the tests find templateY half of the 72 pt height below
    // the template's upper edge.
    TemplateElement() { SetExtent({-Points(18), -Points(36), Points(18), Points(36)}); }
};

// Owns a catalog and the listing composed from it. The catalog is declared before the listing
// because members are initialised in declaration order and the listing is built from the catalog;
// swapping the two would hand over an object that is not constructed yet. The reverse order of
// destruction also lets the listing go first.
struct Measured {
    explicit Measured(const std::string& listing, const PageElement* pageTemplate = nullptr,
                      const std::string& title = "")
        : catalog(StandardParts(), StandardFootnotes()),
          composed(catalog, listing, 0, pageTemplate, title) {}

    ListingComposer& composer() { return composed.composer; }
    const ListingLayout& layout() { return composed.composer.layout(); }

    FixtureCatalog catalog;
    ComposedListing composed;
};

// One ordinary part in each section gives one row per section, without headings, superseding rows
// or notes, so heights can be added up by hand.
const std::string kOneRowEachSection = "<listing><a loc=\"FRONT\"><p mg=\"1001\"/></a>"
                                       "<a loc=\"REAR\"><p mg=\"2001\"/></a></listing>";

TEST(ListingMeasurement, StacksTitleSectionsTemplateAndClosingRule) {
    TemplateElement pageTemplate;
    Measured listing(kOneRowEachSection, &pageTemplate);
    ASSERT_TRUE(listing.composed.composed) << listing.composed.message;
    const ListingLayout& layout = listing.layout();
    // No title: the front section starts 17 pt down, one row of 11 pt, then the template.
    EXPECT_EQ(layout.frontTop, Points(17));
    // The front section ends at 15 + 11 = 26 pt. The template is 72 pt high and placed by its
    // centre, so it sits at 26 + 36 = 62 pt and reaches down to 98 pt.
    EXPECT_EQ(layout.templateY, Points(15 + 11 + 36));
    // The rear rows start 11 + 5 = 16 pt below the template's lower edge at 98 pt, which makes 114
    // pt.
    EXPECT_EQ(layout.rearTop, Points(15 + 11 + 72 + 11 + 5));
    // The sum is 120 pt, and the closing rule lies 1 pt above it at 119 pt. Without notes the
    // listing ends 1 pt below that rule, so its height is the full 120 pt.
    EXPECT_EQ(layout.endY, Points(15 + 11 + 72 + 11 + 11) - Points(1));
    EXPECT_EQ(listing.composer().Extent().Height(), layout.endY + Points(1));
}

TEST(ListingMeasurement, CentresANarrowListingInAThreeHundredPointColumn) {
    Measured listing(kOneRowEachSection);
    ASSERT_TRUE(listing.composed.composed) << listing.composed.message;
    const ListingLayout& layout = listing.layout();
    const ListingRow& front = listing.composer().frontRows().front();
    // The centre line is shared by both sections, so the wider cell of the two rows decides the
    // width on each side. Measuring the front row alone would fail as soon as the rear part number
    // were wider.
    const ListingRow& rear = listing.composer().rearRows().front();
    // The cells set the columns: the labels are narrower than a cell and its gap.
    EXPECT_EQ(layout.centreX,
              std::max(front.left.Extent().Width(), rear.left.Extent().Width()) + kCellGap);
    // Here the cells also decide where the centre line lies, so the left extent and the centre are
    // equal. LongTitleMovesTheCentreLine shows the other case, where the title pushes the centre
    // further right than the cells need.
    EXPECT_EQ(layout.leftExtent, layout.centreX);
    EXPECT_EQ(layout.rightExtent,
              std::max(front.right.Extent().right, rear.right.Extent().right) + kCellGap);
    const PageRect& bounds = listing.composer().Extent();
    // The two extents are measured outwards from the centre line, so their sum is the full width.
    const std::int32_t width = layout.leftExtent + layout.rightExtent;
    EXPECT_EQ(bounds.Width(), width);
    // Centring is expected for a listing narrower than 300 pt, so this is checked before the
    // offset. For example, a width of 120 pt gives a left edge at (300 - 120) / 2 = 90 pt.
    ASSERT_LT(width, Points(300));
    EXPECT_EQ(bounds.left, (Points(300) - width) / 2);
}

TEST(ListingMeasurement, WideLabelStartsAtTheLeftEdge) {
    // The u text becomes a heading row of its own above the part, so the first front row carries
    // the long label instead of a part name.
    Measured listing("<listing><a u=\"Heavy Duty Towing Package with Front Axle Stabilizer Bar "
                     "Rearward of Axle and Dual Rear Wheels\" loc=\"FRONT\"><p mg=\"1001\"/></a>"
                     "</listing>");
    ASSERT_TRUE(listing.composed.composed) << listing.composed.message;
    const TextElement& label = *listing.composer().frontRows().front().label;
    // The case means nothing unless the label really is wider than the 300 pt column, so a change
    // of font or text that shortens it stops the test here.
    ASSERT_GT(label.Extent().Width(), Points(300));
    // The label is centred on the centre line and wider than the cells, so half its width sets the
    // centre. With no room left in the column, the left edge stays at 0 instead of going negative.
    EXPECT_EQ(listing.layout().centreX, label.Extent().Width() / 2);
    EXPECT_EQ(listing.composer().Extent().left, 0);
    EXPECT_EQ(listing.composer().Extent().Width(), label.Extent().Width());
}

TEST(ListingMeasurement, LongTitleMovesTheCentreLine) {
    Measured listing(kOneRowEachSection, nullptr,
                     "Alder Motor Works Grand Touring Coupe and Convertible Special Edition");
    ASSERT_TRUE(listing.composed.composed) << listing.composed.message;
    // Copied by value, so the numbers below all compare with one fixed rectangle.
    const PageRect title = listing.composer().title().Extent();
    // The title moves the centre line only when half of it is wider than the left side of the
    // rows, so that precondition is checked first.
    ASSERT_GT(title.Width() / 2, listing.layout().leftExtent);
    EXPECT_EQ(listing.layout().centreX, title.Width() / 2);
    // At least the title's width and not exactly that: the rows may reach further to the right of
    // the centre than half the title does.
    EXPECT_GE(listing.composer().Extent().Width(), title.Width());
    // The title pushes the rows down by its own height; the 17 pt are the same distance as in a
    // listing without a title.
    EXPECT_EQ(listing.layout().frontTop, title.Height() + Points(17));
}

TEST(ListingMeasurement, NotesFollowTheClosingRuleInSortKeyOrder) {
    // The footnote f1 and the superseding pair lead to two notes, one for the footnote and one
    // legend.
    Measured listing("<listing><a loc=\"FRONT\"><p mg=\"1001\" su=\"1002\" fn=\"f1\"/>"
                     "<p mg=\"1002\"/></a></listing>");
    ASSERT_TRUE(listing.composed.composed) << listing.composed.message;
    const FootnoteNotes& notes = listing.composer().notes();
    ASSERT_EQ(notes.size(), 2u);
    // The notes are iterated in ascending sort key order, so the footnote comes from the front and
    // the legend, with the key 99999, from the back.
    const FootnoteText& first = *notes.begin()->second;
    const FootnoteText& legend = *notes.rbegin()->second;
    EXPECT_EQ(legend.sortKey(), 99999);
    // Read from top to bottom: the closing rule, 11 pt to the first note, that note's line height,
    // another 11 pt to the legend, the legend down to its bottom, and 2 pt at the end. With a line
    // height of 10 pt the legend would begin 32 pt below the rule.
    EXPECT_EQ(listing.composer().Extent().Height(), listing.layout().endY + 2 * Points(11) +
                                                        first.lineHeight() +
                                                        legend.Extent().bottom + Points(2));

    RecordingRenderer renderer;
    listing.composer().Draw({0, 0}, renderer);
    // Notes bring no rule of their own; the count stays at the opening and the closing rule.
    ASSERT_EQ(renderer.rules.size(), 2u);
    const std::int32_t top = listing.composer().Extent().top;
    // Counts the texts on one line, measured from the listing's top because layout positions are
    // relative to it. The checks ask for more than none, since one line may be drawn as several
    // texts.
    const auto drawnAt = [&](std::int32_t y) {
        return std::count_if(renderer.texts.begin(), renderer.texts.end(),
                             [&](const auto& text) { return text.y - top == y; });
    };
    // The notes' first lines: 11 pt below the rule, then each line height further.
    EXPECT_GT(drawnAt(listing.layout().endY + Points(11)), 0);
    EXPECT_GT(drawnAt(listing.layout().endY + Points(22) + first.lineHeight()), 0);
}

TEST(ListingDrawing, DrawsRulesRowsAndPickedCells) {
    Measured listing(kOneRowEachSection);
    ASSERT_TRUE(listing.composed.composed) << listing.composed.message;
    // The states are written straight into the row, without a pointer. Picked decides the text
    // colour, while a selected value of 1 means highlighted and 2 means pressed, the values that
    // tracking sets in the presentation tests.
    ListingRow& row = listing.composer().frontRows().front();
    row.right.picked = true;
    row.leftSelected = 1;
    row.labelSelected = 2;

    RecordingRenderer renderer;
    // An origin with two different, non-zero coordinates makes a swapped or forgotten offset show
    // up.
    const PagePoint origin{Points(10), Points(20)};
    listing.composer().Draw(origin, renderer);
    const PageRect& bounds = listing.composer().Extent();
    const ListingLayout& layout = listing.layout();
    // Rows are laid out around the centre line, so x0 is that line on the page and cells, labels
    // and rules are all measured from it; y0 is the listing's upper edge.
    const std::int32_t x0 = origin.x + bounds.left + layout.centreX;
    const std::int32_t y0 = origin.y + bounds.top;

    // The opening rule lies 4 pt below the top and the closing one at endY. Both span the full
    // width from the left to the right extent.
    ASSERT_EQ(renderer.rules.size(), 2u);
    EXPECT_EQ(renderer.rules[0].y1, y0 + Points(4));
    EXPECT_EQ(renderer.rules[1].y1, y0 + layout.endY);
    for (const auto& rule : renderer.rules) {
        EXPECT_EQ(rule.x1, x0 - layout.leftExtent);
        EXPECT_EQ(rule.x2, x0 + layout.rightExtent);
        EXPECT_EQ(rule.width, Points(1) / 2);
        EXPECT_EQ(rule.colour, 0u);
    }

    // The selected left cell and the pressed label are highlighted, the colours swapped.
    ASSERT_EQ(renderer.boxes.size(), 2u);
    // LeftCellOrigin places the cell to the left of the centre line by its own width, so the
    // origin has to be asked for and cannot be a fixed distance as on the right, where it is x0 +
    // kCellGap.
    const PagePoint leftAt = LeftCellOrigin(row.left, x0, y0 + layout.frontTop);
    // The highlight is half a point larger than the cell on each side. The presentation's focus
    // area uses the same margin around the label.
    EXPECT_EQ(renderer.boxes[0].rect,
              Inflate(Offset(row.left.Extent(), leftAt), Points(1) / 2, Points(1) / 2));
    EXPECT_EQ(renderer.boxes[0].fill, 0xC0FFC0);
    EXPECT_EQ(renderer.boxes[0].edge, 0x80FF80u);
    EXPECT_EQ(renderer.boxes[1].fill, 0x80FF80);
    EXPECT_EQ(renderer.boxes[1].edge, 0xC0FFC0u);

    // Front row texts on the first front line, in red only for the picked cell.
    std::vector<RecordingRenderer::Text> front;
    // Texts of one row share the same y, which picks the first front row out of the notes, titles
    // and rear row. They arrive as left cell, label, right cell, so index 2 is the picked cell.
    for (const auto& text : renderer.texts) {
        if (text.y == y0 + layout.frontTop)
            front.push_back(text);
    }
    ASSERT_EQ(front.size(), 3u);
    EXPECT_EQ(front[0].x, leftAt.x);
    EXPECT_EQ(front[0].colour, 0u);
    EXPECT_EQ(front[2].x, x0 + kCellGap);
    EXPECT_EQ(front[2].colour, 0x0000FFu);
    // The rear row is drawn after the red cell, so colour 0 here proves that the red did not leak
    // into later texts.
    EXPECT_EQ(renderer.texts.back().colour, 0u);
}

class ListingHitTest : public ::testing::Test {
protected:
    // The default front section gives three lines: part 1001 at index 0, its superseding row 1002
    // at index 1 and part 2001 at index 2. The rear holds a heading and the boot kit. Derived
    // fixtures pass another text to test other row shapes.
    explicit ListingHitTest(
        const std::string& listingText =
            "<listing><a loc=\"FRONT\"><p mg=\"1001\" su=\"1002\"/><p mg=\"1002\"/>"
            "<p mg=\"2001\"/></a><a loc=\"REAR\"><p mg=\"10002\"/></a></listing>")
        : listing(listingText, &pageTemplate) {}

    // Hit tests a one-unit pointer at `at`, relative to the listing's origin (0, 0).
    int Hit(const PagePoint& at) {
        PageViewport pointer(96, 96);
        pointer.SetVisible({at.x, at.y, at.x + 1, at.y + 1});
        origin = {0, 0};
        return listing.composer().HitTest(origin, pointer, hit);
    }

    // The rectangle is relative to `at`, as element extents are. An extent from -18 to 18 placed
    // at 50 gives 50.
    PagePoint CentreOf(const PageRect& rect, const PagePoint& at) {
        return {at.x + (rect.left + rect.right) / 2, at.y + (rect.top + rect.bottom) / 2};
    }
    // The centre line for a listing at origin (0, 0), which is what Hit uses. The extent's left
    // edge is added because a narrow listing is shifted to the right.
    std::int32_t X0() { return listing.composer().Extent().left + listing.layout().centreX; }
    // The index counts lines from 0 and includes headings and superseding rows, as each takes one
    // row pitch.
    std::int32_t Line(std::int32_t top, int index) { return top + index * kRowPitch; }

    // Declared before the listing because its address goes into the listing's constructor, which
    // measures the template while composing.
    TemplateElement pageTemplate;
    Measured listing;
    PagePoint origin;
    ListingHit hit;
};

TEST_F(ListingHitTest, LabelConcernsTheSupersedingRowBelow) {
    ASSERT_TRUE(listing.composed.composed) << listing.composed.message;
    RowList& front = listing.composer().frontRows();
    ListingRow& part = front.front();
    ListingRow& superseding = *std::next(front.begin());
    const std::int32_t line = Line(listing.layout().frontTop, 0);
    // The pointer is on the part's own label, so hit.row stays the part, while both sides refer to
    // the row that replaces it.
    EXPECT_EQ(Hit(CentreOf(part.label->Extent(), {X0(), line})), ListingComposer::kHitLabel);
    EXPECT_EQ(hit.row, &part);
    EXPECT_EQ(hit.leftRow, &superseding);
    EXPECT_EQ(hit.rightRow, &superseding);
    // The origin comes back on the centre line of the row that was hit, so a caller can place the
    // row's elements from it directly.
    EXPECT_EQ(origin, (PagePoint{X0(), line}));
}

TEST_F(ListingHitTest, CellsConcernTheirSideOrBothWhenPairPriced) {
    ASSERT_TRUE(listing.composed.composed) << listing.composed.message;
    RowList& front = listing.composer().frontRows();
    // Index 2 because the superseding row takes the line between the two parts.
    ListingRow& lumival = *std::next(front.begin(), 2);
    const std::int32_t line = Line(listing.layout().frontTop, 2);
    EXPECT_EQ(Hit(CentreOf(lumival.left.Extent(), LeftCellOrigin(lumival.left, X0(), line))),
              ListingComposer::kHitLeft);
    EXPECT_EQ(hit.row, &lumival);
    EXPECT_EQ(hit.leftRow, &lumival);
    // An ordinary cell concerns its own side alone, and the other side is null instead of a row.
    EXPECT_EQ(hit.rightRow, nullptr);

    EXPECT_EQ(Hit(CentreOf(lumival.right.Extent(), RightCellOrigin(X0(), line))),
              ListingComposer::kHitRight);
    EXPECT_EQ(hit.rightRow, &lumival);
    // The hit object is reused between calls, so this also shows that a new hit clears the side
    // left over from the previous one.
    EXPECT_EQ(hit.leftRow, nullptr);

    // The rear section below the template: a pair-priced boot kit concerns both cells.
    RowList& rear = listing.composer().rearRows();
    ListingRow& kit = rear.back();
    // The boot kit is on the second rear line because its heading takes the first.
    const std::int32_t kitLine = Line(listing.layout().rearTop, 1);
    EXPECT_EQ(Hit(CentreOf(kit.right.Extent(), RightCellOrigin(X0(), kitLine))),
              ListingComposer::kHitRight);
    EXPECT_EQ(hit.leftRow, &kit);
    EXPECT_EQ(hit.rightRow, &kit);
}

TEST_F(ListingHitTest, SupersedingCellReportsThePartRowAbove) {
    ASSERT_TRUE(listing.composed.composed) << listing.composed.message;
    RowList& front = listing.composer().frontRows();
    ListingRow& superseding = *std::next(front.begin());
    const std::int32_t line = Line(listing.layout().frontTop, 1);
    EXPECT_EQ(
        Hit(CentreOf(superseding.left.Extent(), LeftCellOrigin(superseding.left, X0(), line))),
        ListingComposer::kHitLeft);
    // The row reported is the part above, while the side points at the superseding row under the
    // pointer. Code that needs the part actually hit must use leftRow or rightRow and not row.
    EXPECT_EQ(hit.row, &front.front());
    EXPECT_EQ(hit.leftRow, &superseding);
    // The origin belongs to hit.row, so it is one row pitch above the line that the pointer is on.
    EXPECT_EQ(origin, (PagePoint{X0(), line - kRowPitch}));
}

// Only the left part is replaced: the row below holds its replacement on the left alone.
class OneSidedSupersedingHitTest : public ListingHitTest {
protected:
    OneSidedSupersedingHitTest()
        : ListingHitTest("<listing><a loc=\"FRONT\" side=\"LEFT\"><p mg=\"1001\" su=\"1002\"/></a>"
                         "<a loc=\"FRONT\" side=\"RIGHT\"><p mg=\"1001\"/></a>"
                         "<a loc=\"FRONT\" side=\"LEFT\"><p mg=\"1002\"/></a></listing>") {}
};

TEST_F(OneSidedSupersedingHitTest, LabelConcernsTheReplacementOnlyOnItsSide) {
    ASSERT_TRUE(listing.composed.composed) << listing.composed.message;
    RowList& front = listing.composer().frontRows();
    // The expected hits rest on this exact arrangement, so it is checked before any pointer is
    // tested.
    ASSERT_EQ(RowTexts(front), (std::vector<std::string>{"0 KELVRA [1001|1001]", "1 [1002|]"}));
    ListingRow& part = front.front();
    ListingRow& superseding = front.back();
    const std::int32_t line = Line(listing.layout().frontTop, 0);
    EXPECT_EQ(Hit(CentreOf(part.label->Extent(), {X0(), line})), ListingComposer::kHitLabel);
    EXPECT_EQ(hit.row, &part);
    EXPECT_EQ(hit.leftRow, &superseding);
    // The right side has no replacement, so the label falls back to the part itself there. Both
    // rows are concerned by a single label hit.
    EXPECT_EQ(hit.rightRow, &part);
}

TEST_F(ListingHitTest, MissesBetweenSectionsAndOutside) {
    ASSERT_TRUE(listing.composed.composed) << listing.composed.message;
    // The template's centre is inside the extent but on no label or cell, which gives kHitNothing.
    // A pointer 5 pt past the right or lower edge gives kHitOutside, so callers can tell the two
    // apart.
    EXPECT_EQ(Hit({X0(), listing.layout().templateY}), ListingComposer::kHitNothing);
    EXPECT_EQ(Hit({listing.composer().Extent().right + Points(5), listing.layout().frontTop}),
              ListingComposer::kHitOutside);
    EXPECT_EQ(Hit({X0(), listing.composer().Extent().bottom + Points(5)}),
              ListingComposer::kHitOutside);
}

// Every position of a listing is its origin plus an offset within its extent: placed where the
// extent leaves the page-unit range, it is drawn and found nowhere instead of wrapping around.
TEST(ListingPlacement, AnOriginThatPutsTheExtentOutOfRangeDrawsAndHitsNothing) {
    Measured listing(kOneRowEachSection);
    ASSERT_TRUE(listing.composed.composed) << listing.composed.message;
    // One point below the largest value: the origin itself is valid, but adding the listing's
    // width or height would overflow.
    const PagePoint farOut{std::numeric_limits<std::int32_t>::max() - Points(1),
                           std::numeric_limits<std::int32_t>::max() - Points(1)};
    RecordingRenderer renderer;
    listing.composer().Draw(farOut, renderer);
    EXPECT_TRUE(renderer.rules.empty());
    EXPECT_TRUE(renderer.texts.empty());

    PageViewport pointer(96, 96);
    // The point left free below the limit also keeps the + 1 of the pointer's own rectangle in
    // range.
    pointer.SetVisible({farOut.x, farOut.y, farOut.x + 1, farOut.y + 1});
    PagePoint origin = farOut;
    ListingHit hit;
    EXPECT_EQ(listing.composer().HitTest(origin, pointer, hit), ListingComposer::kHitOutside);
    // The item rectangle is an empty optional here, so a caller has to test it before use.
    EXPECT_FALSE(
        DrawnItemRect(listing.composer(), farOut, ListingSection::kFront, 0, ListingItem::kLabel)
            .has_value());
}

} // namespace
} // namespace tarq::testing
