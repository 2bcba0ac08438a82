#pragma once

// The main window: the menu, accelerators and toolbar built from the frame's resource tables,
// the status bar with its message pane and the lock-key indicators, and the view in the
// middle. Each command goes to its handler (the document, the view, printing, help or the
// About box); the enabled and checked states are brought up to date whenever they may have
// changed: before a menu opens, after every command, on a zoom change and on every document
// update.

#include "app/document_observer.h"
#include "app/qt/frame_tables.h"

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <string>

class QAction;
class QLabel;
class QToolBar;

namespace tarq {

class CHTARQDoc;
class CHTARQView;
class DocumentPrinting;
class LockKeyWatcher;

class CMainFrame : public QMainWindow, public DocumentObserver {
    Q_OBJECT
public:
    // The frame over `document` with its view, or null (with `error`) when the frame's tables
    // cannot be read. `aboutDatesText` gives the About box its dates when it opens.
    static std::unique_ptr<CMainFrame>
    Create(CHTARQDoc& document, std::function<std::string()> aboutDatesText, QString& error);
    ~CMainFrame() override;

    CHTARQView& View() const { return *view_; }
    QToolBar& ToolBar() const { return *toolBar_; }
    // The action of a command of the menu, the toolbar or the accelerators; null for others.
    QAction* Action(int command) const;
    // The lock-key indicator showing string `id` (59137 to 59139).
    QLabel* Indicator(int id) const;

    // Shows `title` before the application's title in the caption, as "Ver 1.3 - Halvern TARQ";
    // an empty title leaves the application's title alone.
    void SetDocumentTitle(const std::string& title);
    // Runs a command as the menu would; commands no one handles do nothing.
    void RunCommand(int command);
    void UpdateCommandStates();

    void OnDocumentUpdate(const DocumentUpdate& update) override;

private:
    struct Route {
        std::function<void()> run;
        std::function<bool()> enabled; // empty: always enabled
        std::function<bool()> checked; // empty: not a checked item
    };

    CMainFrame(CHTARQDoc& document, std::function<std::string()> aboutDatesText,
               FrameTables tables);
    std::map<int, Route> Routes();
    DocumentPrinting& Printing();
    QAction* ActionFor(int command);
    void CreateMenus();
    void CreateToolBar();
    void BindAccelerators();
    void CreateStatusBar();
    void UpdateIndicators();

    CHTARQDoc& document_;
    std::function<std::string()> aboutDatesText_;
    FrameTables tables_;
    CHTARQView* view_;
    std::unique_ptr<DocumentPrinting> printing_; // null until printing is first asked for
    std::map<int, Route> routes_;
    std::map<int, QAction*> actions_;
    QToolBar* toolBar_ = nullptr;
    std::map<int, QLabel*> indicators_;
    LockKeyWatcher* lockKeys_;
};

} // namespace tarq
