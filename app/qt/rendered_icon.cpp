/*
 * Turns an SVG file into an icon holding a single bitmap drawn at device resolution.
 */
#include "app/qt/rendered_icon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace tarq {

QIcon IconRenderedAt(const QString& path, QSize size, qreal devicePixelRatio) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return QIcon();
    // A 24 by 24 image with `size` 32 by 16 at ratio 2 is fitted into 64 by 32 and drawn at 32 by
    // 32.
    QSize drawn = renderer.defaultSize();
    if (!drawn.isEmpty())
        drawn.scale(size * devicePixelRatio, Qt::KeepAspectRatio);
    if (drawn.isEmpty())
        return QIcon();
    QImage image(drawn, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return QIcon(pixmap);
}

} // namespace tarq
