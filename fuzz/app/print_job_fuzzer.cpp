// Prints the start page, a listing with and without its quote, or a numerical listing of a
// fuzzed length, on a printer of fuzzed resolution and printable size, then picks the sheets
// of a fuzzed page range. The job must end with at least one sheet and print the whole page:
// every vehicle of a numerical listing once, a listing's vehicle and its quote's total, on
// their own sheets when split. Each sheet draws without a message, a misused or a leaked
// device object, and every box it draws reaches into the printable area, or while the job
// clips to a band of the content, into that band. The sheets picked lie within the job, each
// once, in the order asked for.
#include "app/print_job.h"
#include "app/print_range.h"
#include "fuzz/support/require.h"
#include "platform/testing/recording_device_context.h"
#include "tests/app/printed_document_fixture.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace tarq;
using fuzz::Require;
using testing::PrintedDocument;

std::optional<std::tm> NewYear() {
    std::tm time{};
    time.tm_year = 2027 - 1900;
    time.tm_mday = 1;
    return time;
}

// Whether `a` touches `b`; an empty `a` (a line too thin to see) touches where it lies.
bool Meets(const DeviceRect& a, const DeviceRect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// A printer that checks that every box drawn reaches into the area that can show: the sheet,
// or while the job clips to a band of the content, that band (which may reach past a sheet
// too short for it; the printer cuts it there). Text runs are not checked: a text element
// that shows in part draws all its lines, and the printer cuts those beyond the area.
class CheckedPrinter : public testing::RecordingDeviceContext, public PrintClip {
public:
    CheckedPrinter(DeviceResolution resolution, DeviceSize printable)
        : RecordingDeviceContext(resolution, {0, 0, printable.width, printable.height}, true),
          sheet_{-1, -1, printable.width + 1, printable.height + 1}, shown_(sheet_) {}

    void ClipTo(const DeviceRect& rect) override {
        Require(!clipped_);
        clipped_ = true;
        shown_ = rect;
    }
    void Clear() override {
        Require(clipped_);
        clipped_ = false;
        shown_ = sheet_;
    }
    bool Clipped() const { return clipped_; }

    void Rectangle(const DeviceRect& rect) override {
        Require(Meets(rect, shown_));
        RecordingDeviceContext::Rectangle(rect);
    }

private:
    DeviceRect sheet_;
    DeviceRect shown_;
    bool clipped_ = false;
};

void ShowPage(PrintedDocument& printed, int page) {
    printed.Start();
    switch (page) {
    case 1:
    case 2:
        printed.ShowListing(page == 2);
        break;
    case 3:
        printed.ShowNumericalListing();
        break;
    default:
        break;
    }
}

// The text runs of `printer` that read `text`.
int RunsOf(const testing::RecordingDeviceContext& printer, const std::string& text) {
    const std::string quoted = " \"" + text + "\" [";
    int runs = 0;
    for (const std::string& call : printer.CallsStartingWith("TextOut"))
        runs += call.find(quoted) != std::string::npos ? 1 : 0;
    return runs;
}

// Nothing of the page is lost: a numerical listing prints each vehicle once over its sheets,
// and a listing split from its quote prints the vehicle on the first sheet and the quote's
// total on the second, each there only.
void RequireWholePagePrinted(int page, int models, const std::vector<int>& vehicleRuns,
                             const std::vector<int>& totalRuns) {
    const int vehicles = std::accumulate(vehicleRuns.begin(), vehicleRuns.end(), 0);
    if (page == 3)
        Require(vehicles == models + 1);
    if (page != 2)
        return;
    if (vehicleRuns.size() == 1) {
        Require(vehicleRuns[0] >= 1 && totalRuns[0] >= 1);
        return;
    }
    Require(vehicleRuns.size() == 2 && vehicleRuns[0] >= 1 && vehicleRuns[1] == 0 &&
            totalRuns[0] == 0 && totalRuns[1] >= 1);
}

void RequireSheetsPicked(FuzzedDataProvider& input, int count) {
    const SheetRange range{input.ConsumeIntegralInRange(-2, count + 3),
                           input.ConsumeIntegralInRange(-2, count + 3), input.ConsumeBool()};
    const std::vector<int> sheets = SheetsToPrint(count, range);
    const int first = std::max(range.from, 1);
    const int last = range.to == 0 ? count : std::min(range.to, count);
    Require(sheets.size() == static_cast<std::size_t>(std::max(last - first + 1, 0)));
    for (std::size_t index = 0; index < sheets.size(); ++index) {
        Require(sheets[index] >= 1 && sheets[index] <= count);
        const int expected =
            range.lastFirst ? last - static_cast<int>(index) : first + static_cast<int>(index);
        Require(sheets[index] == expected);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const int models = input.ConsumeIntegralInRange(1, 60);
    const int page = input.ConsumeIntegralInRange(0, 3);
    // Printers print at 72 pixels per inch or finer.
    const DeviceResolution resolution{input.ConsumeIntegralInRange(72, 4800),
                                      input.ConsumeIntegralInRange(72, 4800)};
    // From an inch, room for the blocks and the content's top, to sixty inches on a side.
    const DeviceSize printable{input.ConsumeIntegralInRange(resolution.x, 60 * resolution.x),
                               input.ConsumeIntegralInRange(resolution.y, 60 * resolution.y)};

    PrintedDocument printed(models);
    ShowPage(printed, page);
    PrintJob job(printed.document(), printed.ui, NewYear);
    job.Prepare();
    const int sheets = job.Begin(resolution, printable);
    Require(sheets >= 1 && sheets == job.SheetCount());
    std::vector<int> vehicleRuns;
    std::vector<int> totalRuns;
    for (int sheet = 1; sheet <= sheets; ++sheet) {
        CheckedPrinter printer(resolution, printable);
        job.PrintPage(sheet, printer, printer);
        Require(!printer.Calls().empty() && !printer.Clipped());
        Require(printer.Misuses().empty() && printer.LiveObjectCount() == 0);
        vehicleRuns.push_back(RunsOf(printer, "Alder") + RunsOf(printer, "Cedar"));
        totalRuns.push_back(RunsOf(printer, "total net"));
    }
    Require(printed.ui.MessageTexts().empty());
    RequireWholePagePrinted(page, models, vehicleRuns, totalRuns);
    job.End();
    RequireSheetsPicked(input, sheets);
    return 0;
}
