/*
 * Builds a window around a text browser and wires the toolbar and the keyboard to it. Open, the
 * Contents button and links inside the pages all change the browser's source, and the browser's
 * signals then update the title and the Back and Forward buttons.
 */
#include "app/qt/help_window.h"

#include <QAction>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace tarq {
namespace {

QString ToQString(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

} // namespace

HelpWindow::HelpWindow(QWidget* owner, const std::filesystem::path& guideFolder)
    : QWidget(owner, Qt::Window), browser_(new QTextBrowser(this)) {
    // Closing destroys the window, so a pointer kept to it must notice that, as a QPointer does.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("helpWindow"));
    resize(760, 640);

    browser_->setObjectName(QStringLiteral("helpBrowser"));
    browser_->setSearchPaths({ToQString(guideFolder)});
    // Connected before any page is opened, so the first page sets the title too. A page titled
    // "Printing" gives "Printing - Halvern TARQ Help".
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString page = browser_->documentTitle();
        setWindowTitle(page.isEmpty() ? QStringLiteral("Halvern TARQ Help")
                                      : page + QStringLiteral(" - Halvern TARQ Help"));
    });

    auto* toolBar = new QToolBar(this);
    QAction* back = toolBar->addAction(tr("&Back"), browser_, &QTextBrowser::backward);
    back->setShortcut(QKeySequence::Back);
    // There is no history yet; backwardAvailable switches the button from here on.
    back->setEnabled(false);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    QAction* forward = toolBar->addAction(tr("&Forward"), browser_, &QTextBrowser::forward);
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    const QUrl contents = QUrl::fromLocalFile(ToQString(guideFolder / "index.html"));
    // Going through setSource puts the contents page in the history, so Back returns to the page
    // left.
    toolBar->addAction(tr("&Contents"), this, [this, contents] { browser_->setSource(contents); });

    // The guide is a window of its own, often opened over a dialog: the keyboard closes it as
    // it closes a dialog, so the user need not reach for the window frame.
    auto* close = new QAction(tr("Close"), this);
    close->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::Key_Escape)});
    close->setShortcutContext(Qt::WindowShortcut);
    connect(close, &QAction::triggered, this, &QWidget::close);
    // A shortcut works once its action belongs to a widget; added to the window and not to the
    // toolbar, it gets no button.
    addAction(close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(browser_);
}

void HelpWindow::Open(const std::filesystem::path& page) {
    browser_->setSource(QUrl::fromLocalFile(ToQString(page)));
}

} // namespace tarq
