#pragma once

// How page images are written as PNG: zlib at its fastest level. A page is mostly white with
// thin text, so the fastest level costs little size, while the default level spends several
// times as long compressing as drawing the page took. PNG stays lossless at every level.

#include <QIODevice>
#include <QImage>

namespace tarq {

// Writes `image` as PNG to `device` (open for writing, or openable); false on failure.
bool WritePagePng(const QImage& image, QIODevice& device);

} // namespace tarq
