#include "app/qt/scaled_dialog.h"

#include "app/qt/dialog_template_builder.h"

#include <QGuiApplication>
#include <QScreen>

namespace tarq {
namespace {

constexpr int kSmallestPointSize = 6;
constexpr int kLargestPointSize = 255;

// The desktop's height without its panels, measured once: every dialog of the run fits the
// same limit even when a panel comes or goes.
int DesktopClientHeight() {
    static const int height = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry().height() : 0;
    }();
    return height;
}

} // namespace

int ScaledDialog::ChoosePointSize(const DialogTemplate& layout) const {
    int limit = DesktopClientHeight() * heightPercent_ / 100;
    if (maximumHeight_ > 0 && maximumHeight_ < limit)
        limit = maximumHeight_;

    int size = layout.pointSize;
    if (TemplatePixelSize(layout, size).height() > limit) {
        for (int smaller = size - 1; smaller >= kSmallestPointSize; --smaller) {
            size = smaller;
            if (TemplatePixelSize(layout, size).height() <= limit)
                break;
        }
    }
    if (TemplatePixelSize(layout, size).width() < minimumWidth_) {
        for (int larger = size + 1; larger <= kLargestPointSize; ++larger) {
            size = larger;
            if (TemplatePixelSize(layout, size).width() >= minimumWidth_)
                break;
        }
    }
    return size;
}

} // namespace tarq
