// The dialog templates as data and their layout at a font's dialog base units.

#include "app/qt/dialog_control_text.h"
#include "app/qt/dialog_template.h"
#include "app/qt/dialog_template_builder.h"
#include "app/qt/edit_characters.h"
#include "app/qt/up_down_control.h"
#include "dialogs_fixture.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace tarq {
namespace {

// Checks dialog templates in two stages: first as parsed data, then as the real controls that
// BuildDialogControls makes from them in a QDialog. Positions in a template are in dialog units
// and become pixels through the base units of the chosen font, so expected rectangles are computed
// from that font and not written as pixels. The builder returns its controls by number, which is
// how the tests reach them to type, step or set texts.
struct TemplateCase {
    int resource;
    const char* caption;
    // In dialog units, so it does not change with the font.
    QSize size;
    int pointSize;
    std::size_t controls;
};

const TemplateCase kTemplates[] = {
    {100, "About Halvern TARQ", {259, 165}, 8, 10},
    {135, "Begin Application Search", {300, 158}, 10, 8},
    {136, "Ride Control Makes", {234, 153}, 10, 6},
    {137, "Ride Control Models", {282, 151}, 10, 6},
    {138, "Ride Control Model Years", {152, 131}, 10, 6},
    {139, "Ride Control", {282, 136}, 10, 6},
    {140, "Discount Rate", {171, 48}, 10, 4},
    {141, "Manual Part Quote", {189, 87}, 10, 7},
    {146, "Currency and Print Header Information", {249, 136}, 8, 17},
    {149, "New User Initiation", {242, 137}, 8, 6},
    {150, "New User Initiation", {242, 135}, 8, 4},
    {161, "Labor Rate and Time", {160, 56}, 10, 6},
    {162, "Manual Quote Adjustment", {136, 46}, 10, 5},
};

TEST(DialogTemplateTest, EveryDialogHasItsTemplate) {
    for (const TemplateCase& expected : kTemplates) {
        SCOPED_TRACE(expected.resource);
        const std::optional<DialogTemplate> layout = LoadDialogTemplate(expected.resource);
        // The layout is dereferenced below, so a missing template has to end the test here.
        ASSERT_TRUE(layout.has_value());
        EXPECT_EQ(layout->caption, QString::fromUtf8(expected.caption));
        EXPECT_EQ(layout->size, expected.size);
        EXPECT_EQ(layout->fontFace, QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(layout->pointSize, expected.pointSize);
        EXPECT_EQ(layout->controls.size(), expected.controls);
    }
}

TEST(DialogTemplateTest, AControlKeepsItsNumberTextRectangleAndStyle) {
    const std::optional<DialogTemplate> layout = LoadDialogTemplate(146);
    ASSERT_TRUE(layout.has_value());
    // Controls keep the order of the template, so a control added or removed before this one
    // shifts the index.
    const DialogControl& zip = layout->controls[12];
    EXPECT_EQ(zip.kind, ControlKind::kEdit);
    EXPECT_EQ(zip.number, 1008);
    EXPECT_EQ(zip.rect, QRect(48, 115, 57, 12));
    EXPECT_TRUE(zip.Has(kUpperCase) && zip.Has(kAutoScroll) && zip.Has(kDigitsOnly));
    EXPECT_FALSE(zip.Has(kCentred));
    const DialogControl& currency = layout->controls[1];
    EXPECT_EQ(currency.kind, ControlKind::kDropDownList);
    EXPECT_EQ(currency.items, QStringList({QStringLiteral("United States Dollars"),
                                           QStringLiteral("Canadian Dollars")}));
    // A control that has no number of its own gets this marker in place of one.
    EXPECT_EQ(layout->controls[3].number, kNoControlNumber);
}

TEST(DialogTemplateTest, AMalformedTemplateIsRefusedWhole) {
    // After the text that is not JSON, each entry has one fault: a size of one number, no font, an
    // unknown kind, an unknown style, and a rectangle of three numbers. One bad control is enough
    // to refuse the whole template.
    const char* const kMalformed[] = {
        "not json",
        R"({"caption": "x", "size": [10], "font": {"face": "f", "points": 8}})",
        R"({"caption": "x", "size": [10, 10]})",
        R"({"caption": "x", "size": [10, 10], "font": {"face": "f", "points": 8},
            "controls": [{"kind": "slider", "rect": [0, 0, 1, 1]}]})",
        R"({"caption": "x", "size": [10, 10], "font": {"face": "f", "points": 8},
            "controls": [{"kind": "edit", "rect": [0, 0, 1, 1], "style": ["bold"]}]})",
        R"({"caption": "x", "size": [10, 10], "font": {"face": "f", "points": 8},
            "controls": [{"kind": "edit", "rect": [0, 0, 1]}]})",
    };
    for (const char* json : kMalformed) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(ParseDialogTemplate(json).has_value());
    }
    EXPECT_FALSE(LoadDialogTemplate(999).has_value());
}

class DialogBuilderTest : public DialogsTest {};

TEST_F(DialogBuilderTest, ControlsArePlacedInBaseUnitsOfTheFont) {
    const DialogBaseUnits units{6, 13};
    // Across, units are multiplied by 6/4, so 10 gives 15 and 50 gives 75. Down, they are
    // multiplied by 13/8, so 8 gives 13 and 14 gives 22.75, rounded to 23.
    EXPECT_EQ(DialogUnitsToPixels(QRect(10, 8, 50, 14), units), QRect(15, 13, 75, 23));

    const std::optional<DialogTemplate> layout = LoadDialogTemplate(140);
    ASSERT_TRUE(layout.has_value());
    for (int points : {8, 10, 14}) {
        SCOPED_TRACE(points);
        QDialog dialog;
        const auto controls = BuildDialogControls(dialog, *layout, points);
        // The base units are measured from the same face and size as the dialog was built with;
        // another font would give other pixels.
        const DialogBaseUnits fontUnits = BaseUnitsOf(DialogFont(layout->fontFace, points));
        EXPECT_EQ(dialog.size(), TemplatePixelSize(*layout, points));
        EXPECT_EQ(dialog.font().pointSize(), points);
        EXPECT_EQ(controls.at(1)->geometry(),
                  DialogUnitsToPixels(QRect(100, 5, 50, 14), fontUnits));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Discount Rate"));
    }
    // The same template takes more pixels in a larger font.
    EXPECT_LT(TemplatePixelSize(*layout, 8).width(), TemplatePixelSize(*layout, 14).width());
}

TEST_F(DialogBuilderTest, AnAttachedUpDownStandsOnItsEditsRightEdgeAndStepsItsInteger) {
    const std::optional<DialogTemplate> layout = LoadDialogTemplate(141);
    ASSERT_TRUE(layout.has_value());
    QDialog dialog;
    const auto controls = BuildDialogControls(dialog, *layout, 10);
    auto* edit = qobject_cast<QLineEdit*>(controls.at(1002));
    auto* arrows = qobject_cast<UpDownControl*>(controls.at(1003));
    ASSERT_TRUE(edit && arrows);
    // This is the edit's rectangle in the template. The arrows are fitted inside its right end and
    // the edit gives up that width, so the pair together fills the designed space.
    const QRect designed = DialogUnitsToPixels(QRect(70, 65, 40, 15), BaseUnitsOf(dialog.font()));
    EXPECT_EQ(edit->geometry().left(), designed.left());
    EXPECT_EQ(arrows->geometry().right(), designed.right());
    // QRect::right() is the last pixel inside the rectangle, so the neighbour begins one further
    // on.
    EXPECT_EQ(edit->geometry().right() + 1, arrows->geometry().left());

    // The steps stop at the ends of the range without wrapping: 8 goes to 9 and stays there, and
    // -7 goes to -8 and stays.
    arrows->SetRange(-8, 9);
    edit->setText("8");
    arrows->Step(1);
    EXPECT_EQ(edit->text(), "9");
    arrows->Step(1);
    EXPECT_EQ(edit->text(), "9");
    edit->setText("-7");
    arrows->Step(-1);
    arrows->Step(-1);
    EXPECT_EQ(edit->text(), "-8");
}

TEST_F(DialogBuilderTest, EditsTakeOnlyTheCharactersTheirStyleAllows) {
    const std::optional<DialogTemplate> layout = LoadDialogTemplate(146);
    ASSERT_TRUE(layout.has_value());
    QDialog dialog;
    const auto controls = BuildDialogControls(dialog, *layout, 8);
    auto* state = qobject_cast<QLineEdit*>(controls.at(1007));
    auto* zip = qobject_cast<QLineEdit*>(controls.at(1008));
    QTest::keyClicks(state, "on");
    QTest::keyClicks(zip, "k1a 0b1");
    EXPECT_EQ(state->text(), "ON");
    // Letters and the space are dropped one by one as they are typed, which leaves 1, 0 and 1.
    EXPECT_EQ(zip->text(), "101");
    SetDigitsOnly(*zip, false);
    zip->clear();
    QTest::keyClicks(zip, "k1a 0b1");
    // Capitals are a separate style, so they still apply once the digits-only rule is lifted.
    EXPECT_EQ(zip->text(), "K1A 0B1");
    SetDigitsOnly(*zip, true);
    QTest::keyClicks(zip, "2c");
    // Turning the rule back on leaves the text already there alone and filters new typing: the 2
    // is added and the c is refused.
    EXPECT_EQ(zip->text(), "K1A 0B12");
}

TEST_F(DialogBuilderTest, ADigitsOnlyEditTakesTypedDigitsIntoANegativeNumberFromItsArrows) {
    QDialog dialog;
    const auto controls = BuildDialogControls(dialog, *LoadDialogTemplate(141), 10);
    auto* quantity = qobject_cast<QLineEdit*>(controls.at(1002));
    // Text set by the program is not filtered, which is how a minus sign gets in. Of the typed
    // characters the second minus and the x are refused and the 8 is taken.
    quantity->setText("-");
    QTest::keyClicks(quantity, "-8x");
    EXPECT_EQ(quantity->text(), "-8");
}

TEST_F(DialogBuilderTest, ALabelsMnemonicFocusesTheNextControlOrIsTakenOut) {
    QDialog header;
    const auto headerControls = BuildDialogControls(header, *LoadDialogTemplate(146), 8);
    const auto* currencyLabel = qobject_cast<QLabel*>(headerControls.at(1004));
    // The buddy is the control that gets the focus when the label's mnemonic is pressed.
    EXPECT_EQ(currencyLabel->buddy(), headerControls.at(1002));

    // The introduction's mention of the Edit menu has no control after it.
    QDialog introduction;
    BuildDialogControls(introduction, *LoadDialogTemplate(150), 8);
    bool found = false;
    for (const QLabel* label : introduction.findChildren<QLabel*>()) {
        if (!label->text().contains("Edit menu"))
            continue;
        found = true;
        // An ampersand left before Edit would still pass the filter above but would fail this
        // longer match.
        EXPECT_TRUE(label->text().contains("in the Edit menu."));
        EXPECT_FALSE(label->text().contains("\r"));
    }
    // Without this the test would pass even if no label mentioned the menu.
    EXPECT_TRUE(found);
}

TEST_F(DialogBuilderTest, TextsAreNeverClippedByTheSystemFacesWiderLetters) {
    QDialog category;
    BuildDialogControls(category, *LoadDialogTemplate(135), 10);
    for (const QLabel* label : category.findChildren<QLabel*>()) {
        SCOPED_TRACE(label->text().toStdString());
        // A wrapped label spreads its text over several lines, so the width of the whole text is
        // no measure for it.
        if (label->wordWrap())
            continue;
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    }

    // Two lines set by hand in a label with room for two stay two, widened about their
    // right edge; a paragraph in a taller label wraps.
    QDialog about;
    const auto controls = BuildDialogControls(about, *LoadDialogTemplate(100), 8);
    auto* dates = qobject_cast<QLabel*>(controls.at(1018));
    // A copy is needed because SetLabelText changes the label's geometry.
    const QRect designed = dates->geometry();
    SetLabelText(*dates, "Executable: 04/28/2004\r\nApplication data: 11/03/2003");
    EXPECT_FALSE(dates->wordWrap());
    EXPECT_EQ(dates->text(), "Executable: 04/28/2004\nApplication data: 11/03/2003");
    // The right edge stays put, so the extra width is gained by moving the left edge.
    EXPECT_EQ(dates->geometry().right(), designed.right());
    EXPECT_GE(dates->width(),
              dates->fontMetrics().horizontalAdvance("Application data: 11/03/2003"));

    QDialog makes;
    const auto makesControls = BuildDialogControls(makes, *LoadDialogTemplate(136), 10);
    auto* extra = qobject_cast<QPushButton*>(makesControls.at(1014));
    // The button's text is broken over three lines and keeps the ampersand of its mnemonic.
    EXPECT_EQ(extra->text(), "&Switch to\nSkander\nSupport");
    auto* ok = qobject_cast<QPushButton*>(makesControls.at(1));
    SetButtonText(*ok, "A text far too wide for the button");
    EXPECT_FALSE(ok->text().contains(u'\n')); // a one-line button keeps its text whole
}

} // namespace
} // namespace tarq
