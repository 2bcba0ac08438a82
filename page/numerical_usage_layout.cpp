#include "page/numerical_usage_layout.h"

#include "catalogue/upc.h"
#include "lookup/usage_rows.h"
#include "page/page_units.h"
#include "page/token_text.h"

#include <cstdio>
#include <string_view>

namespace tarq {
namespace {

constexpr int kPartNumberFont = 0; // Arial Bold 12 by 14 pt
constexpr int kBoldFont = 3;       // Arial Bold 10 pt
constexpr int kPlainFont = 4;      // Arial 10 pt

constexpr std::int32_t kBoxWidth = Points(306);
constexpr std::int32_t kHeaderCentre = Points(153);
constexpr std::int32_t kHeaderLeading = Points(15);
constexpr std::int32_t kLeading = Points(11);
constexpr std::int32_t kVehicleWidth = Points(242);
constexpr std::int32_t kWrapIndent = Points(12);
constexpr std::int32_t kYearsX = Points(254);

// The dot grid: dots every 10 pt, the last at 249 pt, after texts ending by 234 pt.
constexpr std::int32_t kDotGridEnd = Points(259);
constexpr std::int32_t kDotStep = Points(10);
constexpr std::int32_t kLastDotLeaderStart = Points(234);

constexpr std::string_view kEmDash = "\x97";

constexpr std::string_view kDisclaimer =
    "Manufacturer is not responsible for any consequences resulting from installations not "
    "listed herein or for other improper use of Manufacturer's Products including "
    "installations on modified chassis or engines.";

class UsageLayout {
public:
    UsageLayout(Catalog& catalog, std::span<const ListingDates> rows)
        : catalog_(catalog), rows_(rows) {}

    void AddHeader(const Part& part, bool continued);
    void AddRows();

    TokenText& text() { return text_; }
    std::vector<LaidUsageRow>& laid() { return laid_; }

private:
    void AddHeading(std::size_t row);
    // Lays out the entry at `row` and the repeated vehicles after it; returns the row after
    // them.
    std::size_t AddEntry(std::size_t row);
    void AddDotLeader(std::int32_t xEnd);
    void AddCodesAndYears(const ListingDates& vehicle, const ListingDates& years);
    // True when a whole entry starts at `next` for the vehicle of the entry at `row`.
    bool IsRepeatedVehicle(std::size_t next, std::size_t row) const;
    std::string Name(std::int32_t nameOffset);

    TokenText text_{kPartNumberFont, kHeaderLeading, kBoxWidth};
    Catalog& catalog_;
    std::span<const ListingDates> rows_;
    std::vector<LaidUsageRow> laid_;
    std::int32_t y0_ = 0; // baseline of the next heading or entry
};

void UsageLayout::AddHeader(const Part& part, bool continued) {
    text_.AppendText(part.MG);
    if (continued) {
        text_.AppendTokens(" ");
        text_.AppendChars(kEmDash);
        text_.AppendTokens(" Continued");
    } else {
        // The code is centred on the part number's baseline.
        if (!part.PC.empty()) {
            text_.NewLine(0);
            text_.AppendText(part.PC);
            text_.AlignTab('c', kHeaderCentre);
        }
        text_.NewLine(1);
        text_.AppendText("UPC: ");
        text_.AppendText(UpcText(part.BC));
        text_.AlignTab('c', kHeaderCentre);
        text_.NewLine(1);
        text_.SetFont(kBoldFont);
        text_.SetLeading(kLeading);
        if (part.productLine != nullptr)
            text_.AppendText(part.productLine->displayName());
        text_.AlignTab('c', kHeaderCentre);
    }
    text_.NewLine(1);
    text_.SetWidth(kVehicleWidth);
    text_.SetLeading(kLeading);
    y0_ = text_.GetY();
}

void UsageLayout::AddRows() {
    std::size_t row = 0;
    while (row < rows_.size()) {
        if (IsHeadingRow(rows_[row])) {
            AddHeading(row++);
            continue;
        }
        if (row + 1 >= rows_.size())
            return; // a vehicle row without its years row
        row = AddEntry(row);
    }
}

void UsageLayout::AddHeading(std::size_t row) {
    laid_.push_back({row, y0_, LaidRowKind::kHeading});
    text_.SetFont(kPlainFont);
    text_.AppendTokens(Name(rows_[row].fromYear));
    text_.NewLine(1);
    y0_ = text_.GetY();
}

std::size_t UsageLayout::AddEntry(std::size_t row) {
    const ListingDates& vehicle = rows_[row];
    laid_.push_back({row, y0_, LaidRowKind::kEntry});

    // A wrapped vehicle line continues 12 pt in.
    text_.SetFont(kBoldFont);
    text_.SetIndent(kWrapIndent);
    text_.AppendTokens(Name(MakeNameOffset(vehicle)));
    const std::string model = Name(ModelNameOffset(vehicle));
    if (!model.empty()) {
        text_.AppendTokens(" ");
        text_.AppendChars(kEmDash);
        text_.AppendTokens(" ");
        text_.AppendTokens(model);
    }
    const std::int32_t xEnd = text_.GetX();
    text_.NewLine(1);
    text_.SetIndent(0);
    text_.SetFont(kPlainFont);
    const std::int32_t belowVehicle = text_.GetY();

    // Dots, codes and years stand on the vehicle text's first baseline.
    text_.SetPosition(StyledText::kPositionAbsoluteY, 0, y0_);
    // Compared in 64 bits: after thousands of rows the pen may stand at the end of the
    // page-unit range.
    if (std::int64_t{belowVehicle} - y0_ == kLeading)
        AddDotLeader(xEnd);
    AddCodesAndYears(vehicle, rows_[row + 1]);

    std::size_t next = row + 2;
    while (IsRepeatedVehicle(next, row)) {
        laid_.push_back({next, text_.GetY(), LaidRowKind::kRepeatedVehicle});
        AddCodesAndYears(rows_[next], rows_[next + 1]);
        next += 2;
    }

    // The next entry starts below the whole vehicle text.
    if (text_.GetY() < belowVehicle)
        text_.SetPosition(StyledText::kPositionAbsoluteY, 0, belowVehicle);
    y0_ = text_.GetY();
    return next;
}

void UsageLayout::AddDotLeader(std::int32_t xEnd) {
    for (const std::int32_t x : DotLeaderPositions(xEnd)) {
        text_.SetPosition(StyledText::kPositionAbsoluteX, x, 0);
        text_.AppendChars(".");
        text_.NewLine(0);
    }
}

void UsageLayout::AddCodesAndYears(const ListingDates& vehicle, const ListingDates& years) {
    if (PositionCode(vehicle) != 0) {
        std::string codes(1, static_cast<char>(PositionCode(vehicle)));
        if (SecondPositionCode(vehicle) != 0)
            codes += static_cast<char>(SecondPositionCode(vehicle));
        text_.AppendChars(codes);
        // The codes end at the box's right edge.
        text_.AlignTab('l', kBoxWidth);
        text_.NewLine(0);
    }
    text_.SetPosition(StyledText::kPositionAbsoluteX, kYearsX, 0);
    text_.AppendChars(YearsText(years));
    text_.NewLine(1);
}

bool UsageLayout::IsRepeatedVehicle(std::size_t next, std::size_t row) const {
    if (next + 1 >= rows_.size() || IsHeadingRow(rows_[next]))
        return false;
    return MakeNameOffset(rows_[next]) == MakeNameOffset(rows_[row]) &&
           ModelNameOffset(rows_[next]) == ModelNameOffset(rows_[row]);
}

std::string UsageLayout::Name(std::int32_t nameOffset) {
    return std::string(catalog_.PlainText(catalog_.names().data() + nameOffset));
}

} // namespace

void LayOutStartPage(TextElement& text) {
    StyledText disclaimer(kBoldFont, kLeading, kBoxWidth);
    disclaimer.AppendTokens(kDisclaimer);
    text.SetText(disclaimer);
}

std::vector<LaidUsageRow> LayOutUsage(TextElement& text, Catalog& catalog, const Part& part,
                                      std::span<const ListingDates> rows, bool continued) {
    UsageLayout layout(catalog, rows);
    layout.AddHeader(part, continued);
    layout.AddRows();
    text.SetText(layout.text());
    return std::move(layout.laid());
}

std::vector<std::int32_t> DotLeaderPositions(std::int32_t xEnd) {
    std::vector<std::int32_t> positions;
    // The pen never stands left of the box, so from here on 0 <= xEnd <= kLastDotLeaderStart
    // and every sum below stays within the dot grid.
    if (xEnd > kLastDotLeaderStart)
        return positions;
    const std::int32_t count = (kDotGridEnd - xEnd) / kDotStep;
    for (std::int32_t k = 0; k < count; ++k)
        positions.push_back(kDotGridEnd - count * kDotStep + k * kDotStep);
    return positions;
}

std::string YearsText(const ListingDates& years) {
    if (years.fromYear == 0)
        return std::string(kEmDash);
    char text[32];
    if (years.fromYear == years.toYear)
        std::snprintf(text, sizeof text, "%02d", years.fromYear % 100);
    else
        std::snprintf(text, sizeof text, "%02d-%02d", years.fromYear % 100, years.toYear % 100);
    return text;
}

} // namespace tarq
