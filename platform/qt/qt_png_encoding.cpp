#include "platform/qt/qt_png_encoding.h"

#include "platform/qt/zero_run_deflater.h"

#include <QByteArray>
#include <QtEndian>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>
#include <zlib.h>

namespace tarq {
namespace {

// The compressed stream is handed out, and IDAT chunks written, in pieces of this size: a colour
// page goes to the device through one reused buffer, and only the compressed stream of a grey
// page (far smaller than its pixels) is held whole, never a second copy of the page.
constexpr std::size_t kBatchBytes = std::size_t{1} << 18;

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";

enum class PngColour : uint8_t { Grey = 0, Rgb = 2, Rgba = 6 };
enum class RowFilter : uint8_t { Sub = 1, Up = 2 };

constexpr int BytesPerPixel(PngColour colour) {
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

// A pixel is grey when its red, green and blue are equal.
bool IsGrey(QRgb pixel) {
    return ((pixel ^ (pixel >> 8)) & 0xFFFF) == 0;
}

// The bytes a pixel less its reference adds to the file, channel by channel, packed lowest
// first in the file's order (red, green, blue, alpha); a grey pixel is its blue alone.
template <PngColour colour> uint32_t Difference(QRgb pixel, QRgb reference) {
    const auto channel = [&](int shift) {
        return ((pixel >> shift) - (reference >> shift)) & 0xFFU;
    };
    if constexpr (colour == PngColour::Grey)
        return channel(0);
    const uint32_t rgb = channel(16) | channel(8) << 8 | channel(0) << 16;
    if constexpr (colour == PngColour::Rgba)
        return rgb | channel(24) << 24;
    return rgb;
}

// Where the run of pixels equal to their references, from `x` on, ends: eight pixels at a
// time while they last (a comparison of a fixed size the compiler turns into wide loads).
int EqualPixelsEnd(const QRgb* pixels, const QRgb* references, int x, int count) {
    constexpr int kStep = 8;
    while (x + kStep <= count && std::memcmp(pixels + x, references + x, kStep * sizeof(QRgb)) == 0)
        x += kStep;
    while (x < count && pixels[x] == references[x])
        ++x;
    return x;
}

// Adds the PNG bytes of `count` pixels each less its reference: zeros wherever the two are
// equal, which is most of a page, so runs of equal pixels are found first and added as their
// count of zeros; each other pixel is added as its channel differences. A blank row under a
// blank row, four rows in ten of a page, is found by one comparison of the whole row. A pixel
// equal to its reference is grey when the reference is, so for greyscale only the pixels
// that differ need the check: false at the first of them that is not grey.
template <PngColour colour>
bool AddDifferences(const QRgb* pixels, const QRgb* references, int count,
                    ZeroRunDeflater& deflater) {
    constexpr std::size_t bytesPerPixel = BytesPerPixel(colour);
    ZeroRunDeflater::Writer writer(deflater);
    if (std::memcmp(pixels, references, static_cast<std::size_t>(count) * sizeof(QRgb)) == 0) {
        writer.AddZeros(static_cast<std::size_t>(count) * bytesPerPixel);
        return true;
    }
    for (int x = 0; x < count;) {
        const int equalEnd = EqualPixelsEnd(pixels, references, x, count);
        writer.AddZeros(static_cast<std::size_t>(equalEnd - x) * bytesPerPixel);
        for (x = equalEnd; x < count && pixels[x] != references[x]; ++x) {
            if (colour == PngColour::Grey && !IsGrey(pixels[x]))
                return false;
            writer.AddLiterals(Difference<colour>(pixels[x], references[x]), bytesPerPixel);
        }
    }
    return true;
}

// A row's filter byte, and for the first row its first pixel less zero: the first row is
// filtered by the pixel to its left, which the first pixel does not have.
template <PngColour colour>
void AddRowStart(RowFilter filter, const QRgb* firstPixel, ZeroRunDeflater& deflater) {
    ZeroRunDeflater::Writer writer(deflater);
    writer.AddLiterals(static_cast<uint8_t>(filter), 1);
    if (firstPixel != nullptr)
        writer.AddLiterals(Difference<colour>(*firstPixel, 0), BytesPerPixel(colour));
}

// Deflates the image data: per row a filter byte and the row's bytes. The first row goes as
// its difference from the pixel to the left (a white row becomes one white pixel and zeros);
// every other row as its difference from the row above, which is all zeros wherever the page
// is blank. Every pixel is checked for grey on the way, as its first pixel and the pixels
// that differ from their references stand for all of them. False when a pixel is not grey
// for greyscale, or the sink refused a piece.
template <PngColour colour> bool DeflateImageData(const QImage& image, ZeroRunDeflater& deflater) {
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (y == 0) {
            if (colour == PngColour::Grey && !IsGrey(row[0]))
                return false;
            AddRowStart<colour>(RowFilter::Sub, row, deflater);
            if (!AddDifferences<colour>(row + 1, row, width - 1, deflater))
                return false;
        } else {
            AddRowStart<colour>(RowFilter::Up, nullptr, deflater);
            const auto* above = reinterpret_cast<const QRgb*>(image.constScanLine(y - 1));
            if (!AddDifferences<colour>(row, above, width, deflater))
                return false;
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

bool WriteHeaders(const QImage& image, PngColour colour, QIODevice& device) {
    const bool hasResolution = image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0;
    return device.write(kSignature, sizeof kSignature - 1) == sizeof kSignature - 1 &&
           WriteChunk(device, "IHDR", Header(image, colour)) &&
           (!hasResolution || WriteChunk(device, "pHYs", PhysicalSize(image)));
}

// A colour image: its headers first, then the stream straight into IDAT chunks.
template <PngColour colour> bool WriteStreamed(const QImage& image, QIODevice& device) {
    if (!WriteHeaders(image, colour, device))
        return false;
    ZeroRunDeflater deflater(
        [&device](std::span<const uint8_t> piece) {
            return WriteChunk(device, "IDAT", piece.data(), piece.size());
        },
        kBatchBytes);
    return DeflateImageData<colour>(image, deflater) && WriteChunk(device, "IEND", nullptr, 0);
}

// Deflates `image` as greyscale into `stream`; false at the first pixel that is not grey.
bool DeflateAsGrey(const QImage& image, std::vector<uint8_t>& stream) {
    ZeroRunDeflater deflater(
        [&stream](std::span<const uint8_t> piece) {
            stream.insert(stream.end(), piece.begin(), piece.end());
            return true;
        },
        kBatchBytes);
    return DeflateImageData<PngColour::Grey>(image, deflater);
}

bool WriteGrey(const QImage& image, std::span<const uint8_t> stream, QIODevice& device) {
    if (!WriteHeaders(image, PngColour::Grey, device))
        return false;
    for (std::size_t at = 0; at < stream.size(); at += kBatchBytes) {
        const std::span<const uint8_t> piece =
            stream.subspan(at).first(std::min(kBatchBytes, stream.size() - at));
        if (!WriteChunk(device, "IDAT", piece.data(), piece.size()))
            return false;
    }
    return WriteChunk(device, "IEND", nullptr, 0);
}

// Whether a page is grey is known only once every pixel has been seen, and the header comes
// first; so the greyscale stream is made in memory (a few MB at most for a page, and no
// separate pass over the pixels to decide) and dropped at the first coloured pixel, the image
// then written as colour.
bool WritePng(const QImage& source, QIODevice& device) {
    if (source.hasAlphaChannel())
        return WriteStreamed<PngColour::Rgba>(source.convertToFormat(QImage::Format_ARGB32),
                                              device);
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    std::vector<uint8_t> greyStream;
    if (DeflateAsGrey(image, greyStream))
        return WriteGrey(image, greyStream, device);
    return WriteStreamed<PngColour::Rgb>(image, device);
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
