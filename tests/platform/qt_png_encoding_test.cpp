/*
 * Checks the PNG writer by writing small images to a QBuffer and comparing what Qt decodes with
 * what was painted. Each round-trip case goes from Paint through WritePagePng to Decode, while
 * ColourType reads the raw bytes, since the pixels alone do not tell how the file stores them. The
 * separate tests cover the decoded format of a grey image, a device that is already open and has
 * content, and the inputs for which the writer has to return false.
 */
#include "platform/qt/qt_png_encoding.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace tarq {
namespace {

// 288 dots per inch over 0.0254 m is 11338.58, rounded to 11339. PNG stores whole dots per metre,
// so the value can be compared exactly after decoding.
constexpr int kDotsPerMeter288Dpi = 11339;

struct RoundTripCase {
    std::string name;
    int width;
    int height;
    QImage::Format format;
    std::function<QRgb(int x, int y)> pixel;
    int colourType; // in the file's header: 0 greyscale, 2 RGB, 6 RGBA
};

// The colour type byte of the header: after the signature, the chunk's length and type, the
// width, the height and the bit depth.
int ColourType(const QByteArray& png) {
    // The sum is 25: 8 bytes of signature, 4 each for length, type, width and height, and 1 for
    // the bit depth.
    constexpr int kColourTypeOffset = 8 + 4 + 4 + 4 + 4 + 1;
    // The size is checked before indexing; output too short to hold the byte gives -1, which
    // matches no expected colour type.
    return png.size() > kColourTypeOffset ? static_cast<uint8_t>(png[kColourTypeOffset]) : -1;
}

QImage Paint(const RoundTripCase& test) {
    // QImage leaves the pixels of a new image uninitialised, so the loops below have to set each
    // one.
    QImage image(test.width, test.height, test.format);
    for (int y = 0; y < test.height; ++y)
        for (int x = 0; x < test.width; ++x)
            image.setPixel(x, y, test.pixel(x, y));
    image.setDotsPerMeterX(kDotsPerMeter288Dpi);
    image.setDotsPerMeterY(kDotsPerMeter288Dpi);
    return image;
}

// Data that cannot be decoded gives a null image, so callers can test isNull().
QImage Decode(const QByteArray& png) {
    QImage decoded;
    decoded.loadFromData(png, "png");
    return decoded;
}

class PngRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(PngRoundTripTest, DecodesToTheSamePixelsAndResolution) {
    const QImage image = Paint(GetParam());
    QBuffer buffer;
    // The buffer is handed over unopened, so the writer has to open it itself.
    ASSERT_TRUE(WritePagePng(image, buffer));

    const QImage decoded = Decode(buffer.data());
    ASSERT_FALSE(decoded.isNull());
    // The decoder picks its own format, greyscale for instance, and QImage comparison fails when
    // formats differ. Both sides are therefore brought to one format, which keeps alpha only when
    // the source has it.
    const QImage::Format common =
        image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    EXPECT_EQ(decoded.convertToFormat(common), image.convertToFormat(common));
    EXPECT_EQ(decoded.hasAlphaChannel(), image.hasAlphaChannel());
    // Comparing the images does not cover their resolution, so it is checked on its own.
    EXPECT_EQ(decoded.dotsPerMeterX(), kDotsPerMeter288Dpi);
    EXPECT_EQ(decoded.dotsPerMeterY(), kDotsPerMeter288Dpi);
    // A grey page stored as RGB would pass the pixel comparison too; only the header shows which
    // type was written.
    EXPECT_EQ(ColourType(buffer.data()), GetParam().colourType);
}

QRgb Grey(int level) {
    return qRgb(level, level, level);
}

// The grey cases expect type 0 and a single coloured pixel is enough for type 2.
// OneColouredPixelOnGrey puts it last, at (8, 8), one green level off grey, so a scan that ends
// early would miss it. GreyGradient is 257 wide: row 0 runs through levels 0 to 255 and wraps to
// 0, and row 1 starts at 85. StraightAlpha has alpha 0 but green 255 at (0, 0), a colour that
// premultiplying would lose. GreyWithAlphaStaysRgba is opaque grey and still expects 6, because
// its format has an alpha channel.
INSTANTIATE_TEST_SUITE_P(
    Images, PngRoundTripTest,
    ::testing::Values(
        RoundTripCase{"AllWhite", 64, 48, QImage::Format_RGB32, [](int, int) { return Grey(255); },
                      0},
        RoundTripCase{"OneDot", 33, 17, QImage::Format_RGB32,
                      [](int x, int y) { return Grey(x == 16 && y == 8 ? 0 : 255); }, 0},
        RoundTripCase{"GreyGradient", 257, 3, QImage::Format_RGB32,
                      [](int x, int y) { return Grey((x + 85 * y) % 256); }, 0},
        RoundTripCase{"ColourfulOver256Colours", 97, 61, QImage::Format_RGB32,
                      [](int x, int y) { return qRgb(x * 2, y * 4, (x * y) % 256); }, 2},
        RoundTripCase{"OneColouredPixelOnGrey", 9, 9, QImage::Format_RGB32,
                      [](int x, int y) { return x == 8 && y == 8 ? qRgb(10, 11, 10) : Grey(128); },
                      2},
        // The first pixel has no reference to differ from; the rest of the page repeats it.
        RoundTripCase{"ColouredFirstPixel", 40, 6, QImage::Format_RGB32,
                      [](int x, int y) { return x + y == 0 ? qRgb(255, 255, 254) : Grey(255); }, 2},
        // Grey rows, then a band of one colour: only its first row differs from above.
        RoundTripCase{
            "ColouredBandBelowGrey", 300, 40, QImage::Format_RGB32,
            [](int x, int y) { return y >= 30 ? qRgb(192, 255, 192) : Grey(x % 7 == 0 ? 0 : 255); },
            2},
        RoundTripCase{"WidthOne", 1, 13, QImage::Format_RGB32,
                      [](int, int y) { return Grey(y * 19); }, 0},
        RoundTripCase{"HeightOne", 13, 1, QImage::Format_RGB32,
                      [](int x, int) { return qRgb(x * 19, 0, 255 - x); }, 2},
        RoundTripCase{"SinglePixel", 1, 1, QImage::Format_RGB32,
                      [](int, int) { return qRgb(1, 2, 3); }, 2},
        RoundTripCase{"StraightAlpha", 31, 7, QImage::Format_ARGB32,
                      [](int x, int y) { return qRgba(x * 8, 255 - x * 8, y * 30, x * 8 + y); }, 6},
        RoundTripCase{"GreyWithAlphaStaysRgba", 8, 8, QImage::Format_ARGB32,
                      [](int x, int) { return qRgba(x, x, x, 255); }, 6},
        RoundTripCase{"OtherFormatIsConverted", 20, 20, QImage::Format_RGB888,
                      [](int x, int y) { return qRgb(x * 12, y * 12, 7); }, 2}),
    [](const ::testing::TestParamInfo<RoundTripCase>& caseInfo) { return caseInfo.param.name; });

TEST(WritePagePngTest, GreyImageIsWrittenAsGreyscale) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(3, 3, Grey(90));
    QBuffer buffer;
    ASSERT_TRUE(WritePagePng(image, buffer));
    // Qt decodes an 8-bit greyscale PNG to this format, so it shows the stored type without
    // reading the header.
    EXPECT_EQ(Decode(buffer.data()).format(), QImage::Format_Grayscale8);
}

TEST(WritePagePngTest, OpenDeviceIsWrittenAtItsPosition) {
    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    // Moves the position to 2, so the PNG has to follow these bytes rather than overwrite them.
    buffer.write("xy");
    ASSERT_TRUE(WritePagePng(image, buffer));
    EXPECT_TRUE(buffer.data().startsWith("xy\x89PNG"));
    // The two leading bytes are cut off because a PNG has to begin with its signature; the
    // conversion undoes the greyscale format of the decoded white image.
    EXPECT_EQ(Decode(buffer.data().mid(2)).convertToFormat(QImage::Format_RGB32), image);
}

// A device that refuses every byte, as a full disk does.
class RefusingDevice : public QIODevice {
protected:
    qint64 readData(char*, qint64) override { return -1; }
    // -1 is how a QIODevice reports an error.
    qint64 writeData(const char*, qint64) override { return -1; }
};

// Three causes are tried: a device whose writes fail, a device open only for reading, and an image
// without pixels.
TEST(WritePagePngTest, FailuresAreReported) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::white);

    RefusingDevice refusing;
    // Opening succeeds, so only the refused writes can make the call fail.
    ASSERT_TRUE(refusing.open(QIODevice::WriteOnly));
    EXPECT_FALSE(WritePagePng(image, refusing));

    QBuffer readOnly;
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    EXPECT_FALSE(WritePagePng(image, readOnly));

    QBuffer buffer;
    EXPECT_FALSE(WritePagePng(QImage(), buffer));
}

} // namespace
} // namespace tarq
