// Icons drawn once from their SVG images look exactly as Qt's own SVG icons of the same image:
// every toolbar picture (and the program's square icon in a wide box) at its size on screens
// of one and two device pixels per pixel, enabled and disabled.

#include "app/qt/rendered_icon.h"
#include "tests/platform/widgets/qt_widgets_fixture.h"

#include <QImage>
#include <QPixmap>

namespace tarq {
namespace {

struct IconCase {
    const char* path;
    QSize size;
};

class RenderedIconTest : public QtWidgetsTest {};

TEST_F(RenderedIconTest, LooksAsQtsOwnSvgIconAtEachScaleAndMode) {
    const IconCase icons[] = {
        {":/icons/new_lookup.svg", {46, 15}}, {":/icons/resume_lookup.svg", {46, 15}},
        {":/icons/quantity.svg", {46, 15}},   {":/icons/zoom_in.svg", {46, 15}},
        {":/icons/zoom_out.svg", {46, 15}},   {":/icons/print.svg", {46, 15}},
        {":/icons/htarq.svg", {46, 15}},
    };
    for (const IconCase& icon : icons) {
        for (qreal scale : {1.0, 2.0}) {
            const QIcon rendered = IconRenderedAt(icon.path, icon.size, scale);
            const QIcon svg(icon.path);
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
                const QImage expected = svg.pixmap(icon.size, scale, mode).toImage();
                const QImage actual = rendered.pixmap(icon.size, scale, mode).toImage();
                EXPECT_FALSE(expected.isNull()) << icon.path;
                EXPECT_EQ(actual.size(), expected.size()) << icon.path << " at " << scale;
                EXPECT_EQ(actual.convertToFormat(QImage::Format_ARGB32),
                          expected.convertToFormat(QImage::Format_ARGB32))
                    << icon.path << " at " << scale << ", mode " << mode;
            }
        }
    }
}

TEST_F(RenderedIconTest, AnImageThatCannotBeReadGivesANullIcon) {
    EXPECT_TRUE(IconRenderedAt(":/icons/missing.svg", {46, 15}, 1).isNull());
    EXPECT_TRUE(IconRenderedAt(":/frame/toolbar.json", {46, 15}, 1).isNull());
}

} // namespace
} // namespace tarq
