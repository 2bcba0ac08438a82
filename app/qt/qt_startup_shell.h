#pragma once

// The window framework's side of start-up: it creates the document with the main frame and
// its view, shows the window maximised, gives the document its title (shown in the caption at
// once) and starts the document again once the catalogue is open. It owns the three for the
// run and ends them when the application quits.

#include "app/data_file.h"
#include "app/htarq_doc.h"
#include "app/startup.h"

#include <functional>
#include <memory>

class QWidget;

namespace tarq {

class CMainFrame;

class QtStartupShell : public StartupShell {
public:
    // `showDialogsOver` is told of the main frame once it exists (null again at Close), so
    // the dialogs can be shown over it.
    QtStartupShell(DataFile& file, CHTARQDoc::Services services,
                   std::function<void(QWidget*)> showDialogsOver);
    ~QtStartupShell() override;
    QtStartupShell(const QtStartupShell&) = delete;
    QtStartupShell& operator=(const QtStartupShell&) = delete;

    bool CreateDocument() override;
    void ShowMainWindow() override;
    DataFileTarget& Document() override { return titledDocument_; }
    bool StartDocumentAgain() override;

    // Ends the frame, its view and the document, which writes back the rates that changed.
    // Run when the application quits, since leaving the desktop may end the process without
    // its destructors; later calls do nothing.
    void Close();

    // Null before CreateDocument and after Close.
    CMainFrame* Frame() const { return frame_.get(); }
    CHTARQDoc* Doc() const { return document_.get(); }

private:
    // Passes the title and the lookup session on to the document; the title goes to the
    // caption too, as the framework shows a document's title as soon as it is set.
    class TitledDocument : public DataFileTarget {
    public:
        explicit TitledDocument(QtStartupShell& shell) : shell_(shell) {}
        void SetTitle(const std::string& title) override;
        void SetLookupSession(std::unique_ptr<HTARQlookup> session) override;

    private:
        QtStartupShell& shell_;
    };

    std::string AboutDatesText() const;

    DataFile& file_;
    CHTARQDoc::Services services_;
    std::function<void(QWidget*)> showDialogsOver_;
    TitledDocument titledDocument_{*this};
    std::unique_ptr<CHTARQDoc> document_;
    std::unique_ptr<CMainFrame> frame_;
};

} // namespace tarq
