#include "platform/qt/qt_png_encoding.h"

#include "platform/qt/zero_run_deflater.h"

#include <QByteArray>
#include <QtEndian>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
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

// A pixel is grey when its red, green and blue are equal; checked for a whole row at once,
// without a branch per pixel.
bool EveryPixelGrey(const QImage& rgb32) {
    const int width = rgb32.width();
    for (int y = 0; y < rgb32.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
        uint32_t colourBits = 0;
        for (int x = 0; x < width; ++x)
            colourBits |= (row[x] ^ (row[x] >> 8)) & 0xFFFF;
        if (colourBits != 0)
            return false;
    }
    return true;
}

// Where the run of pixels equal to their references, from `x` on, ends: eight pixels at a
// time while they last (a comparison of a fixed size the compiler turns into vector loads).
int EqualPixelsEnd(const QRgb* pixels, const QRgb* references, int x, int count) {
    constexpr int kStep = 8;
    while (x + kStep <= count && std::memcmp(pixels + x, references + x, kStep * sizeof(QRgb)) == 0)
        x += kStep;
    while (x < count && pixels[x] == references[x])
        ++x;
    return x;
}

void AddDifference(QRgb pixel, QRgb reference, PngColour colour, ZeroRunDeflater& deflater) {
    const auto channel = [](int value, int referenceValue) {
        return static_cast<uint8_t>(value - referenceValue);
    };
    if (colour == PngColour::Grey) {
        deflater.AddByte(channel(qBlue(pixel), qBlue(reference)));
        return;
    }
    deflater.AddByte(channel(qRed(pixel), qRed(reference)));
    deflater.AddByte(channel(qGreen(pixel), qGreen(reference)));
    deflater.AddByte(channel(qBlue(pixel), qBlue(reference)));
    if (colour == PngColour::Rgba)
        deflater.AddByte(channel(qAlpha(pixel), qAlpha(reference)));
}

// Adds the PNG bytes of `count` pixels each less its reference, channel by channel: zeros
// wherever the two are equal, which is most of a page, so runs of equal pixels are found first
// and added as their count of zeros.
void AddDifferences(const QRgb* pixels, const QRgb* references, int count, PngColour colour,
                    ZeroRunDeflater& deflater) {
    const std::size_t bytesPerPixel = static_cast<std::size_t>(BytesPerPixel(colour));
    for (int x = 0; x < count;) {
        const int equalEnd = EqualPixelsEnd(pixels, references, x, count);
        deflater.AddZeros(static_cast<std::size_t>(equalEnd - x) * bytesPerPixel);
        x = equalEnd;
        if (x < count) {
            AddDifference(pixels[x], references[x], colour, deflater);
            ++x;
        }
    }
}

// Writes the image data: per row a filter byte and the row's bytes. The first row goes as its
// difference from the pixel to the left (a white row becomes one white pixel and zeros); every
// other row as its difference from the row above, which is all zeros wherever the page is
// blank.
bool WriteImageData(const QImage& image, PngColour colour, QIODevice& device) {
    const int width = image.width();
    ZeroRunDeflater deflater(
        [&device](std::span<const uint8_t> piece) {
            return WriteChunk(device, "IDAT", piece.data(), piece.size());
        },
        kBatchBytes);
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (y == 0) {
            deflater.AddByte(static_cast<uint8_t>(RowFilter::Sub));
            AddDifference(row[0], 0, colour, deflater);
            AddDifferences(row + 1, row, width - 1, colour, deflater);
        } else {
            deflater.AddByte(static_cast<uint8_t>(RowFilter::Up));
            const auto* above = reinterpret_cast<const QRgb*>(image.constScanLine(y - 1));
            AddDifferences(row, above, width, colour, deflater);
        }
        if (deflater.Failed()) // the device refused a chunk: the rest would be lost too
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
