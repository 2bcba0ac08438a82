#include "platform/qt/qt_png_encoding.h"

#include <QImageWriter>

namespace tarq {
namespace {

// Qt maps a PNG quality q to the zlib level (100 - q) * 9 / 91; 85 gives level 1, the fastest
// that still compresses.
constexpr int kFastestCompressionQuality = 85;

} // namespace

bool WritePagePng(const QImage& image, QIODevice& device) {
    QImageWriter writer(&device, "png");
    writer.setQuality(kFastestCompressionQuality);
    return writer.write(image);
}

} // namespace tarq
