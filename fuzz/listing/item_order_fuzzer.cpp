// Loads fuzzed bytes as a catalogue and walks the items of every listing it offers with the
// keyboard. Every item of the walk is one that hovering over its middle highlights, and the
// item found at its middle is itself, so a walk picked up from the pointer goes on from there.
// Left undoes Right and Right undoes Left; walking Right from the start visits every item once
// in order; walking Down or Up goes line by line and ends.
#include "fuzz/support/chosen_listing_walk.h"
#include "fuzz/support/fuzz_fonts.h"
#include "fuzz/support/fuzzed_catalogue.h"
#include "fuzz/support/require.h"
#include "listing/listing_item_order.h"
#include "listing/listing_item_rect.h"
#include "listing/listing_presentation.h"
#include "listing/listing_sweep.h"
#include "page/page_units.h"
#include "platform/testing/scripted_ui.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>

namespace {

using namespace tarq;
using fuzz::Require;

const PagePoint kOrigin{Points(4), Points(4)};

bool HoverHits(ListingComposer& listing, const PageRect& item) {
    const PagePoint middle = CentreOf(item);
    PageViewport pointer(96, 96);
    pointer.SetVisible({middle.x, middle.y, middle.x + 1, middle.y + 1});
    PagePoint origin = kOrigin;
    ListingHit hit;
    const int result = listing.HitTest(origin, pointer, hit);
    return result == ListingComposer::kHitLabel || result == ListingComposer::kHitLeft ||
           result == ListingComposer::kHitRight;
}

void RequireEachItemShowsUnderThePointer(ListingComposer& listing, const ListingItemOrder& order) {
    for (std::size_t index = 0; index < order.Size(); ++index) {
        Require(HoverHits(listing, order.Rect(index)));
        Require(order.ItemAt(CentreOf(order.Rect(index))) == index);
    }
}

void RequireSidewaysStepsUndo(const ListingItemOrder& order) {
    const std::size_t size = order.Size();
    for (std::size_t index = 0; index < size; ++index) {
        const std::optional<std::size_t> right = order.Step(index, ItemStep::kRight);
        Require(right == (index + 1 < size ? std::optional(index + 1) : std::nullopt));
        if (right)
            Require(order.Step(*right, ItemStep::kLeft) == index);
        const std::optional<std::size_t> left = order.Step(index, ItemStep::kLeft);
        if (left)
            Require(order.Step(*left, ItemStep::kRight) == index);
    }
    // Walking Right from no item visits every item once, in order.
    std::optional<std::size_t> at;
    for (std::size_t expected = 0; expected < size; ++expected) {
        at = order.Step(at, ItemStep::kRight);
        Require(at == expected);
    }
    Require(!order.Step(at, ItemStep::kRight));
}

// Walks Up or Down from every item to the end; each step goes to a line further that way, so
// the walk ends within as many steps as there are items.
void RequireVerticalWalksEnd(const ListingItemOrder& order) {
    for (const ItemStep step : {ItemStep::kDown, ItemStep::kUp}) {
        for (std::size_t start = 0; start < order.Size(); ++start) {
            std::optional<std::size_t> at = start;
            std::size_t steps = 0;
            while (const std::optional<std::size_t> next = order.Step(at, step)) {
                Require(*next < order.Size() && ++steps <= order.Size());
                // Items are held in reading order, so a later line has later items.
                Require(step == ItemStep::kDown ? *next > *at : *next < *at);
                at = next;
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::LoadUniformFonts();
    fuzz::FuzzedCatalogue file(data, size);
    Catalog& catalog = file.catalog;
    if (!catalog.Load())
        return 0;
    std::istringstream artFile(file.bytes);
    const ListingTemplates templates(artFile, catalog.artOffset(), file.diagnostics);

    fuzz::ForEachChosenListing(catalog, [&](HTARQlookup& lookup) {
        QuoteSettings settings;
        ScriptedUi ui;
        ListingPresentation page(&templates.For(lookup.productGroup()), settings, ui);
        if (!page.Build(catalog, lookup))
            return;
        ListingComposer& listing = page.composer();
        const ListingItemOrder order(listing, kOrigin);
        RequireEachItemShowsUnderThePointer(listing, order);
        RequireSidewaysStepsUndo(order);
        RequireVerticalWalksEnd(order);
    });
    return 0;
}
