#include "platform/qt/qt_png_encoding.h"

#include <QByteArray>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace tarq {
namespace {

constexpr int kFastestDeflateLevel = 1;
// qCompress puts the uncompressed length, 4 bytes, before the zlib stream.
constexpr qsizetype kQCompressHeaderBytes = 4;
// Keeps every chunk well below the format's 2^31 - 1 byte limit.
constexpr qsizetype kMaxIdatBytes = qsizetype{1} << 20;

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";

enum class PngColour : uint8_t { Grey = 0, Rgb = 2, Rgba = 6 };
enum class RowFilter : uint8_t { None = 0, Up = 2 };

int BytesPerPixel(PngColour colour) {
    switch (colour) {
    case PngColour::Grey:
        return 1;
    case PngColour::Rgb:
        return 3;
    case PngColour::Rgba:
        return 4;
    }
    return 4;
}

constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

// The CRC-32 that closes every chunk, over its type and data.
uint32_t ChunkCrc(const char* bytes, qsizetype size) {
    static constexpr std::array<uint32_t, 256> kTable = MakeCrcTable();
    uint32_t c = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i)
        c = kTable[(c ^ static_cast<uint8_t>(bytes[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void AppendUint32(QByteArray& out, uint32_t value) {
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

void AppendChunk(QByteArray& out, const char (&type)[5], const char* data, qsizetype size) {
    AppendUint32(out, static_cast<uint32_t>(size));
    const qsizetype typeStart = out.size();
    out.append(type, 4);
    out.append(data, size);
    AppendUint32(out, ChunkCrc(out.constData() + typeStart, 4 + size));
}

bool EveryPixelGrey(const QImage& rgb32) {
    for (int y = 0; y < rgb32.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
        for (int x = 0; x < rgb32.width(); ++x) {
            const QRgb pixel = row[x];
            if (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel))
                return false;
        }
    }
    return true;
}

// One row of `image` (RGB32 or ARGB32) as PNG pixel bytes of `colour`.
void PixelBytes(const QImage& image, int y, PngColour colour, uint8_t* out) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    const int width = image.width();
    switch (colour) {
    case PngColour::Grey:
        for (int x = 0; x < width; ++x)
            out[x] = static_cast<uint8_t>(qBlue(row[x]));
        return;
    case PngColour::Rgb:
        for (int x = 0; x < width; ++x, out += 3) {
            out[0] = static_cast<uint8_t>(qRed(row[x]));
            out[1] = static_cast<uint8_t>(qGreen(row[x]));
            out[2] = static_cast<uint8_t>(qBlue(row[x]));
        }
        return;
    case PngColour::Rgba:
        for (int x = 0; x < width; ++x, out += 4) {
            out[0] = static_cast<uint8_t>(qRed(row[x]));
            out[1] = static_cast<uint8_t>(qGreen(row[x]));
            out[2] = static_cast<uint8_t>(qBlue(row[x]));
            out[3] = static_cast<uint8_t>(qAlpha(row[x]));
        }
        return;
    }
}

// The image data before compression: per row a filter byte and the row's bytes. The first row
// goes unfiltered; every other row as its difference from the row above, which is all zeros
// wherever the page is blank and deflates to almost nothing.
QByteArray FilteredRows(const QImage& image, PngColour colour) {
    const qsizetype rowBytes = qsizetype{image.width()} * BytesPerPixel(colour);
    QByteArray filtered(image.height() * (1 + rowBytes), Qt::Uninitialized);
    auto* out = reinterpret_cast<uint8_t*>(filtered.data());
    std::vector<uint8_t> previous(rowBytes);
    std::vector<uint8_t> current(rowBytes);
    for (int y = 0; y < image.height(); ++y) {
        PixelBytes(image, y, colour, current.data());
        *out++ = static_cast<uint8_t>(y == 0 ? RowFilter::None : RowFilter::Up);
        for (qsizetype i = 0; i < rowBytes; ++i)
            out[i] = static_cast<uint8_t>(current[i] - previous[i]);
        out += rowBytes;
        current.swap(previous);
    }
    return filtered;
}

QByteArray Header(const QImage& image, PngColour colour) {
    QByteArray header;
    AppendUint32(header, static_cast<uint32_t>(image.width()));
    AppendUint32(header, static_cast<uint32_t>(image.height()));
    header.append(char{8}); // bits per channel
    header.append(static_cast<char>(colour));
    header.append(3, char{0}); // deflate, adaptive filtering, no interlace
    return header;
}

// The resolution in pixels per metre, as the image carries it.
QByteArray PhysicalSize(const QImage& image) {
    QByteArray size;
    AppendUint32(size, static_cast<uint32_t>(image.dotsPerMeterX()));
    AppendUint32(size, static_cast<uint32_t>(image.dotsPerMeterY()));
    size.append(char{1}); // unit: the metre
    return size;
}

// The whole file, or an empty array when the image cannot be compressed.
QByteArray EncodePng(const QImage& source) {
    const bool alpha = source.hasAlphaChannel();
    const QImage image =
        source.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const PngColour colour = alpha                   ? PngColour::Rgba
                             : EveryPixelGrey(image) ? PngColour::Grey
                                                     : PngColour::Rgb;
    const QByteArray filtered = FilteredRows(image, colour);
    const QByteArray compressed = qCompress(filtered, kFastestDeflateLevel);
    if (compressed.size() <= kQCompressHeaderBytes)
        return {};

    QByteArray png(kSignature, sizeof kSignature - 1);
    const QByteArray header = Header(image, colour);
    AppendChunk(png, "IHDR", header.constData(), header.size());
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        const QByteArray size = PhysicalSize(image);
        AppendChunk(png, "pHYs", size.constData(), size.size());
    }
    for (qsizetype at = kQCompressHeaderBytes; at < compressed.size(); at += kMaxIdatBytes)
        AppendChunk(png, "IDAT", compressed.constData() + at,
                    std::min(kMaxIdatBytes, compressed.size() - at));
    AppendChunk(png, "IEND", nullptr, 0);
    return png;
}

bool OpenForWriting(QIODevice& device) {
    if (device.isOpen())
        return device.isWritable();
    return device.open(QIODevice::WriteOnly);
}

} // namespace

bool WritePagePng(const QImage& image, QIODevice& device) {
    if (image.isNull() || !OpenForWriting(device))
        return false;
    const QByteArray png = EncodePng(image);
    return !png.isEmpty() && device.write(png) == png.size();
}

} // namespace tarq
