// The main frame as the user meets it: the menu with its texts, keys and prompts, the toolbar,
// the enabled and checked states after each change, hiding and showing the bars, the lock-key
// indicators, the caption, and the commands reaching the document and the view.

#include "app/htarq_doc.h"
#include "app/qt/frame_commands.h"
#include "app/qt/htarq_view.h"
#include "tests/app_qt/main_frame_fixture.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

namespace tarq {
namespace {

// The text is compared whole, with its & and the key name after the tab. The status tip is
// compared even when empty, so About must have none, while an empty tool tip skips that check.
struct ItemCase {
    QString text; // empty: a separator
    QString statusTip;
    QString toolTip; // empty: none given
};

struct MenuCase {
    QString title;
    std::vector<ItemCase> items;
};

// Compared with the menu bar position by position, so the order of menus, items and separators
// matters.
const std::vector<MenuCase> kMenu = {
    {"&File",
     {{"&New Lookup\tCtrl+N", "Begin a new lookup.", "New"},
      {"&Resume Lookup\tCtrl+R", "Resume lookup.", "Resume"},
      {},
      {"&Print...\tCtrl+P", "Print the active document", "Print"},
      {"Print Pre&view", "Display full pages", "Print Preview"},
      {"Print Setup...", "Change the printer and printing options", "Print Setup"},
      {},
      {"E&xit", "Quit the application; prompts to save documents", "Exit"}}},
    {"&Edit",
     {{"&Discount", "Adjust discount percentage", ""},
      {"&Labor", "Adjust hours and labor rate", ""},
      {"&Quantity\tCtrl+Q", "Adjust quoted part quantity.", "Adjust part quantity"},
      {"&User info", "Edit currency and user info for print header", ""}}},
    {"&View",
     {{"Zoom &In", "Increase view magnification", "Zoom In"},
      {"Zoom Out", "Decrease view magnification", "Zoom Out"},
      {},
      {"&Toolbar", "Show or hide the toolbar", "Toggle ToolBar"},
      {"&Status Bar", "Show or hide the status bar", "Toggle StatusBar"}}},
    {"&Help",
     {{"&Help Topics", "List Help topics", "Help Topics"},
      {"&Introduction", "Introduction to using TARQ", ""},
      {},
      {"&About Halvern TARQ...", "", ""}}},
};

// In menu bar order, so index 2 is View. An action without a menu would give a null entry.
std::vector<QMenu*> Menus(const CMainFrame& frame) {
    std::vector<QMenu*> menus;
    for (QAction* action : frame.menuBar()->actions())
        menus.push_back(action->menu());
    return menus;
}

// The toolbar's commands in order, 0 for a separator.
std::vector<int> ToolbarCommands(const CMainFrame& frame) {
    std::vector<int> commands;
    for (QAction* action : frame.ToolBar().actions()) {
        int command = 0;
        // An action carries no command number here, so each one is matched by pointer against the
        // frame's action for the six commands expected on the toolbar.
        for (const int candidate : {kNewLookupCommand, kResumeLookupCommand, kQuantityCommand,
                                    kZoomInCommand, kZoomOutCommand, kPrintCommand}) {
            if (frame.Action(candidate) == action)
                command = candidate;
        }
        // A button outside the six would also come out as 0; this keeps it from passing for a
        // separator.
        EXPECT_TRUE(command != 0 || action->isSeparator());
        commands.push_back(command);
    }
    return commands;
}

bool IsEnabled(const CMainFrame& frame, int command) {
    return frame.Action(command)->isEnabled();
}

TEST_F(MainFrameTest, TheMenuHoldsEveryItemWithItsTextKeyAndPrompt) {
    // Cancelling the first lookup's category dialog leaves the start page, which is enough for
    // tests that need no listing.
    ASSERT_TRUE(StartUp({CategoryButton::kCancel}));
    const std::vector<QMenu*> menus = Menus(Frame());
    // The sizes are asserted, not just expected, because the loops index both lists with the same
    // numbers.
    ASSERT_EQ(menus.size(), kMenu.size());
    for (std::size_t m = 0; m < kMenu.size(); ++m) {
        SCOPED_TRACE(kMenu[m].title.toStdString());
        EXPECT_EQ(menus[m]->title(), kMenu[m].title);
        const QList<QAction*> items = menus[m]->actions();
        ASSERT_EQ(static_cast<std::size_t>(items.size()), kMenu[m].items.size());
        for (std::size_t i = 0; i < kMenu[m].items.size(); ++i) {
            const ItemCase& expected = kMenu[m].items[i];
            SCOPED_TRACE(expected.text.toStdString());
            EXPECT_EQ(items[i]->isSeparator(), expected.text.isEmpty());
            if (expected.text.isEmpty())
                continue;
            EXPECT_EQ(items[i]->text(), expected.text);
            EXPECT_EQ(items[i]->statusTip(), expected.statusTip);
            // Qt makes up a tool tip from the item's text when none is set, so an item without its
            // own has nothing fixed to compare.
            if (!expected.toolTip.isEmpty()) {
                EXPECT_EQ(items[i]->toolTip(), expected.toolTip);
            }
        }
    }
}

TEST_F(MainFrameTest, EachAcceleratorIsBoundToItsCommand) {
    ASSERT_TRUE(StartUp({CategoryButton::kCancel}));
    const std::vector<std::pair<int, QList<QKeySequence>>> cases = {
        {kNewLookupCommand, {QKeySequence("Ctrl+N")}},
        {kResumeLookupCommand, {QKeySequence("Ctrl+R")}},
        {kQuantityCommand, {QKeySequence("Ctrl+Q")}},
        {kPrintCommand, {QKeySequence("Ctrl+P")}},
        // The clipboard keys are bound, and no window of the program acts on them.
        {kCopyCommand, {QKeySequence("Ctrl+C"), QKeySequence("Ctrl+Ins")}},
        {kPasteCommand, {QKeySequence("Ctrl+V"), QKeySequence("Shift+Ins")}},
        {kCutCommand, {QKeySequence("Ctrl+X"), QKeySequence("Shift+Del")}},
    };
    for (const auto& [command, keys] : cases) {
        SCOPED_TRACE(command);
        ASSERT_NE(Frame().Action(command), nullptr);
        // The whole list is compared in order, so a second key such as Ctrl+Ins must follow the
        // first and no extra key may be bound.
        EXPECT_EQ(Frame().Action(command)->shortcuts(), keys);
    }
}

TEST_F(MainFrameTest, KeysAndMenuItemsReachTheDocument) {
    // Light Trucks leads straight to its single listing, so one answer is enough and the resume
    // below has a lookup to go back to.
    ASSERT_TRUE(StartUp({CategoryButton::kLightTrucks}));
    // Ctrl+R resumes, at the makes dialog; the clipboard keys open nothing.
    Answer({SelectionAnswer{SelectionResult::kCancel, -1}});
    // Ctrl+C goes first, while the one answer is still unused: a dialog opened by it would show up
    // in the count below.
    QTest::keyClick(&Frame(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&Frame(), Qt::Key_R, Qt::ControlModifier);
    // Counts from the last Answer call, so the category dialog of start-up is not included.
    EXPECT_EQ(dialogs_.ShownDialogs().size(), 1u);
    EXPECT_FALSE(dialogs_.HasUnusedAnswers());

    // Edit > Discount stores what the dialog answers.
    Answer({DiscountAnswer{true, "25"}});
    Frame().Action(kDiscountCommand)->trigger();
    // StartUp stored a discount of 10, so 25 can only come from this dialog.
    EXPECT_EQ(Document().Settings().discount, 25);
}

TEST_F(MainFrameTest, TheToolbarHoldsItsButtonsWithPicturesAndTips) {
    ASSERT_TRUE(StartUp({CategoryButton::kCancel}));
    EXPECT_EQ(ToolbarCommands(Frame()),
              (std::vector<int>{kNewLookupCommand, kResumeLookupCommand, 0, kQuantityCommand, 0,
                                kZoomInCommand, kZoomOutCommand, 0, kPrintCommand}));
    // The pictures are wide, not square, and each icon below is asked for at this same size.
    EXPECT_EQ(Frame().ToolBar().iconSize(), QSize(46, 15));
    for (QAction* action : Frame().ToolBar().actions()) {
        if (action->isSeparator())
            continue;
        EXPECT_FALSE(action->icon().pixmap(QSize(46, 15)).isNull())
            << action->toolTip().toStdString();
    }
    EXPECT_EQ(Frame().Action(kQuantityCommand)->toolTip(), "Adjust part quantity");
}

TEST_F(MainFrameTest, QuantityIsEnabledOnlyWhileAListingIsShown) {
    // The start page.
    ASSERT_TRUE(StartUp({CategoryButton::kCancel}));
    EXPECT_FALSE(IsEnabled(Frame(), kQuantityCommand));
    // A listing, through the toolbar's New Lookup button.
    Answer({CategoryButton::kLightTrucks});
    // Clicks the button widget itself, so the path from toolbar to action to document is covered,
    // not just the command.
    QTest::mouseClick(Frame().ToolBar().widgetForAction(Frame().Action(kNewLookupCommand)),
                      Qt::LeftButton);
    // A listing has a presentation while the start page and a numerical listing have none, and
    // Quantity follows that.
    ASSERT_NE(Document().Presentation(), nullptr);
    EXPECT_TRUE(IsEnabled(Frame(), kQuantityCommand));
    // The button must follow its action, or the toolbar and the menu would disagree.
    EXPECT_TRUE(Frame().ToolBar().widgetForAction(Frame().Action(kQuantityCommand))->isEnabled());
    // A numerical listing replaces it.
    Answer({CategoryButton::kNumericalListing, PartNumberAnswer{PartNumberAction::kOk, "1234"}});
    Frame().RunCommand(kNewLookupCommand);
    EXPECT_EQ(Document().Presentation(), nullptr);
    EXPECT_FALSE(IsEnabled(Frame(), kQuantityCommand));
}

TEST_F(MainFrameTest, ZoomCommandsStopAtTheHighestAndLowestLevels) {
    ASSERT_TRUE(StartUp({CategoryButton::kLightTrucks}));
    CHTARQView& view = Frame().View();
    // The loop keeps its own count next to the view's, so the check after it shows that every
    // command moved the view by exactly one level: from 0, four commands reach 4.
    for (int level = view.ZoomLevel(); level < 4; ++level) {
        EXPECT_TRUE(IsEnabled(Frame(), kZoomInCommand)) << level;
        Frame().RunCommand(kZoomInCommand);
    }
    EXPECT_EQ(view.ZoomLevel(), 4);
    EXPECT_FALSE(IsEnabled(Frame(), kZoomInCommand));
    EXPECT_TRUE(IsEnabled(Frame(), kZoomOutCommand));

    // From 4 down to -1 takes five steps, and zooming out must be enabled before each of them.
    while (view.ZoomLevel() > -1) {
        EXPECT_TRUE(IsEnabled(Frame(), kZoomOutCommand)) << view.ZoomLevel();
        Frame().RunCommand(kZoomOutCommand);
    }
    EXPECT_FALSE(IsEnabled(Frame(), kZoomOutCommand));
    EXPECT_TRUE(IsEnabled(Frame(), kZoomInCommand));
    // The view zoomed by other means updates the commands too.
    view.ZoomIn();
    // The direct call went from -1 to 0 without passing through RunCommand, so the frame has to
    // learn of the change from the view.
    EXPECT_TRUE(IsEnabled(Frame(), kZoomOutCommand));
}

TEST_F(MainFrameTest, HidingAndShowingTheBarsKeepsTheirButtonsAndIndicators) {
    ASSERT_TRUE(StartUp({CategoryButton::kCancel}));
    // Taken before the bars are toggled, to compare with the buttons afterwards.
    const std::vector<int> buttons = ToolbarCommands(Frame());
    QStatusBar& statusBar = *Frame().statusBar();
    for (const int command : {kToggleToolbarCommand, kToggleStatusBarCommand}) {
        QAction& toggle = *Frame().Action(command);
        EXPECT_TRUE(toggle.isCheckable());
        EXPECT_TRUE(toggle.isChecked());
        // Triggering twice hides the bar and shows it again, so both bars end as they began and
        // the visibility checks below hold.
        toggle.trigger();
        EXPECT_FALSE(toggle.isChecked());
        toggle.trigger();
        EXPECT_TRUE(toggle.isChecked());
    }
    EXPECT_TRUE(Frame().ToolBar().isVisible());
    EXPECT_TRUE(statusBar.isVisible());
    EXPECT_EQ(ToolbarCommands(Frame()), buttons);

    // The message pane first, then the three indicators.
    const QList<QLabel*> panes = statusBar.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    QStringList texts;
    for (const QLabel* pane : panes)
        texts.push_back(pane->text());
    EXPECT_EQ(texts, (QStringList{"Ready", "CAP", "NUM", "SCRL"}));
    for (const int id : {kCapsLockString, kNumLockString, kScrollLockString})
        EXPECT_TRUE(Frame().Indicator(id)->isVisible()) << id;
}

TEST_F(MainFrameTest, AHiddenToolbarIsShownUncheckedWhenTheMenuOpens) {
    ASSERT_TRUE(StartUp({CategoryButton::kCancel}));
    // Hidden some other way than the menu item, say from the toolbar's own context menu.
    Frame().ToolBar().hide();
    QMenu* view = Menus(Frame())[2];
    // Emitting the signal stands in for opening the menu, with no popup to close again. The frame
    // brings the check marks up to date at this moment, so the item shows the bar's real state.
    emit view->aboutToShow();
    EXPECT_FALSE(Frame().Action(kToggleToolbarCommand)->isChecked());
}

TEST_F(MainFrameTest, TheIndicatorsFollowTheLockKeys) {
    ASSERT_TRUE(StartUp({CategoryButton::kCancel}));
    QLabel* caps = Frame().Indicator(kCapsLockString);
    // An indicator shows its key's state by being enabled or greyed; its text stays the same and
    // it stays visible.
    EXPECT_FALSE(caps->isEnabled());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_CapsLock, Qt::NoModifier);
    // The native window gets the press, since the lock states are learnt at that level and not
    // from the widgets.
    QCoreApplication::sendEvent(Frame().windowHandle(), &press);
    EXPECT_TRUE(caps->isEnabled());
    EXPECT_FALSE(Frame().Indicator(kNumLockString)->isEnabled());
}

TEST_F(MainFrameTest, TheCaptionShowsTheDocumentTitleOnceTheCatalogueIsOpen) {
    ASSERT_TRUE(StartUp({CategoryButton::kCancel}));
    // The document's title comes first, then the program's name after the dash.
    EXPECT_EQ(Frame().windowTitle(), "Ver 1.3 - Halvern TARQ");
    EXPECT_TRUE(Frame().isVisible());
}

TEST_F(MainFrameTest, BeforeTheCatalogueTheCaptionIsTheProgramsName) {
    // Creates the document and frame without StartUp, so no catalogue is written or opened and the
    // document has no title to show yet.
    ASSERT_TRUE(shell_.CreateDocument());
    EXPECT_EQ(Frame().windowTitle(), "Halvern TARQ");
}

TEST_F(MainFrameTest, ClosingWritesTheChangedRatesOnce) {
    ASSERT_TRUE(StartUp({CategoryButton::kCancel}));
    Answer({DiscountAnswer{true, "25"}});
    Frame().RunCommand(kDiscountCommand);
    // Changing the discount writes nothing by itself; the write waits for Close. The value StartUp
    // put in the store is not counted as a write either.
    EXPECT_TRUE(store_.Writes().empty());
    shell_.Close();
    // The second Close must neither write again nor fail, and TearDown makes yet another call.
    shell_.Close();
    // Only the discount appears: the rates left unchanged are not written.
    EXPECT_EQ(store_.Writes(),
              (std::vector<MemorySettingsStore::Write>{{"rates", "discount", 25}}));
    // The frame is gone after Close, so Frame() must not be used from here on.
    EXPECT_EQ(shell_.Frame(), nullptr);
}

} // namespace
} // namespace tarq
