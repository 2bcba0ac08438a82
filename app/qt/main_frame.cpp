/*
 * Builds the main window from the frame tables and ties each command number to a handler. Menus,
 * toolbar and accelerators all obtain their actions from ActionFor, so one command has one QAction
 * however it is reached. A triggered action goes through RunCommand to its entry in routes_, after
 * which UpdateCommandStates asks the same entries which actions are enabled or checked. Lock-key
 * changes take a separate path, from the watcher to the status bar labels.
 */
#include "app/qt/main_frame.h"

#include "app/htarq_doc.h"
#include "app/qt/about_box.h"
#include "app/qt/document_printing.h"
#include "app/qt/frame_commands.h"
#include "app/qt/help_viewer.h"
#include "app/qt/htarq_view.h"
#include "app/qt/lock_key_watcher.h"
#include "app/qt/rendered_icon.h"
#include "app/qt/toolbar_panel_style.h"
#include "platform/qt/qt_windows1252.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

namespace tarq {
namespace {

// The guide's page for the main window, where the listing is read, opened by F1.
constexpr const char* kMainWindowHelpTopic = "listing";

// Pairs a string number with its lock. The number gives the label its text and is also its key in
// indicators_.
struct IndicatorKey {
    int string;
    LockKey key;
};
constexpr IndicatorKey kIndicators[] = {
    {kCapsLockString, LockKey::kCaps},
    {kNumLockString, LockKey::kNum},
    {kScrollLockString, LockKey::kScroll},
};

} // namespace

std::unique_ptr<CMainFrame> CMainFrame::Create(CHTARQDoc& document,
                                               std::function<std::string()> aboutDatesText,
                                               QString& error) {
    // The tables are read before any window exists, so a failure leaves nothing to undo and the
    // constructor can count on having them.
    std::optional<FrameTables> tables = ReadFrameTables(error);
    if (!tables)
        return nullptr;
    // The constructor is private, which std::make_unique could not call.
    return std::unique_ptr<CMainFrame>(
        new CMainFrame(document, std::move(aboutDatesText), std::move(*tables)));
}

CMainFrame::CMainFrame(CHTARQDoc& document, std::function<std::string()> aboutDatesText,
                       FrameTables tables)
    : document_(document), aboutDatesText_(std::move(aboutDatesText)), tables_(std::move(tables)),
      view_(new CHTARQView(document, this)), lockKeys_(new LockKeyWatcher(this)) {
    // The handlers look up view_ and toolBar_ through this when they run, so the routes can be
    // made before the toolbar exists. The update calls at the end of the constructor need the
    // routes, actions, toolbar and labels in place.
    routes_ = Routes();
    setCentralWidget(view_);
    CreateMenus();
    CreateToolBar();
    BindAccelerators();
    CreateStatusBar();
    InstallHelpKey(*this, kMainWindowHelpTopic);
    setWindowTitle(tables_.String(kApplicationTitleString));
    connect(view_, &CHTARQView::zoomChanged, this, [this] { UpdateCommandStates(); });
    connect(lockKeys_, &LockKeyWatcher::lockKeysChanged, this, [this] { UpdateIndicators(); });
    // Registered only once the window is built, so that an update finds every action ready.
    document_.AddObserver(*this);
    UpdateCommandStates();
    UpdateIndicators();
}

CMainFrame::~CMainFrame() {
    // The document is held by reference and must still exist here; it must not go on notifying a
    // destroyed frame.
    document_.RemoveObserver(*this);
}

// Each entry lists run, enabled and checked in that order. An empty enabled means always enabled,
// and an empty checked leaves the check mark alone.
std::map<int, CMainFrame::Route> CMainFrame::Routes() {
    return {
        {kNewLookupCommand, {[this] { document_.Lookup(false); }, {}, {}}},
        {kResumeLookupCommand, {[this] { document_.Lookup(true); }, {}, {}}},
        {kPrintCommand, {[this] { Printing().Print(); }, {}, {}}},
        {kPrintPreviewCommand, {[this] { Printing().PrintPreview(); }, {}, {}}},
        {kPrintSetupCommand, {[this] { Printing().PrintSetup(); }, {}, {}}},
        {kExitCommand, {[this] { close(); }, {}, {}}},
        {kDiscountCommand, {[this] { document_.Discount(); }, {}, {}}},
        {kLabourCommand, {[this] { document_.Labour(); }, {}, {}}},
        {kQuantityCommand,
         {[this] { document_.Quantity(); }, [this] { return document_.CanEditQuantity(); }, {}}},
        {kUserInfoCommand, {[this] { document_.EditUserInfo(UserInfoMode::kCommand); }, {}, {}}},
        {kIntroductionCommand, {[this] { document_.RunIntroduction(); }, {}, {}}},
        {kZoomInCommand, {[this] { view_->ZoomIn(); }, [this] { return view_->CanZoomIn(); }, {}}},
        {kZoomOutCommand,
         {[this] { view_->ZoomOut(); }, [this] { return view_->CanZoomOut(); }, {}}},
        {kToggleToolbarCommand,
         {[this] { toolBar_->setHidden(!toolBar_->isHidden()); },
          {},
          [this] { return !toolBar_->isHidden(); }}},
        {kToggleStatusBarCommand,
         {[this] { statusBar()->setHidden(!statusBar()->isHidden()); },
          {},
          [this] { return !statusBar()->isHidden(); }}},
        {kHelpTopicsCommand, {[this] { ShowHelp(this); }, {}, {}}},
        {kAboutCommand, {[this] { ShowAboutBox(this, aboutDatesText_()); }, {}, {}}},
    };
}

// Made when printing is first asked for: its printer is looked up in the print system, which
// start-up need not wait for. It is kept from then on, with the choices made in its dialogs.
DocumentPrinting& CMainFrame::Printing() {
    if (!printing_)
        printing_ = std::make_unique<DocumentPrinting>(document_, this);
    return *printing_;
}

QAction* CMainFrame::Action(int command) const {
    // A find, unlike the map's [], does not add a null entry for an unknown command, which
    // UpdateCommandStates would then meet in its loop.
    const auto found = actions_.find(command);
    return found != actions_.end() ? found->second : nullptr;
}

QLabel* CMainFrame::Indicator(int id) const {
    const auto found = indicators_.find(id);
    return found != indicators_.end() ? found->second : nullptr;
}

// One action per command, shared by its menu item, toolbar button and keys. It belongs to the
// frame itself, so its keys work while the toolbar or the menu item is not to be seen.
QAction* CMainFrame::ActionFor(int command) {
    // A later caller gets the action made by the first, so the menu's text, the toolbar's icon and
    // the shortcuts all end up on one object.
    if (QAction* existing = Action(command))
        return existing;
    auto* action = new QAction(this);
    const CommandPrompt prompt = tables_.Prompt(command);
    action->setStatusTip(prompt.statusTip);
    if (!prompt.toolTip.isEmpty())
        action->setToolTip(prompt.toolTip);
    // triggered is emitted on activation but not by setChecked, so refreshing a check mark does
    // not run its command again.
    connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    addAction(action);
    // The frame owns the action as its parent; the map only finds it.
    actions_[command] = action;
    return action;
}

void CMainFrame::CreateMenus() {
    for (const MenuPopup& popup : tables_.menu) {
        QMenu* menu = menuBar()->addMenu(popup.text);
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommandStates(); });
        for (const MenuItem& item : popup.items) {
            // Command 0 marks a separator and gets no action.
            if (item.command == 0) {
                menu->addSeparator();
                continue;
            }
            QAction* action = ActionFor(item.command);
            // The text keeps its key after a tab; the menu shows that part as the shortcut.
            action->setText(item.text);
            action->setCheckable(item.checkable);
            menu->addAction(action);
        }
    }
}

void CMainFrame::CreateToolBar() {
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName("toolbar128");
    // setStyle does not take ownership, so the toolbar is made the style's parent and deletes it.
    auto* style = new ToolBarPanelStyle();
    style->setParent(toolBar_);
    toolBar_->setStyle(style);
    toolBar_->setIconSize(tables_.toolbar.buttonSize);
    toolBar_->setAllowedAreas(Qt::AllToolBarAreas);
    for (const ToolbarButton& button : tables_.toolbar.buttons) {
        if (button.command == 0) {
            toolBar_->addSeparator();
            continue;
        }
        QAction* action = ActionFor(button.command);
        // The icon is rendered for the pixel ratio of the frame's screen at this moment.
        action->setIcon(IconRenderedAt(":/" + button.icon, tables_.toolbar.buttonSize,
                                       screen()->devicePixelRatio()));
        // As in the menu's classic look, the pictures stay on the toolbar.
        action->setIconVisibleInMenu(false);
        toolBar_->addAction(action);
    }
    addToolBar(Qt::TopToolBarArea, toolBar_);
}

void CMainFrame::BindAccelerators() {
    // setShortcuts replaces an action's whole list, so keys are gathered per command first. Two
    // accelerators for one command become one list of two, where setting them singly would keep
    // just the last.
    std::map<int, QList<QKeySequence>> keys;
    for (const Accelerator& accelerator : tables_.accelerators)
        keys[accelerator.command].push_back(accelerator.key);
    // A command found in neither menu nor toolbar gets its action here, so its keys work all the
    // same.
    for (const auto& [command, sequences] : keys)
        ActionFor(command)->setShortcuts(sequences);
}

void CMainFrame::CreateStatusBar() {
    // The message pane holds the idle text; a command's prompt covers it while the pointer is
    // on the command and uncovers it again after.
    statusBar()->addWidget(new QLabel(tables_.String(kIdleStatusString)), 1);
    for (const IndicatorKey& indicator : kIndicators) {
        auto* label = new QLabel(tables_.String(indicator.string));
        label->setAlignment(Qt::AlignCenter);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Leaves one average character of room beyond the text: a hint of 40 pixels and a
        // character of 7 give at least 47.
        label->setMinimumWidth(label->sizeHint().width() + label->fontMetrics().averageCharWidth());
        // Permanent widgets are not covered by temporary messages, so the indicators stay in view
        // while a prompt shows.
        statusBar()->addPermanentWidget(label);
        indicators_[indicator.string] = label;
    }
}

// Needs the labels from CreateStatusBar; before that, the map lookup would yield null pointers.
void CMainFrame::UpdateIndicators() {
    // A lock that is off, or not known to be on, shows its text greyed.
    for (const IndicatorKey& indicator : kIndicators)
        indicators_[indicator.string]->setEnabled(lockKeys_->IsOn(indicator.key));
}

void CMainFrame::SetDocumentTitle(const std::string& title) {
    const QString application = tables_.String(kApplicationTitleString);
    setWindowTitle(title.empty() ? application : Windows1252ToQString(title) + " - " + application);
}

void CMainFrame::RunCommand(int command) {
    const auto route = routes_.find(command);
    if (route != routes_.end())
        route->second.run();
    // A checkable action flips its own mark when clicked. Refreshing after the handler sets the
    // mark from the real state instead.
    UpdateCommandStates();
}

void CMainFrame::UpdateCommandStates() {
    for (const auto& [command, action] : actions_) {
        const auto route = routes_.find(command);
        // An action without a route keeps whatever state it has.
        if (route == routes_.end())
            continue;
        action->setEnabled(!route->second.enabled || route->second.enabled());
        // The toggles' checks use isHidden because isVisible is also false while the frame itself
        // is not shown, as during construction, and would clear both marks.
        if (route->second.checked)
            action->setChecked(route->second.checked());
    }
}

// The kind of update is ignored; every routed action is simply worked out afresh.
void CMainFrame::OnDocumentUpdate(const DocumentUpdate&) {
    UpdateCommandStates();
}

} // namespace tarq
