#include "app/qt/qt_startup_shell.h"

#include "app/qt/htarq_view.h"
#include "app/qt/main_frame.h"

#include <QCoreApplication>
#include <QScreen>
#include <cstdio>

namespace tarq {

QtStartupShell::QtStartupShell(DataFile& file, CHTARQDoc::Services services,
                               std::function<void(QWidget*)> showDialogsOver)
    : file_(file), services_(services), showDialogsOver_(std::move(showDialogsOver)) {}

QtStartupShell::~QtStartupShell() {
    Close();
}

bool QtStartupShell::CreateDocument() {
    document_ = std::make_unique<CHTARQDoc>(file_, services_);
    QString error;
    frame_ = CMainFrame::Create(
        *document_, [this] { return AboutDatesText(); }, error);
    if (frame_ == nullptr) {
        std::fprintf(stderr, "htarq: %s\n", qPrintable(error));
        return false;
    }
    showDialogsOver_(frame_.get());
    if (!document_->OnNewDocument())
        return false;
    frame_->View().OnInitialUpdate();
    return true;
}

void QtStartupShell::ShowMainWindow() {
    // Maximising is the window manager's job; the size of the screen's free area is given
    // first, so the window fills the screen where no window manager runs (as under Xvfb).
    frame_->setGeometry(frame_->screen()->availableGeometry());
    frame_->showMaximized();
    // The window is drawn before the catalogue is opened and its messages shown.
    QCoreApplication::processEvents();
}

bool QtStartupShell::StartDocumentAgain() {
    return document_->OnNewDocument();
}

void QtStartupShell::Close() {
    showDialogsOver_(nullptr);
    frame_.reset();
    document_.reset();
}

// The About command is reachable only once start-up has loaded the catalogue.
std::string QtStartupShell::AboutDatesText() const {
    return DataFileLocator().AboutDatesText(*file_.catalog);
}

void QtStartupShell::TitledDocument::SetTitle(const std::string& title) {
    shell_.document_->SetTitle(title);
    shell_.frame_->SetDocumentTitle(title);
}

void QtStartupShell::TitledDocument::SetLookupSession(std::unique_ptr<HTARQlookup> session) {
    shell_.document_->SetLookupSession(std::move(session));
}

} // namespace tarq
