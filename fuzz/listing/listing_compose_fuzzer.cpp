// Loads fuzzed bytes as a catalogue and composes every listing: the whole-catalogue sweep over
// the templates read from the file's own art, and every listing the lookup offers (every group,
// make, model and year range), composed as the listing page does, title included. A listing
// the lookup composes must compose alike without its title; a failure writes exactly one line,
// and a listing that fails through the lookup fails in the sweep too. The sweep must give the
// same result when run again, and no listing text may stay held. Each listing page built from
// a lookup has every label and cell clicked, twice over, through Track: its quote must add up
// after every click. Then the catalogue's own prices are run through a quote.
#include "catalogue/catalog.h"
#include "fuzz/support/chosen_listing_walk.h"
#include "fuzz/support/fuzz_fonts.h"
#include "fuzz/support/fuzzed_catalogue.h"
#include "fuzz/support/quote_check.h"
#include "fuzz/support/require.h"
#include "listing/chosen_listing.h"
#include "listing/listing_composer.h"
#include "listing/listing_item_rect.h"
#include "listing/listing_presentation.h"
#include "listing/listing_sweep.h"
#include "lookup/htarq_lookup.h"
#include "page/page_units.h"
#include "page/tracking_context.h"
#include "platform/testing/scripted_ui.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace tarq;
using fuzz::Require;

std::size_t LineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Clicks as the view passes them on: the pointer on the middle of the item, moved, pressed
// and released.
void Click(ListingPresentation& page, const PageRect& item) {
    const PagePoint point = CentreOf(item);
    TrackingContext pointer(96, 96);
    pointer.SetVisible({point.x, point.y, point.x + 1, point.y + 1});
    page.Track(pointer, kTrackPointerMoved);
    page.Track(pointer, kTrackButtonPressed);
    page.Track(pointer, kTrackButtonReleased);
}

void RequireQuoteAddsUp(const Quote& quote) {
    std::int64_t total = 0;
    for (const auto& [part, line] : quote.GetLines()) {
        Require(line.Picked() >= 0 && line.Quantity() >= 0);
        Require(line.Extended() == line.Quantity() * line.UnitPrice());
        total += line.Extended();
    }
    Require(quote.IsEmpty() || quote.Total() == total);
}

// Clicks every label and cell of both sections, twice over (picking, then undoing picks).
void PickEveryItem(ListingPresentation& page) {
    for (int round = 0; round < 2; ++round) {
        for (const ListingSection section : {ListingSection::kFront, ListingSection::kRear}) {
            const ListingComposer& listing = page.composer();
            const std::size_t rows = section == ListingSection::kFront ? listing.frontRows().size()
                                                                       : listing.rearRows().size();
            for (std::size_t row = 0; row < rows; ++row) {
                for (const ListingItem item :
                     {ListingItem::kLabel, ListingItem::kLeft, ListingItem::kRight}) {
                    const std::optional<PageRect> rect =
                        DrawnItemRect(listing, {Points(4), Points(4)}, section, row, item);
                    if (!rect)
                        continue;
                    Click(page, *rect);
                    RequireQuoteAddsUp(page.quote());
                }
            }
        }
    }
}

class ComposeWalk {
public:
    ComposeWalk(Catalog& catalog, std::ostringstream& diagnostics,
                const ListingTemplates& templates)
        : catalog_(catalog), diagnostics_(diagnostics), templates_(templates) {}

    // True when every listing the lookup offers composed.
    bool Run() {
        fuzz::ForEachChosenListing(catalog_,
                                   [this](HTARQlookup& lookup) { ComposeChosen(lookup); });
        return allComposed_;
    }

private:
    void ComposeChosen(HTARQlookup& lookup) {
        const PageTemplate& pageTemplate = templates_.For(lookup.productGroup());
        diagnostics_.str("");
        ListingComposer page(&pageTemplate);
        const bool composed = ComposeChosenListing(catalog_, lookup, page);
        Require(LineCount(diagnostics_.str()) == (composed ? 0 : 1));
        allComposed_ = allComposed_ && composed;

        diagnostics_.str("");
        ListingComposer untitled(&pageTemplate);
        untitled.SetProductGroup(lookup.productGroup());
        const int number = lookup.chosenListings()[lookup.chosenListing()].number;
        Require(ComposeListingAt(catalog_, *lookup.listingText(), lookup.ListingStart(number),
                                 untitled) == composed);

        diagnostics_.str("");
        QuoteSettings settings;
        ScriptedUi ui;
        ListingPresentation presented(&pageTemplate, settings, ui);
        Require(presented.Build(catalog_, lookup) == composed);
        if (composed)
            PickEveryItem(presented);
    }

    Catalog& catalog_;
    std::ostringstream& diagnostics_;
    const ListingTemplates& templates_;
    bool allComposed_ = true;
};

void RequireNoTextHeld(const Catalog& catalog) {
    const int slots = static_cast<int>(catalog.vindex().size());
    for (int slot = 0; slot < slots; ++slot)
        Require(catalog.SectionTextUses(slot) == 0);
}

// One pick of every part, a manual change of some, and the picks taken back again.
void PriceEveryPart(const Catalog& catalog) {
    std::vector<const Part*> parts;
    std::vector<fuzz::QuoteStep> steps;
    for (const Part& part : catalog.partsList()) {
        steps.push_back({parts.size(), 1, 0});
        steps.push_back({parts.size(), 0, static_cast<std::int32_t>(parts.size() % 5) - 2});
        parts.push_back(&part);
    }
    if (parts.empty())
        return;
    for (std::size_t index = 0; index < parts.size(); index += 2)
        steps.push_back({index, -1, 0});
    fuzz::RequireQuoteAddsUp(parts, steps, QuoteSettings(), catalog.canadianRate(), 15);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::LoadUniformFonts();
    fuzz::FuzzedCatalogue file(data, size);
    Catalog& catalog = file.catalog;
    std::ostringstream& diagnostics = file.diagnostics;
    if (!catalog.Load())
        return 0;

    std::istringstream artFile(file.bytes);
    const ListingTemplates templates(artFile, catalog.artOffset(), diagnostics);
    const ListingSweepResult sweep = SweepListings(catalog, templates);
    const ListingSweepResult again = SweepListings(catalog, templates);
    Require(sweep.listings == again.listings && sweep.failures == again.failures);
    Require(static_cast<int>(sweep.failures.size()) <= sweep.listings);
    RequireNoTextHeld(catalog);

    const bool allComposed = ComposeWalk(catalog, diagnostics, templates).Run();
    Require(allComposed || !sweep.failures.empty());
    RequireNoTextHeld(catalog);
    PriceEveryPart(catalog);
    return 0;
}
