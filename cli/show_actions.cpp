/*
 * Carries the quote options of the command line over to the listing page. Parsing fills a
 * QuoteOptions with raw strings. ApplyQuoteSettings and ApplyQuoteActions later check these
 * strings, so a bad value fails there and not in the option parser. Clicks reach the page as
 * tracking events. A quantity travels through the shared CommandLineUi, which hands it back when
 * the page asks for it. The first failure ends the run with its status, and the actions before it
 * stay applied.
 */
#include "cli/show_actions.h"

#include "cli/command.h"
#include "listing/listing_item_rect.h"
#include "page/page_units.h"
#include "page/quote_entry.h"
#include "page/tracking_context.h"

#include <charconv>
#include <string_view>

namespace tarq::cli {
namespace {

// The pointer of a click is one pixel of a screen at 96 dpi, as the view passes it on.
constexpr std::int32_t kScreenDpi = 96;
constexpr std::int32_t kPointerSize = kPageUnitsPerInch / kScreenDpi;

// Where the page draws its listing.
constexpr PagePoint kListingOrigin{Points(4), Points(4)};

// The defaults carry meaning: ParsePick leaves `section` alone for "front" and `item` alone for
// "label", so changing a default here changes what those words select.
struct Pick {
    ListingSection section = ListingSection::kFront;
    std::size_t row = 0;
    ListingItem item = ListingItem::kLabel;
};

// Succeeds only when the digits reach the end of the text: "12x" stops at the x and fails. A sign
// fails too, since from_chars takes no minus for an unsigned type and no plus at all.
bool ParseCount(std::string_view text, std::size_t& value) {
    const char* end = text.data() + text.size();
    return !text.empty() && std::from_chars(text.data(), end, value).ptr == end;
}

std::optional<Pick> ParsePick(std::string_view text) {
    const std::size_t first = text.find(':');
    // Without a first colon this is npos as well, so the one test below covers both missing
    // separators. For "rear:3:left" the colons are at 4 and 6, which gives the row "3" and the
    // item "left".
    const std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    const std::string_view side = text.substr(0, first);
    const std::string_view row = text.substr(first + 1, second - first - 1);
    // Takes everything after the second colon, so a third one ends up in the item:
    // "front:2:left:x" is refused for its item "left:x".
    const std::string_view item = text.substr(second + 1);
    Pick pick;
    if (side == "rear")
        pick.section = ListingSection::kRear;
    else if (side != "front")
        return std::nullopt;
    if (item == "left")
        pick.item = ListingItem::kLeft;
    else if (item == "right")
        pick.item = ListingItem::kRight;
    else if (item != "label")
        return std::nullopt;
    if (!ParseCount(row, pick.row))
        return std::nullopt;
    return pick;
}

// Prints what the dialog shows for `text`; false when it refuses the amount.
bool ReadAmount(const std::string& text, bool money, std::int32_t& value, std::ostream& err) {
    const ParsedAmount amount = ParseAmount(text, money);
    for (std::string_view warning : amount.warnings)
        err << warning << '\n';
    // Stored before the sign is tested: after a refusal the caller's variable holds the negative
    // amount, so a caller must stop on false.
    value = amount.value;
    return amount.value >= 0;
}

// One click on the item: moved over it, pressed, released.
int Click(ListingPresentation& page, const std::string& text, std::ostream& err) {
    const std::optional<Pick> pick = ParsePick(text);
    if (!pick) {
        err << "tarq show: --pick " << text << ": expected SIDE:ROW:ITEM with SIDE front or "
            << "rear and ITEM label, left or right\n";
        return kUsageError;
    }
    const std::optional<PageRect> rect =
        DrawnItemRect(page.composer(), kListingOrigin, pick->section, pick->row, pick->item);
    if (!rect) {
        err << "tarq show: --pick " << text << ": the listing draws no such item\n";
        return kUsageError;
    }
    const PagePoint centre = CentreOf(*rect);
    TrackingContext pointer(kScreenDpi, kScreenDpi);
    // The pointer's square has its top left corner on the centre and is one screen pixel wide and
    // high. The three events share it, so press and release fall on the same spot.
    pointer.SetVisible({centre.x, centre.y, centre.x + kPointerSize, centre.y + kPointerSize});
    page.Track(pointer, kTrackPointerMoved);
    page.Track(pointer, kTrackButtonPressed);
    page.Track(pointer, kTrackButtonReleased);
    return kSuccess;
}

// The quantity command for one PART=N.
int EnterQuantity(const std::string& text, const Catalog& catalog, ListingPresentation& page,
                  QuoteSettings& settings, CommandLineUi& ui, std::ostream& err) {
    // Searches from the right, so a part number may itself hold an equals sign: "A=B=3" means part
    // "A=B" with quantity 3. A position of 0 would leave no part number.
    const std::size_t equals = text.rfind('=');
    if (equals == std::string::npos || equals == 0) {
        err << "tarq show: --quantity " << text << ": expected PART=N\n";
        return kUsageError;
    }
    const std::string number = text.substr(0, equals);
    const auto part = catalog.partsList().FindNumber(number);
    if (part == catalog.partsList().end()) {
        err << "tarq show: --quantity: no part numbered " << number << " in the catalogue\n";
        return kRejectedInput;
    }
    const CheckedInteger quantity = CheckManualQuantity(text.substr(equals + 1));
    if (!quantity.valid) {
        err << quantity.message << '\n';
        return kUsageError;
    }
    // Points at the catalogue's own entry and is not cleared here, so the catalogue must outlive
    // the use of these settings.
    settings.currentPart = &*part;
    // Must be set before the command runs, because AskQuantity returns this field. The reset
    // afterwards keeps a later question from getting the same number again.
    ui.quantity = quantity.value;
    PageRect changed;
    page.ApplyQuoteChange(kQuoteManualQuantity, changed);
    ui.quantity.reset();
    return kSuccess;
}

} // namespace

// The parser keeps references to the fields of `options`, so that object must live until parsing
// is over. Turning extra arguments off makes each --pick or --quantity take one value. Otherwise a
// vector option would also swallow the arguments that follow it.
void AddQuoteOptions(CLI::App& show, QuoteOptions& options) {
    show.add_flag("--canadian", options.canadian, "quote in Canadian dollars");
    show.add_option("--discount", options.discount, "discount percentage, 0 to 95");
    show.add_option("--labor-rate", options.labourRate, "labour rate per hour, as \"45.50\"");
    show.add_option("--pick", options.picks,
                    "click a listing item: SIDE:ROW:ITEM, SIDE front or rear, ROW the row's "
                    "index in the JSON, ITEM label, left or right (repeatable)")
        ->allow_extra_args(false);
    show.add_option("--quantity", options.quantities,
                    "manual quantity of a part, PART=N with N from -8 to 9 (repeatable)")
        ->allow_extra_args(false);
    show.add_option("--hours", options.hours, "labour hours, as \"2.5\"");
}

MessageAnswer CommandLineUi::ShowMessage(const std::string& /*text*/, MessageButtons buttons,
                                         MessageIcon /*icon*/) {
    return buttons == MessageButtons::kOk ? MessageAnswer::kOk : MessageAnswer::kNo;
}

std::optional<std::int32_t> CommandLineUi::AskQuantity(const std::string& /*message*/,
                                                       std::int32_t /*quantity*/) {
    // The parameter is unnamed, so this is the member that EnterQuantity fills; it is empty
    // outside that command.
    return quantity;
}

int ApplyQuoteSettings(const QuoteOptions& options, const Catalog& catalog, QuoteSettings& settings,
                       std::ostream& err) {
    // Called with false as well, so leaving the flag out sets the currency explicitly. The
    // discount and the labour rate keep their present values when their options are absent.
    settings.SetCanadian(options.canadian, catalog.canadianRate());
    if (options.discount) {
        const CheckedInteger discount = CheckDiscount(*options.discount);
        if (!discount.valid) {
            err << discount.message << '\n';
            return kUsageError;
        }
        settings.discount = discount.value;
    }
    if (options.labourRate && !ReadAmount(*options.labourRate, true, settings.labourRate, err))
        return kUsageError;
    return kSuccess;
}

int ApplyQuoteActions(const QuoteOptions& options, const Catalog& catalog,
                      ListingPresentation& page, QuoteSettings& settings, CommandLineUi& ui,
                      std::ostream& err) {
    for (const std::string& pick : options.picks) {
        if (const int status = Click(page, pick, err); status != kSuccess)
            return status;
    }
    for (const std::string& quantity : options.quantities) {
        if (const int status = EnterQuantity(quantity, catalog, page, settings, ui, err);
            status != kSuccess)
            return status;
    }
    if (!options.hours)
        return kSuccess;
    std::int32_t hours = 0;
    if (!ReadAmount(*options.hours, false, hours, err))
        return kUsageError;
    // Hours equal to the quote's present ones are no change, so the page gets no command.
    // Otherwise the quote takes the new value before the page is told about it.
    if (hours == page.quote().LabourHours())
        return kSuccess;
    page.quote().SetLabourHours(hours);
    PageRect changed;
    page.ApplyQuoteChange(kQuoteLabourChanged, changed);
    return kSuccess;
}

} // namespace tarq::cli
