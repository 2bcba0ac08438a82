// A toolbar drawn with the panel style looks exactly as with the application's style, along
// the top of a wide window and down its side.

#include "app/qt/toolbar_panel_style.h"
#include "tests/platform/widgets/qt_widgets_fixture.h"

#include <QImage>
#include <QMainWindow>
#include <QToolBar>

namespace tarq {
namespace {

class ToolBarPanelStyleTest : public QtWidgetsTest {};

// The toolbar of a window in `area`, grabbed with the application's style and with the panel
// style.
std::pair<QImage, QImage> GrabBothWays(Qt::ToolBarArea area) {
    QMainWindow window;
    auto* toolBar = new QToolBar(&window);
    toolBar->addAction("New");
    toolBar->addSeparator();
    toolBar->addAction("Print");
    window.addToolBar(area, toolBar);
    window.resize(1280, 600);
    window.show();
    QApplication::processEvents();
    const QImage plain = toolBar->grab().toImage();
    ToolBarPanelStyle style;
    toolBar->setStyle(&style);
    const QImage panel = toolBar->grab().toImage();
    toolBar->setStyle(nullptr);
    return {plain, panel};
}

TEST_F(ToolBarPanelStyleTest, DrawsTheToolbarAsTheApplicationsStyleDoes) {
    for (Qt::ToolBarArea area : {Qt::TopToolBarArea, Qt::LeftToolBarArea}) {
        const auto [plain, panel] = GrabBothWays(area);
        EXPECT_FALSE(plain.isNull()) << area;
        EXPECT_EQ(panel.size(), plain.size()) << area;
        EXPECT_EQ(panel, plain) << area;
    }
}

} // namespace
} // namespace tarq
