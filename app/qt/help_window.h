#pragma once

// The window that shows the user guide: a text browser over the guide's HTML pages, with
// back, forward and contents buttons. The pages are read from the guide's folder only, never
// from the network.

#include <QWidget>
#include <filesystem>

class QTextBrowser;

namespace tarq {

class HelpWindow : public QWidget {
    // Gives the class its own meta-object, so a search for a HelpWindow among a window's
    // children finds only help windows, not any widget.
    Q_OBJECT
public:
    // A window of its own that belongs to `owner` (may be null) and is deleted when closed.
    HelpWindow(QWidget* owner, const std::filesystem::path& guideFolder);

    // Shows `page`, a file of the guide's folder.
    void Open(const std::filesystem::path& page);

private:
    QTextBrowser* browser_;
};

} // namespace tarq
