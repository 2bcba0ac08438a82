#pragma once

// Icons drawn once from their SVG images. An icon made from an SVG file by Qt parses the file
// when it is made and again when it is first drawn; the toolbar's icons are drawn as the main
// window first shows, so each is parsed and drawn here once, at the size it is shown.

#include <QIcon>
#include <QSize>
#include <QString>

namespace tarq {

// The SVG image at `path` drawn as Qt draws an SVG icon of `size` (the image's own
// proportions kept) on a screen of `devicePixelRatio`; other sizes and the disabled look are
// made from that picture. Null when the image cannot be read.
QIcon IconRenderedAt(const QString& path, QSize size, qreal devicePixelRatio);

} // namespace tarq
