/*
 * Draws through QtDeviceContext on small images in memory and compares the pixels, either at
 * chosen points or against a second image painted by plain Qt or by another context. A test calls
 * Start, draws on device_, and reads the image that Finish returns once device and painter are
 * gone. Outlines, paths, text and the handles of selected objects are covered this way. The font
 * tests also compare a QtFontCache with fonts made without one and its glyph tables with Qt's own
 * lookup.
 */
#include "platform/qt/qt_bundled_fonts.h"
#include "platform/qt/qt_device_context.h"
#include "platform/windows1252.h"
#include "tests/platform/qt_gui_application_test_base.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace tarq {
namespace {

// Opaque colours: an RGB32 image reports its pixels with alpha 255, so the comparison needs the
// leading FF.
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

class QtDeviceContextTest : public QtGuiApplicationTest {
protected:
    // A white 96 dpi image with a painter and a device on it.
    void Start(int width = 120, int height = 80) {
        // A test may call Start again. The old device and painter have to go first, as they still
        // refer to the image that is replaced below.
        device_.reset();
        painter_.reset();
        image_ = QImage(width, height, QImage::Format_RGB32);
        image_.fill(Qt::white);
        // 3780 dots per metre times 0.0254 metres per inch is 96.01, which is reported as 96.
        image_.setDotsPerMeterX(3780); // 96 dpi
        image_.setDotsPerMeterY(3780);
        painter_ = std::make_unique<QPainter>(&image_);
        device_ = std::make_unique<QtDeviceContext>(*painter_);
    }

    // Ends the painting before the pixels are read. The reference is to the member, so its content
    // lasts until the next Start.
    const QImage& Finish() {
        device_.reset();
        painter_.reset();
        return image_;
    }

    // The columns of the image that hold any pixel darker than mid grey.
    static std::vector<int> InkColumns(const QImage& image) {
        // Filled from left to right with each column at most once, so front() is the left edge of
        // the ink and back() the right edge. The pale rims of smoothed glyphs don't count.
        std::vector<int> columns;
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                if (qGray(image.pixel(x, y)) < 128) {
                    columns.push_back(x);
                    break;
                }
            }
        }
        return columns;
    }

    // The painter refers to the image and the device to the painter. Members are destroyed in
    // reverse order, so this order of declaration must stay.
    QImage image_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<QtDeviceContext> device_;
};

TEST_F(QtDeviceContextTest, ReportsResolutionAndClipBox) {
    Start(120, 80);
    EXPECT_EQ(device_->Resolution(), (DeviceResolution{96, 96}));
    EXPECT_EQ(device_->ClipBox(), (DeviceRect{0, 0, 120, 80}));
    // Logical coordinates: a painter moved by (−10, −5) sees the image from (10, 5).
    painter_->translate(-10, -5);
    EXPECT_EQ(device_->ClipBox(), (DeviceRect{10, 5, 130, 85}));
    painter_->setClipRect(QRect(20, 10, 30, 40));
    // QRect takes a width and a height, DeviceRect the far edges: 20 + 30 = 50 and 10 + 40 = 50.
    EXPECT_EQ(device_->ClipBox(), (DeviceRect{20, 10, 50, 50}));
    EXPECT_FALSE(device_->IsPrinter());
}

TEST_F(QtDeviceContextTest, RectangleFillsUpToButNotIncludingRightAndBottom) {
    Start();
    // Without an outline the fill alone decides which pixels change.
    device_->SelectPen(device_->GetStockPen(StockPen::kNull));
    const BrushHandle red = device_->CreateSolidBrush(MakeRgb(255, 0, 0));
    device_->SelectBrush(red);
    device_->Rectangle({10, 20, 30, 40});
    const QImage& image = Finish();
    EXPECT_EQ(image.pixel(10, 20), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(29, 39), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(30, 30), kWhite);
    EXPECT_EQ(image.pixel(20, 40), kWhite);
    EXPECT_EQ(image.pixel(9, 30), kWhite);
}

TEST_F(QtDeviceContextTest, RectangleOutlineLiesOnItsOutermostPixels) {
    Start();
    const BrushHandle grey = device_->CreateSolidBrush(MakeRgb(128, 128, 128));
    device_->SelectBrush(grey);
    device_->Rectangle({10, 20, 30, 40}); // the black stock pen, one pixel
    const QImage& image = Finish();
    // The box runs from 10 to 30 and from 20 to 40, so its outermost pixels are columns 10 and 29
    // and rows 20 and 39.
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{10, 30}, {29, 30}, {20, 20}, {20, 39}})
        EXPECT_EQ(image.pixel(x, y), kBlack) << x << "," << y;
    EXPECT_EQ(image.pixel(20, 30), qRgb(128, 128, 128));
    EXPECT_EQ(image.pixel(30, 30), kWhite);
    EXPECT_EQ(image.pixel(20, 40), kWhite);
}

// A white image of 80 × 80 pixels at `ratio` device pixels to a pixel.
QImage BlankImage(qreal ratio) {
    // At a ratio of 2 the image has 160 × 160 real pixels, and a painter on it still sees 80 × 80.
    QImage image(static_cast<int>(80 * ratio), static_cast<int>(80 * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

TEST_F(QtDeviceContextTest, RectangleOutlineSetsThePixelsOfItsStrokedPath) {
    // The outline against the path of the outermost pixels stroked with the same pen, with
    // every pen, box, painter transform and pixel ratio in the table; boxes on the image's
    // edges, cut by them and by a clip included.
    struct PenCase {
        int width;
        LineCap cap;
        LineJoin join;
        RgbColour colour;
    };
    // Width 0 selects no pen, which leaves the stock pen in place. The reference strokes that case
    // one pixel wide in black.
    const PenCase pens[] = {{0, LineCap::kFlat, LineJoin::kMiter, 0}, // the stock pen
                            {1, LineCap::kFlat, LineJoin::kMiter, MakeRgb(0, 128, 0)},
                            {1, LineCap::kRound, LineJoin::kRound, MakeRgb(200, 30, 30)},
                            {1, LineCap::kSquare, LineJoin::kBevel, MakeRgb(20, 20, 220)},
                            {2, LineCap::kFlat, LineJoin::kMiter, MakeRgb(0, 128, 0)}};
    // The smallest boxes are two pixels wide and have no inside left once outlined. Others start
    // at negative coordinates or end past 80.
    const DeviceRect rects[] = {
        {10, 10, 12, 12}, {10, 10, 12, 17}, {10, 10, 13, 13}, {5, 8, 12, 12},   {0, 0, 80, 80},
        {78, 0, 80, 2},   {-4, 6, 20, 30},  {30, -2, 60, 32}, {50, 50, 70, 90}, {70, 40, 85, 50}};
    // Under the half-pixel shift and the half scale, logical edges no longer all fall on whole
    // pixels.
    const QTransform transforms[] = {QTransform(), QTransform::fromTranslate(-3, 5),
                                     QTransform::fromTranslate(0.5, 0),
                                     QTransform::fromScale(0.5, 0.5)};
    // This table and the next are indexed by the value of the enumerator, so their order must
    // follow LineCap and LineJoin.
    const Qt::PenCapStyle caps[] = {Qt::FlatCap, Qt::RoundCap, Qt::SquareCap};
    const Qt::PenJoinStyle joins[] = {Qt::SvgMiterJoin, Qt::RoundJoin, Qt::BevelJoin};
    const QColor fill(200, 230, 200);
    for (const PenCase& pen : pens) {
        for (const DeviceRect& rect : rects) {
            for (const QTransform& transform : transforms) {
                for (const qreal ratio : {1.0, 2.0}) {
                    for (const bool clipped : {false, true}) {
                        SCOPED_TRACE(testing::Message()
                                     << "pen " << pen.width << " rect " << rect.left << ","
                                     << rect.top << "-" << rect.right << "," << rect.bottom
                                     << " transform " << transform.dx() << "," << transform.dy()
                                     << "," << transform.m11() << " ratio " << ratio
                                     << (clipped ? " clipped" : ""));
                        const auto prepare = [&](QPainter& painter) {
                            // The transform is set before the clip, so the clip rectangle is in
                            // logical coordinates and moves with it.
                            painter.setTransform(transform);
                            if (clipped)
                                painter.setClipRect(QRect(12, 11, 40, 25));
                        };
                        QImage drawn = BlankImage(ratio);
                        {
                            QPainter painter(&drawn);
                            prepare(painter);
                            QtDeviceContext device(painter);
                            if (pen.width > 0)
                                device.SelectPen(device.CreateGeometricPen(pen.width, pen.cap,
                                                                           pen.join, pen.colour));
                            device.SelectBrush(device.CreateSolidBrush(
                                MakeRgb(fill.red(), fill.green(), fill.blue())));
                            device.Rectangle(rect);
                        }
                        QImage stroked = BlankImage(ratio);
                        {
                            QPainter painter(&stroked);
                            prepare(painter);
                            const QRectF area(rect.left, rect.top, rect.right - rect.left,
                                              rect.bottom - rect.top);
                            painter.fillRect(area, fill);
                            QPainterPath outline;
                            // One less at the right and the bottom takes the path through the
                            // outermost pixels: the box 10,10 to 12,17 gives a path from 10,10 to
                            // 11,16.
                            outline.addRect(area.adjusted(0, 0, -1, -1));
                            QPen stroke(QBrush(QColor(RedOf(pen.colour), GreenOf(pen.colour),
                                                      BlueOf(pen.colour))),
                                        std::max(1, pen.width), Qt::SolidLine,
                                        caps[static_cast<int>(pen.cap)],
                                        joins[static_cast<int>(pen.join)]);
                            // The miter at a right angle is 1.41 line widths long, far below 10,
                            // so no corner of a box is cut off.
                            stroke.setMiterLimit(10);
                            painter.strokePath(outline, stroke);
                        }
                        EXPECT_EQ(drawn, stroked);
                    }
                }
            }
        }
    }
}

TEST_F(QtDeviceContextTest, StrokesPathsWithTheSelectedGeometricPen) {
    Start();
    const PenHandle pen = device_->CreateGeometricPen(5, LineCap::kFlat, LineJoin::kMiter, 0);
    const PenHandle previous = device_->SelectPen(pen);
    // Between BeginPath and EndPath the calls only collect the figure; StrokePath then paints it
    // with the pen selected at that time.
    device_->BeginPath();
    device_->MoveTo({20, 40});
    device_->LineTo({100, 40});
    device_->EndPath();
    device_->StrokePath();
    // The path is gone after stroking: painting again draws nothing new.
    device_->StrokePath();
    // The earlier pen goes back first, so that the pen is no longer selected when it is deleted.
    EXPECT_EQ(device_->SelectPen(previous), pen);
    device_->DeletePen(pen);
    const QImage& image = Finish();
    EXPECT_EQ(image.pixel(60, 38), kBlack);
    EXPECT_EQ(image.pixel(60, 41), kBlack);
    EXPECT_EQ(image.pixel(60, 44), kWhite);
    // Flat caps end at the end points.
    EXPECT_EQ(image.pixel(21, 40), kBlack);
    EXPECT_EQ(image.pixel(17, 40), kWhite);
    EXPECT_EQ(image.pixel(103, 40), kWhite);
}

// Two arms meeting at (100, 40) at 29.4 degrees: the miter is 3.94 line widths long and its
// tip reaches about 20 pixels left of the join; a bevel ends about a pixel from it.
TEST_F(QtDeviceContextTest, MiterJoinsBevelOnlyBeyondTheMiterLimit) {
    struct Case {
        float limit; // 0: the device's initial limit
        bool mitered;
    };
    // The limits 3 and 4.1 lie on either side of the ratio 3.94. A limit measured on half the
    // miter, about 1.97, would let 3 keep its point and fail here.
    for (const Case& c : std::vector<Case>{{0, true}, {5, true}, {4.1f, true}, {3, false}}) {
        // A new device for each case, so the limit set for the one before has no effect.
        Start(200, 80);
        device_->SelectPen(device_->CreateGeometricPen(10, LineCap::kFlat, LineJoin::kMiter, 0));
        if (c.limit > 0)
            device_->SetMiterLimit(c.limit);
        device_->BeginPath();
        device_->MoveTo({180, 19});
        device_->LineTo({100, 40});
        device_->LineTo({180, 61});
        device_->EndPath();
        device_->StrokePath();
        const QImage& image = Finish();
        // x = 85 is 15 pixels left of the join and inside the point of about 20; x = 78 is 22
        // pixels left and beyond it.
        EXPECT_EQ(image.pixel(85, 40), c.mitered ? kBlack : kWhite) << "limit " << c.limit;
        EXPECT_EQ(image.pixel(78, 40), kWhite) << "limit " << c.limit;
    }
}

TEST_F(QtDeviceContextTest, SquareCapsExtendBeyondTheEndPoints) {
    Start();
    device_->SelectPen(device_->CreateGeometricPen(8, LineCap::kSquare, LineJoin::kBevel, 0));
    device_->BeginPath();
    device_->MoveTo({30, 40});
    device_->LineTo({90, 40});
    device_->EndPath();
    device_->StrokePath();
    const QImage& image = Finish();
    // A square cap adds half the width, 4 pixels, to each end: the line covers 26 to 94 instead of
    // 30 to 90.
    EXPECT_EQ(image.pixel(27, 40), kBlack);
    EXPECT_EQ(image.pixel(92, 40), kBlack);
}

TEST_F(QtDeviceContextTest, FillsByTheAlternateRule) {
    Start();
    device_->SelectBrush(device_->GetStockBrush(StockBrush::kBlack));
    device_->BeginPath();
    // Two nested squares in the same direction: the inner one is a hole.
    for (const int inset : {0, 20}) {
        // The corners lie at 10 and 70 for the outer square, at 30 and 50 for the inner one.
        device_->MoveTo({10 + inset, 10 + inset});
        device_->LineTo({70 - inset, 10 + inset});
        device_->LineTo({70 - inset, 70 - inset});
        device_->LineTo({10 + inset, 70 - inset});
        device_->CloseFigure();
    }
    device_->EndPath();
    device_->FillPath();
    const QImage& image = Finish();
    // (15, 40) lies inside one square and is filled; (40, 40) lies inside both, an even number,
    // and is left out. A winding rule would count 2 there and fill it.
    EXPECT_EQ(image.pixel(15, 40), kBlack);
    EXPECT_EQ(image.pixel(40, 40), kWhite);
}

TEST_F(QtDeviceContextTest, AbandonedPathPaintsNothing) {
    Start();
    device_->SelectBrush(device_->GetStockBrush(StockBrush::kBlack));
    device_->BeginPath();
    device_->MoveTo({10, 10});
    device_->BezierTo({60, 0}, {60, 80}, {10, 70});
    device_->CloseFigure();
    // The curve bulges to the right and is closed, so it would leave a clear black area if the
    // fill below still found it.
    device_->AbortPath();
    device_->FillPath();
    const QImage& image = Finish();
    EXPECT_EQ(image, [] {
        QImage white(120, 80, QImage::Format_RGB32);
        white.fill(Qt::white);
        white.setDotsPerMeterX(3780);
        white.setDotsPerMeterY(3780);
        return white;
    }());
}

TEST_F(QtDeviceContextTest, TextCharactersStandAtTheirAdvances) {
    Start(200, 60);
    const FontHandle font = device_->CreateFont({"Liberation Sans", 400, false}, -40, 0);
    device_->SelectFont(font);
    device_->SetTextColour(0);
    const std::array<std::uint8_t, 2> characters = {'I', 'I'};
    // The second character starts at 20 + 100 = 120. No character follows the last advance, so it
    // can be 0.
    const std::array<int, 2> advances = {100, 0};
    device_->TextOut(20, 45, characters, advances);
    const QImage& image = Finish();
    const std::vector<int> ink = InkColumns(image);
    ASSERT_FALSE(ink.empty());
    // Two stems about 100 pixels apart, the first just right of x = 20.
    EXPECT_GE(ink.front(), 20);
    EXPECT_LT(ink.front(), 30);
    EXPECT_GE(ink.back(), 120);
    EXPECT_LT(ink.back(), 130);
    // Nothing stands below the baseline.
    for (int x = 0; x < image.width(); ++x)
        EXPECT_EQ(image.pixel(x, 50), kWhite) << x;
}

TEST_F(QtDeviceContextTest, FontWidthNarrowsTheFace) {
    // Draws one wide letter on a fresh image and gives the distance between its outermost ink
    // columns, or 0 if nothing was drawn.
    const auto inkWidth = [this](int width) {
        Start(300, 60);
        device_->SelectFont(device_->CreateFont({"Liberation Sans", 700, false}, -40, width));
        const std::array<std::uint8_t, 1> characters = {'W'};
        const std::array<int, 1> advances = {0};
        device_->TextOut(10, 45, characters, advances);
        const std::vector<int> ink = InkColumns(Finish());
        return ink.empty() ? 0 : ink.back() - ink.front();
    };
    const int natural = inkWidth(0);
    // Liberation Sans averages about 0.44 em: 9 pixels at 40 is about half its natural width.
    const int narrow = inkWidth(9);
    // Rules out a missing glyph, for which both widths would be 0 and the ratios below would say
    // nothing.
    ASSERT_GT(natural, 20);
    // At 40 pixels the average width is 0.44 × 40 = 17.6, and 9 / 17.6 is about 0.51. The bounds
    // leave room on both sides for rounding.
    EXPECT_LT(narrow, natural * 0.7);
    EXPECT_GT(narrow, natural * 0.3);
}

TEST_F(QtDeviceContextTest, DrawsTheBundledDingbatFace) {
    // A data folder that is already configured wins; otherwise it is derived from the source
    // folder if that is known.
    if (!std::getenv("TARQ_DATA_DIR") && std::getenv("TARQ_SOURCE_DIR"))
        setenv("TARQ_DATA_DIR", (std::string(std::getenv("TARQ_SOURCE_DIR")) + "/data").c_str(), 1);
    // Stops here if nothing was registered. Qt would put another font in place of the missing
    // family, and its ink would pass the check at the end.
    ASSERT_GE(RegisterBundledFonts(), 1);
    Start(100, 60);
    device_->SelectFont(device_->CreateFont({"VarnholtDingbats", 400, false}, -40, 0));
    // "1" is the eighth fraction: ink where an upright glyph would be.
    const std::array<std::uint8_t, 1> characters = {'1'};
    const std::array<int, 1> advances = {0};
    device_->TextOut(10, 45, characters, advances);
    EXPECT_FALSE(InkColumns(Finish()).empty());
}

// A word in `description` at `height` and `width` on a white image, with fonts from `fonts`
// when given.
QImage DrawnWord(const FontDescription& description, int height, int width, QtFontCache* fonts) {
    QImage image(160, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtDeviceContext device(painter, false, fonts);
    device.SelectFont(device.CreateFont(description, height, width));
    const std::array<std::uint8_t, 4> characters = {'W', 'a', 'v', 'e'};
    // The letters start at 5, 27, 39 and 50. Fixed advances keep their places the same, so a
    // difference between two images comes from the glyphs.
    const std::array<int, 4> advances = {22, 12, 11, 0};
    device.TextOut(5, 35, characters, advances);
    return image;
}

TEST_F(QtDeviceContextTest, FontsFromASharedCacheDrawAsFontsMadeForTheContext) {
    // Each font differs from the one before in one respect only, so a cache that confused
    // any two of them would draw one in the other's place.
    struct Case {
        FontDescription description;
        int height;
        int width;
    };
    // The last case repeats the first, so a font is asked for again after the others have entered
    // the cache.
    const Case cases[] = {
        {{"Liberation Sans", 400, false}, -24, 0}, {{"Liberation Sans", 700, false}, -24, 0},
        {{"Liberation Sans", 700, true}, -24, 0},  {{"Liberation Sans", 700, true}, -30, 0},
        {{"Liberation Sans", 700, true}, 30, 9},   {{"Liberation Serif", 700, true}, 30, 9},
        {{"Liberation Sans", 400, false}, -24, 0},
    };
    // Lives across the loop and is handed to a new context for each case, so fonts have to outlast
    // the context that first asked for them.
    QtFontCache shared;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description.faceName + " " + std::to_string(c.description.weight) +
                     (c.description.italic ? " italic " : " ") + std::to_string(c.height) + " " +
                     std::to_string(c.width));
        // The reference is drawn without a cache passed in, so it can't share a mix-up with the
        // cached one.
        const QImage own = DrawnWord(c.description, c.height, c.width, nullptr);
        EXPECT_EQ(DrawnWord(c.description, c.height, c.width, &shared), own);
    }
}

TEST_F(QtDeviceContextTest, GlyphTablesGiveEachCodeTheGlyphOfItsCharacter) {
    if (!std::getenv("TARQ_DATA_DIR") && std::getenv("TARQ_SOURCE_DIR"))
        setenv("TARQ_DATA_DIR", (std::string(std::getenv("TARQ_SOURCE_DIR")) + "/data").c_str(), 1);
    ASSERT_GE(RegisterBundledFonts(), 1);
    // A text face, a slanted one and the dingbat face, whose character map is a symbol map.
    const FontDescription faces[] = {{"Liberation Sans", 400, false},
                                     {"Liberation Serif", 700, true},
                                     {"VarnholtDingbats", 400, false}};
    QtFontCache fonts;
    for (const FontDescription& face : faces) {
        SCOPED_TRACE(face.faceName);
        const QtFontCache::Font& font = fonts.Find(face, 20);
        ASSERT_TRUE(font.raw.isValid());
        for (int code = 0; code < 256; ++code) {
            // The code is read as Windows-1252 and looked up by its Unicode character: 0x80, for
            // example, is asked for as U+20AC.
            const QString character(QChar(
                static_cast<char16_t>(Windows1252ToUnicode(static_cast<std::uint8_t>(code)))));
            const QList<quint32> alone = font.raw.glyphIndexesForString(character);
            // One character must give one glyph, or front() below would have nothing sound to
            // compare with.
            ASSERT_EQ(alone.size(), 1) << code;
            EXPECT_EQ(font.glyphs[static_cast<std::size_t>(code)], alone.front()) << code;
        }
    }
}

TEST_F(QtDeviceContextTest, TextInThePaintersFontDrawsTheSameBeforeAndAfterAnotherFont) {
    Start(200, 120);
    QFont own("Liberation Sans");
    own.setPixelSize(30);
    painter_->setFont(own);
    device_.reset(); // made again, so that it starts with the painter's font
    device_ = std::make_unique<QtDeviceContext>(*painter_);
    const std::array<std::uint8_t, 4> characters = {'W', 'a', 'v', 'e'};
    const std::array<int, 4> advances = {28, 16, 15, 0};
    device_->TextOut(5, 30, characters, advances);
    // The painter's own font was never made through CreateFont, yet selecting another returns a
    // handle for it that can be selected again.
    const FontHandle painters =
        device_->SelectFont(device_->CreateFont({"Liberation Serif", 700, true}, -20, 0));
    device_->TextOut(5, 65, characters, advances);
    device_->SelectFont(painters);
    device_->TextOut(5, 105, characters, advances);
    const QImage& image = Finish();
    // The baselines at 30, 65 and 105 lie 30 rows below the tops of the bands at 0, 35 and 75, so
    // equal text gives equal bands.
    const QImage first = image.copy(0, 0, 200, 40);
    EXPECT_FALSE(InkColumns(first).empty());
    EXPECT_EQ(image.copy(0, 75, 200, 40), first);
    // Shows that the other font really was in use in between; otherwise the equality above would
    // prove nothing.
    EXPECT_NE(image.copy(0, 35, 200, 40), first);
}

TEST_F(QtDeviceContextTest, SelectingReturnsThePreviousObject) {
    Start();
    const PenHandle black = device_->GetStockPen(StockPen::kBlack);
    const PenHandle pen = device_->CreateGeometricPen(2, LineCap::kRound, LineJoin::kRound, 0);
    // The black stock pen is what a new device starts with, so the first selection hands it back.
    EXPECT_EQ(device_->SelectPen(pen), black);
    EXPECT_EQ(device_->SelectPen(black), pen);
    const BrushHandle grey = device_->GetStockBrush(StockBrush::kLightGrey);
    const BrushHandle initial = device_->SelectBrush(grey);
    // A brush is selected from the start too, and its handle must be usable to restore it.
    EXPECT_TRUE(initial);
    EXPECT_EQ(device_->SelectBrush(initial), grey);
    // Unknown objects are refused and change nothing.
    EXPECT_FALSE(device_->SelectPen(PenHandle{12345}));
    // Selecting black returns black, which shows that the refused handle did not displace it.
    EXPECT_EQ(device_->SelectPen(black), black);
    // By now the black pen is selected again, so the deleted one is not in use.
    device_->DeletePen(pen);
    Finish();
}

} // namespace
} // namespace tarq
