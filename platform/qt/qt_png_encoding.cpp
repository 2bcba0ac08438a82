#include "platform/qt/qt_png_encoding.h"

#include <QByteArray>
#include <QtEndian>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>
#include <zlib.h>

namespace tarq {
namespace {

// Deflate finding runs only: a filtered page is long runs of zeros (blank or repeated rows) and
// of one value, which this finds faster than the general match search; the files come out
// about a third larger.
constexpr int kDeflateLevel = 1;
constexpr int kDeflateStrategy = Z_RLE;
// Rows are compressed in batches of about this size, and IDAT chunks written at this size: both
// buffers are reused, so a page of many megabytes never needs a second copy of itself.
constexpr std::size_t kBatchBytes = std::size_t{1} << 18;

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

// Deflates the image data into IDAT chunks on `device`, a full output buffer per chunk.
class IdatStream {
public:
    explicit IdatStream(QIODevice& device) : device_(device), out_(kBatchBytes) {
        started_ = deflateInit2(&stream_, kDeflateLevel, Z_DEFLATED, MAX_WBITS, MAX_MEM_LEVEL,
                                kDeflateStrategy) == Z_OK;
        stream_.next_out = out_.data();
        stream_.avail_out = static_cast<uInt>(out_.size());
    }
    ~IdatStream() {
        if (started_)
            deflateEnd(&stream_);
    }
    IdatStream(const IdatStream&) = delete;
    IdatStream& operator=(const IdatStream&) = delete;

    bool Add(std::span<const uint8_t> data) { return Deflate(data, Z_NO_FLUSH); }
    bool Finish() { return Deflate({}, Z_FINISH) && WritePending(); }

private:
    bool Deflate(std::span<const uint8_t> data, int flush) {
        if (!started_)
            return false;
        stream_.next_in = const_cast<Bytef*>(data.data());
        stream_.avail_in = static_cast<uInt>(data.size());
        for (;;) {
            const int result = deflate(&stream_, flush);
            if (result == Z_STREAM_ERROR)
                return false;
            if (stream_.avail_out == 0) {
                if (!WritePending())
                    return false;
                continue;
            }
            if (flush == Z_FINISH ? result == Z_STREAM_END : stream_.avail_in == 0)
                return true;
        }
    }

    bool WritePending() {
        const std::size_t pending = out_.size() - stream_.avail_out;
        stream_.next_out = out_.data();
        stream_.avail_out = static_cast<uInt>(out_.size());
        return pending == 0 || WriteChunk(device_, "IDAT", out_.data(), pending);
    }

    QIODevice& device_;
    z_stream stream_{};
    std::vector<uint8_t> out_;
    bool started_ = false;
};

// Writes the image data: per row a filter byte and the row's bytes. The first row goes
// unfiltered; every other row as its difference from the row above, which is all zeros wherever
// the page is blank.
bool WriteImageData(const QImage& image, PngColour colour, QIODevice& device) {
    const std::size_t rowBytes = static_cast<std::size_t>(image.width()) * BytesPerPixel(colour);
    std::vector<uint8_t> previous(rowBytes);
    std::vector<uint8_t> current(rowBytes);
    std::vector<uint8_t> batch;
    batch.reserve(kBatchBytes + 1 + rowBytes);
    IdatStream idat(device);
    for (int y = 0; y < image.height(); ++y) {
        PixelBytes(image, y, colour, current.data());
        batch.push_back(static_cast<uint8_t>(y == 0 ? RowFilter::None : RowFilter::Up));
        const std::size_t start = batch.size();
        batch.resize(start + rowBytes);
        for (std::size_t i = 0; i < rowBytes; ++i)
            batch[start + i] = static_cast<uint8_t>(current[i] - previous[i]);
        current.swap(previous);
        if (batch.size() >= kBatchBytes) {
            if (!idat.Add(batch))
                return false;
            batch.clear();
        }
    }
    return idat.Add(batch) && idat.Finish();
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
