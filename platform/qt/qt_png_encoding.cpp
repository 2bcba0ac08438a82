#include "platform/qt/qt_png_encoding.h"

#include "platform/qt/zero_run_deflater.h"

#include <QByteArray>
#include <QtEndian>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>
#include <zlib.h>

namespace tarq {
namespace {

// Rows are compressed in batches of about this size, and IDAT chunks written at this size: both
// buffers are reused, so a page of many megabytes never needs a second copy of itself.
constexpr std::size_t kBatchBytes = std::size_t{1} << 18;

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";

enum class PngColour : uint8_t { Grey = 0, Rgb = 2, Rgba = 6 };
enum class RowFilter : uint8_t { Sub = 1, Up = 2 };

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

void AppendUint32(QByteArray& out, uint32_t value) {
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

// Writes one chunk: length, type, data and the CRC-32 of type and data.
bool WriteChunk(QIODevice& device, const char (&type)[5], const uint8_t* data, std::size_t size) {
    QByteArray framing;
    AppendUint32(framing, static_cast<uint32_t>(size));
    framing.append(type, 4);
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
    if (size > 0) // zlib answers 0 for a null buffer, whatever the CRC so far
        crc = crc32_z(crc, data, size);
    const QByteArray closing = [&] {
        QByteArray bytes;
        AppendUint32(bytes, static_cast<uint32_t>(crc));
        return bytes;
    }();
    return device.write(framing) == framing.size() &&
           (size == 0 || device.write(reinterpret_cast<const char*>(data),
                                      static_cast<qint64>(size)) == static_cast<qint64>(size)) &&
           device.write(closing) == closing.size();
}

bool WriteChunk(QIODevice& device, const char (&type)[5], const QByteArray& data) {
    return WriteChunk(device, type, reinterpret_cast<const uint8_t*>(data.constData()),
                      static_cast<std::size_t>(data.size()));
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

// True when row `y` of `image` has the same pixels as the row above it.
bool SameAsRowAbove(const QImage& image, int y) {
    return std::memcmp(image.constScanLine(y), image.constScanLine(y - 1),
                       static_cast<std::size_t>(image.width()) * sizeof(QRgb)) == 0;
}

// Writes the image data: per row a filter byte and the row's bytes. The first row goes as its
// difference from the pixel to the left (a white row becomes one white pixel and zeros); every
// other row as its difference from the row above, which is all zeros wherever the page is
// blank. A row equal to the one above is written as its zeros without being converted.
bool WriteImageData(const QImage& image, PngColour colour, QIODevice& device) {
    const int bytesPerPixel = BytesPerPixel(colour);
    const std::size_t rowBytes = static_cast<std::size_t>(image.width()) * bytesPerPixel;
    std::vector<uint8_t> previous(rowBytes);
    std::vector<uint8_t> current(rowBytes);
    std::vector<uint8_t> filtered(1 + rowBytes);
    ZeroRunDeflater deflater(
        [&device](std::span<const uint8_t> piece) {
            return WriteChunk(device, "IDAT", piece.data(), piece.size());
        },
        kBatchBytes);
    constexpr uint8_t kUp = static_cast<uint8_t>(RowFilter::Up);
    for (int y = 0; y < image.height(); ++y) {
        if (y > 0 && SameAsRowAbove(image, y)) {
            if (!deflater.Add({&kUp, 1}) || !deflater.AddZeros(rowBytes))
                return false;
            continue;
        }
        PixelBytes(image, y, colour, current.data());
        uint8_t* const out = filtered.data() + 1;
        if (y == 0) {
            filtered[0] = static_cast<uint8_t>(RowFilter::Sub);
            for (std::size_t i = 0; i < rowBytes; ++i)
                out[i] = static_cast<uint8_t>(
                    current[i] -
                    (i < static_cast<std::size_t>(bytesPerPixel) ? 0 : current[i - bytesPerPixel]));
        } else {
            filtered[0] = kUp;
            for (std::size_t i = 0; i < rowBytes; ++i)
                out[i] = static_cast<uint8_t>(current[i] - previous[i]);
        }
        current.swap(previous);
        if (!deflater.Add(filtered))
            return false;
    }
    return deflater.Finish();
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

bool WritePng(const QImage& source, QIODevice& device) {
    const bool alpha = source.hasAlphaChannel();
    const QImage image =
        source.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const PngColour colour = alpha                   ? PngColour::Rgba
                             : EveryPixelGrey(image) ? PngColour::Grey
                                                     : PngColour::Rgb;
    const bool hasResolution = image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0;
    return device.write(kSignature, sizeof kSignature - 1) == sizeof kSignature - 1 &&
           WriteChunk(device, "IHDR", Header(image, colour)) &&
           (!hasResolution || WriteChunk(device, "pHYs", PhysicalSize(image))) &&
           WriteImageData(image, colour, device) && WriteChunk(device, "IEND", nullptr, 0);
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
    return WritePng(image, device);
}

} // namespace tarq
