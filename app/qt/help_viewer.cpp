#include "app/qt/help_viewer.h"

#include "app/qt/help_window.h"
#include "platform/data_directory.h"
#include "platform/qt/widgets/qt_ui_services.h"

#include <QKeySequence>
#include <QMessageBox>
#include <QPointer>
#include <QShortcut>
#include <filesystem>
#include <optional>
#include <system_error>

namespace tarq {
namespace {

// The guide window of `owner`, made when it has none. A window without an owner (help asked
// with no window open) is kept here, so it too is reused.
HelpWindow& GuideWindow(QWidget* owner, const std::filesystem::path& guideFolder) {
    static QPointer<HelpWindow> ownerless;
    HelpWindow* window = owner
                             ? owner->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly)
                             : ownerless.data();
    if (window)
        return *window;
    window = new HelpWindow(owner, guideFolder);
    if (!owner)
        ownerless = window;
    return *window;
}

// Tells the user that the guide cannot be shown because `missing` is not there.
void ReportMissingGuide(QWidget* owner, const QString& missing) {
    QMessageBox::warning(owner, QString::fromUtf8(kMessageCaption),
                         QStringLiteral("The user guide cannot be shown: %1 was not found. "
                                        "Reinstalling the program puts it back.")
                             .arg(missing));
}

} // namespace

void ShowHelp(QWidget* parent, const std::string& topic) {
    QWidget* owner = parent ? parent->window() : nullptr;
    const std::optional<std::filesystem::path> data = DataDirectory();
    if (!data) {
        ReportMissingGuide(owner, QStringLiteral("the program's data folder"));
        return;
    }
    const std::filesystem::path guideFolder = *data / "help";
    const std::filesystem::path page = guideFolder / ((topic.empty() ? "index" : topic) + ".html");
    std::error_code error;
    if (!std::filesystem::is_regular_file(page, error)) {
        ReportMissingGuide(owner, QString::fromStdString(page.string()));
        return;
    }
    HelpWindow& window = GuideWindow(owner, guideFolder);
    window.Open(page);
    window.show();
    window.raise();
    window.activateWindow();
}

void InstallHelpKey(QWidget& window, const std::string& topic) {
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, &window,
                     [&window, topic] { ShowHelp(&window, topic); });
}

} // namespace tarq
