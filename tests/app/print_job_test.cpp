// A print job on a recording printer: the date and time block, the header beside it and the
// content below both, a listing split from its quote over two sheets, a numerical listing in
// its printed pages, the header dialog before the first print, and the sheets a range picks.

#include "app/print_job.h"
#include "app/print_range.h"
#include "platform/testing/recording_device_context.h"
#include "tests/app/printed_document_fixture.h"

#include <gtest/gtest.h>
#include <limits>
#include <regex>

namespace tarq {
namespace {

using Strings = std::vector<std::string>;
using testing::PrintedDocument;
using testing::RecordingDeviceContext;

// 72 pixels per inch: a pixel is a point. A letter sheet's width, with its height chosen per
// test.
constexpr DeviceResolution kPrinterResolution{72, 72};
constexpr int kSheetWidth = 612;

// Monday, 21 December 2026, 17:05:09.
std::optional<std::tm> FixedTime() {
    std::tm time{};
    time.tm_year = 2026 - 1900;
    time.tm_mon = 11;
    time.tm_mday = 21;
    time.tm_wday = 1;
    time.tm_hour = 17;
    time.tm_min = 5;
    time.tm_sec = 9;
    return time;
}

// One run of text drawn.
struct DrawnText {
    int x = 0;
    int y = 0;
    std::string text;
};

std::vector<DrawnText> TextsDrawn(const RecordingDeviceContext& printer) {
    static const std::regex textOut(R"re(^TextOut (-?\d+) (-?\d+) "(.*)" \[)re");
    std::vector<DrawnText> texts;
    for (const std::string& call : printer.CallsStartingWith("TextOut")) {
        std::smatch match;
        if (std::regex_search(call, match, textOut))
            texts.push_back({std::stoi(match[1]), std::stoi(match[2]), match[3]});
    }
    return texts;
}

int CountOf(const std::vector<DrawnText>& texts, const std::string& text) {
    return static_cast<int>(std::count_if(
        texts.begin(), texts.end(), [&](const DrawnText& drawn) { return drawn.text == text; }));
}

const DrawnText* Find(const std::vector<DrawnText>& texts, const std::string& text) {
    const auto found = std::find_if(texts.begin(), texts.end(),
                                    [&](const DrawnText& drawn) { return drawn.text == text; });
    return found == texts.end() ? nullptr : &*found;
}

// Records the device clips, each with the number of printer calls made before it.
class RecordingClip : public PrintClip {
public:
    struct Change {
        std::optional<DeviceRect> clip; // empty: cleared
        std::size_t afterCalls = 0;
        friend bool operator==(const Change&, const Change&) = default;
    };

    explicit RecordingClip(const RecordingDeviceContext*& printer) : printer_(printer) {}
    void ClipTo(const DeviceRect& rect) override { changes.push_back({rect, Calls()}); }
    void Clear() override { changes.push_back({std::nullopt, Calls()}); }

    std::vector<Change> changes;

private:
    std::size_t Calls() const { return printer_->Calls().size(); }
    const RecordingDeviceContext*& printer_;
};

class PrintJobTest : public ::testing::Test {
protected:
    explicit PrintJobTest(int alderModels = 1) : printed_(alderModels) {}

    // Prepares and begins a job on sheets of `height` pixels; returns its sheet count.
    int Begin(int height, LocalClock clock = FixedTime) {
        job_ = std::make_unique<PrintJob>(printed_.document(), printed_.ui, std::move(clock));
        job_->Prepare();
        height_ = height;
        return job_->Begin(kPrinterResolution, {kSheetWidth, height});
    }

    // Prints one sheet on a fresh recording printer and keeps it for the checks.
    const RecordingDeviceContext& PrintSheet(int sheet) {
        sheets_.push_back(std::make_unique<RecordingDeviceContext>(
            kPrinterResolution, DeviceRect{0, 0, kSheetWidth, height_}, true));
        current_ = sheets_.back().get();
        job_->PrintPage(sheet, *sheets_.back(), clip_);
        return *sheets_.back();
    }

    // The texts drawn below the header and date blocks.
    std::vector<DrawnText> ContentTexts(const RecordingDeviceContext& printer) const {
        std::vector<DrawnText> texts = TextsDrawn(printer);
        const int top = job_->Layout()->contentOrigin.y;
        std::erase_if(texts, [top](const DrawnText& text) { return text.y < top; });
        return texts;
    }

    // Where the text was drawn among the last sheet's calls.
    std::size_t CallIndex(const std::string& text) const {
        const Strings& calls = current_->Calls();
        const std::string quoted = "\"" + text + "\"";
        const auto found = std::find_if(calls.begin(), calls.end(), [&](const std::string& call) {
            return call.starts_with("TextOut") && call.find(quoted) != std::string::npos;
        });
        return static_cast<std::size_t>(found - calls.begin());
    }

    PrintedDocument printed_;
    std::unique_ptr<PrintJob> job_;
    int height_ = 0;
    std::vector<std::unique_ptr<RecordingDeviceContext>> sheets_;
    const RecordingDeviceContext* current_ = nullptr;
    RecordingClip clip_{current_};
};

TEST(PrintDate, FormatsInTheClassicLocale) {
    std::tm midnight = *FixedTime();
    midnight.tm_hour = 0;
    midnight.tm_min = 0;
    midnight.tm_sec = 0;
    std::tm noon = midnight;
    noon.tm_hour = 12;
    std::tm early = midnight;
    early.tm_mon = 0;
    early.tm_mday = 5;
    early.tm_year = 99;
    const struct {
        std::optional<std::tm> time;
        PrintDateLines lines;
    } kCases[] = {
        {FixedTime(), {"Dec 21, 2026", "05:05:09 PM"}},
        {midnight, {"Dec 21, 2026", "12:00:00 AM"}},
        {noon, {"Dec 21, 2026", "12:00:00 PM"}},
        {early, {"Jan 05, 1999", "12:00:00 AM"}},
        {std::nullopt, {"", ""}},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(FormatPrintDate(c.time), c.lines) << c.lines.date;
}

// A time past the calendar's years has no local time; the job then prints empty lines
// instead of formatting garbage.
TEST(PrintDate, ATimeBeyondTheCalendarHasNoLocalTime) {
    EXPECT_FALSE(LocalTimeAt(std::numeric_limits<std::time_t>::max()).has_value());
    EXPECT_TRUE(LocalTimeAt(0).has_value());
}

TEST_F(PrintJobTest, StampsTheDateAndTimeBesideTheHeader) {
    printed_.Start();
    ASSERT_EQ(Begin(792), 1);
    const std::vector<DrawnText> texts = TextsDrawn(PrintSheet(1));
    const DrawnText* name = Find(texts, "Lakeside Garage");
    const DrawnText* phone = Find(texts, "555-0100");
    const DrawnText* date = Find(texts, "Dec 21, 2026");
    const DrawnText* time = Find(texts, "05:05:09 PM");
    ASSERT_TRUE(name && phone && date && time);
    // Both first baselines 12 points below the top; the header centred, the date block at
    // the right.
    EXPECT_EQ(name->y, 12);
    EXPECT_EQ(date->y, 12);
    EXPECT_EQ(time->y, 21);
    EXPECT_NEAR(phone->x + 18, kSheetWidth / 2, 4); // "555-0100" is about 36 points wide
    EXPECT_GT(date->x, kSheetWidth - 80);
    EXPECT_EQ(time->x, date->x);
}

TEST_F(PrintJobTest, AFailedDateFormatPrintsEmptyLines) {
    printed_.Start();
    ASSERT_EQ(Begin(792, [] { return std::optional<std::tm>(); }), 1);
    const std::vector<DrawnText> texts = TextsDrawn(PrintSheet(1));
    EXPECT_FALSE(job_->DateBlock().HasText());
    // The header's three lines, then the start page below them.
    ASSERT_GT(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "Lakeside Garage");
    EXPECT_EQ(texts[2].text, "555-0100");
    EXPECT_GE(texts[3].y, job_->Layout()->contentOrigin.y);
}

// The content starts 30 points (18 below the blocks, 12 of top margin) under the ink of
// whichever block reaches lower: the date block's two lines against a header of one, two or
// three. None of these lines has a descender, so the ink ends at most a pixel below the last
// baseline.
TEST(PrintJobBlocks, TheContentStartsBelowTheLowerBlock) {
    const struct {
        const char* address;
        const char* phone;
        int lastBaseline; // of the lower block, below the first baseline
    } kHeaders[] = {
        {"", "", 9},                       // the date block's second line
        {"12 Shore Road", "", 9},          // level with it
        {"12 Shore Road", "555-0100", 18}, // the header's third line
    };
    for (const auto& header : kHeaders) {
        PrintedDocument printed;
        printed.store.Put(kUserSection, kAddressKey, header.address);
        printed.store.Put(kUserSection, kCityKey, "");
        printed.store.Put(kUserSection, kPhoneKey, header.phone);
        printed.Start();
        PrintJob job(printed.document(), printed.ui, FixedTime);
        job.Prepare();
        job.Begin(kPrinterResolution, {kSheetWidth, 792});
        const int belowInk = job.Layout()->contentOrigin.y - 30 - header.lastBaseline;
        EXPECT_TRUE(belowInk == 0 || belowInk == 1) << header.address << header.phone;
    }
}

TEST_F(PrintJobTest, AListingWithAQuoteThatDoesNotFitGoesOnTwoSheets) {
    printed_.Start();
    printed_.ShowListing(true);
    ASSERT_EQ(Begin(792), 1) << "fits on a letter sheet";
    ASSERT_EQ(Begin(250), 2);
    const PrintLayout layout = *job_->Layout();
    const int top = layout.contentOrigin.y;
    const int left = layout.contentOrigin.x - 1;
    const int right = layout.contentOrigin.x + layout.content.width + 1;
    const int listingHeight = layout.content.height - layout.splitHeight;

    const std::vector<DrawnText> first = ContentTexts(PrintSheet(1));
    ASSERT_EQ(clip_.changes.size(), 2u);
    EXPECT_EQ(clip_.changes[0].clip, (DeviceRect{left, top - 1, right, top + listingHeight + 1}));
    EXPECT_EQ(clip_.changes[1].clip, std::nullopt);
    // The device is clipped after the header and date blocks, around the content alone.
    EXPECT_GT(clip_.changes[0].afterCalls, CallIndex("Dec 21, 2026"));
    EXPECT_LT(clip_.changes[0].afterCalls, CallIndex("Cedar"));
    EXPECT_GT(clip_.changes[1].afterCalls, CallIndex("Base"));
    EXPECT_NE(Find(first, "Cedar"), nullptr);
    EXPECT_EQ(Find(first, "total net"), nullptr);

    clip_.changes.clear();
    const std::vector<DrawnText> second = ContentTexts(PrintSheet(2));
    ASSERT_EQ(clip_.changes.size(), 2u);
    const DeviceRect band{left, top + 1, right, top + layout.splitHeight + 1};
    EXPECT_EQ(clip_.changes[0].clip, band);
    EXPECT_EQ(Find(second, "Cedar"), nullptr);
    ASSERT_FALSE(second.empty());
    EXPECT_NE(Find(second, "total net"), nullptr);
    for (const DrawnText& text : second)
        EXPECT_TRUE(text.y > band.top && text.y < band.bottom) << text.text << " at " << text.y;
    // The quote's heading comes first, just below the content top.
    EXPECT_EQ(second.front().text, "Ride Control");
    EXPECT_LT(second.front().y, top + 20);
}

TEST_F(PrintJobTest, AListingWithoutAQuotePrintsOnOneSheetWhateverItsHeight) {
    printed_.Start();
    printed_.ShowListing(false);
    ASSERT_EQ(Begin(100), 1);
    EXPECT_NE(Find(TextsDrawn(PrintSheet(1)), "Cedar"), nullptr);
    EXPECT_TRUE(clip_.changes.empty());
}

TEST_F(PrintJobTest, ANumericalListingThatFitsPrintsOnOneSheet) {
    printed_.Start();
    printed_.ShowNumericalListing();
    ASSERT_EQ(Begin(792), 1);
    const RecordingDeviceContext& sheet = PrintSheet(1);
    const std::vector<DrawnText> texts = TextsDrawn(sheet);
    EXPECT_EQ(CountOf(texts, "Alder") + CountOf(texts, "Cedar"), 2);
    EXPECT_EQ(Find(texts, "Continued"), nullptr);
    // The frame's top-left corner at the content origin.
    const PrintLayout& layout = *job_->Layout();
    const Strings frames = sheet.CallsStartingWith("Rectangle");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(frames[0].starts_with("Rectangle " + std::to_string(layout.contentOrigin.x) + " " +
                                      std::to_string(layout.contentOrigin.y) + " "))
        << frames[0];
}

class LongNumericalListingTest : public PrintJobTest {
protected:
    static constexpr int kModels = 40;
    LongNumericalListingTest() : PrintJobTest(kModels) {}
};

// Every vehicle is printed once, on a sheet it fits on, and every sheet after the first is a
// continuation.
TEST_F(LongNumericalListingTest, IsPrintedInItsPages) {
    printed_.Start();
    printed_.ShowNumericalListing();
    constexpr int kHeight = 300;
    const int sheets = Begin(kHeight);
    ASSERT_GE(sheets, 3);
    int vehicles = 0;
    for (int sheet = 1; sheet <= sheets; ++sheet) {
        const RecordingDeviceContext& printer = PrintSheet(sheet);
        const std::vector<DrawnText> texts = ContentTexts(printer);
        vehicles += CountOf(texts, "Alder") + CountOf(texts, "Cedar");
        EXPECT_EQ(CountOf(texts, "Continued"), sheet == 1 ? 0 : 1) << sheet;
        EXPECT_EQ(CountOf(texts, "UPC: "), sheet == 1 ? 1 : 0) << sheet;
        for (const DrawnText& text : texts)
            EXPECT_LT(text.y, kHeight) << text.text << " on sheet " << sheet;
        EXPECT_EQ(printer.CallsStartingWith("Rectangle").size(), 1u) << sheet;
    }
    EXPECT_EQ(vehicles, kModels + 1);
    EXPECT_TRUE(clip_.changes.empty());

    // Past the last sheet, and once the job has ended, nothing is drawn.
    EXPECT_TRUE(PrintSheet(sheets + 1).Calls().empty());
    job_->End();
    EXPECT_TRUE(PrintSheet(1).Calls().empty());
}

TEST_F(PrintJobTest, PrintingBeforeStateZipWasEverGivenOpensTheHeaderDialogFirst) {
    printed_.store.Put(kUserSection, kStateZipKey, "ON");
    printed_.Start();
    HeaderForm entered{false, "Lakeside Garage", "", "Port Elm", "OH", "44101", ""};
    printed_.Answer({HeaderAnswer{true, entered}});
    ASSERT_EQ(Begin(792), 1);
    const std::vector<HeaderForm> shown = printed_.dialogs.ShownOf<HeaderForm>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(printed_.dialogs.HasUnusedAnswers());
    const std::vector<DrawnText> texts = TextsDrawn(PrintSheet(1));
    EXPECT_NE(Find(texts, "Port Elm, OH  44101"), nullptr);

    // Given once, it is not asked again.
    printed_.Answer({});
    Begin(792);
    PrintSheet(1);
    EXPECT_TRUE(printed_.dialogs.ShownDialogs().empty());
}

// Cancelling the dialog marks the code as given, so the next print asks nothing.
TEST_F(PrintJobTest, ACancelledHeaderDialogIsNotForcedAgain) {
    printed_.store.Put(kUserSection, kStateZipKey, "ON");
    printed_.Start();
    printed_.Answer({HeaderAnswer{false, {}}});
    Begin(792);
    EXPECT_EQ(printed_.dialogs.ShownOf<HeaderForm>().size(), 1u);
    printed_.Answer({});
    Begin(792);
    PrintSheet(1);
    EXPECT_TRUE(printed_.dialogs.ShownDialogs().empty());
}

TEST(PrintRange, PicksTheSheetsAsked) {
    const struct {
        int count;
        SheetRange range;
        std::vector<int> sheets;
    } kRanges[] = {
        {3, {0, 0, false}, {1, 2, 3}}, {3, {2, 3, false}, {2, 3}},   {3, {2, 9, false}, {2, 3}},
        {3, {4, 5, false}, {}},        {3, {0, 0, true}, {3, 2, 1}}, {1, {1, 1, false}, {1}},
    };
    for (const auto& range : kRanges)
        EXPECT_EQ(SheetsToPrint(range.count, range.range), range.sheets)
            << range.range.from << "-" << range.range.to;
}

} // namespace
} // namespace tarq
