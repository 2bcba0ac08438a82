#pragma once

// A listing presentation built through the lookup over a small catalogue whose one vehicle
// has a given listing, with clicks on its rows as the view makes them.

#include "listing/listing_item_rect.h"
#include "listing/listing_presentation.h"
#include "lookup/htarq_lookup.h"
#include "page/quote_settings.h"
#include "page/tracking_context.h"
#include "platform/testing/scripted_ui.h"
#include "tests/listing/listing_fixture.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tarq::testing {

class PresentedListing {
public:
    // `listingAttributes` go into the listing start tag after its dates and description;
    // `body` is the listing element's content. Built over the standard parts and footnotes.
    explicit PresentedListing(const std::string& body, const std::string& listingAttributes = "",
                              std::vector<ScriptedUi::Answer> answers = {});

    // One click on the item: the pointer moved to the centre of its drawn rectangle, the button
    // pressed and released. False when the item is not drawn.
    bool Click(ListingSection section, std::size_t row, ListingItem item);
    bool ClickFront(std::size_t row, ListingItem item = ListingItem::kLabel) {
        return Click(ListingSection::kFront, row, item);
    }

    // The pointer at `point`, as the view passes it on.
    TrackingContext PointerAt(const PagePoint& point) const;

    // "MG picked manual" for every quote line, in the quote's order.
    std::vector<std::string> QuoteLines() const;
    // Each row of the section as "L", "R", "LR" or "" after its picked cells.
    std::vector<std::string> Picks(ListingSection section = ListingSection::kFront) const;

    const Part& PartNumbered(const std::string& mg) const;

    FixtureCatalog catalog;
    QuoteSettings settings;
    ScriptedUi ui;
    HTARQlookup lookup;
    ListingPresentation presentation;
    bool built = false;
    // The context of the last click, after the release.
    TrackingContext context{96, 96};
};

} // namespace tarq::testing
