/*
 * Sets up a built listing presentation for tests, with clicks that go through its pointer tracking
 * and results read back as plain strings. Construction loads a catalogue made from the given
 * listing text, walks the lookup down to one listing and builds the presentation, leaving the
 * outcome in built. Click finds where an item is drawn and sends pointer events there. QuoteLines
 * and Picks then read the state those events left behind.
 */
#include "page/page_units.h"
#include "tests/listing/presentation_fixture.h"

#include <optional>
#include <stdexcept>
#include <utility>

namespace tarq::testing {

namespace {

std::string ListingText(const std::string& attributes, const std::string& body) {
    return "<listing dates=\"1999-2003\" d=\"Base\"" +
           (attributes.empty() ? std::string() : " " + attributes) + ">\n" + body +
           "\n</listing>\n";
}

bool ChooseTheListing(HTARQlookup& lookup) {
    // The choices go from the outside in, and the chain stops at the first refusal, so no choice
    // is tried on top of one that failed.
    return lookup.SetCategory(0, false) && lookup.SetMake(0, false) && lookup.SetModel(0) &&
           lookup.LoadYears() && lookup.SetYears(0) && lookup.SetListing(0);
}

} // namespace

PresentedListing::PresentedListing(const std::string& body, const std::string& listingAttributes,
                                   std::vector<ScriptedUi::Answer> answers)
    : catalog(StandardParts(), StandardFootnotes(), ListingText(listingAttributes, body)),
      ui(std::move(answers)), lookup(catalog.catalog), presentation(nullptr, settings, ui) {
    // A catalogue that failed to load or a refused choice leaves built false without Build being
    // called.
    built =
        catalog.loaded && ChooseTheListing(lookup) && presentation.Build(catalog.catalog, lookup);
}

TrackingContext PresentedListing::PointerAt(const PagePoint& point) const {
    TrackingContext pointer(96, 96);
    // The area is one unit wide and high with the point as its first corner: (10, 20) gives {10,
    // 20, 11, 21}.
    pointer.SetVisible({point.x, point.y, point.x + 1, point.y + 1});
    return pointer;
}

bool PresentedListing::Click(ListingSection section, std::size_t row, ListingItem item) {
    // An item that is not drawn has no rectangle; Click then returns false and sends no event.
    const std::optional<PageRect> rect =
        DrawnItemRect(presentation.composer(), {Points(4), Points(4)}, section, row, item);
    if (!rect)
        return false;
    context = PointerAt(CentreOf(*rect));
    // Move, press and release go through the same context at the same point, in the order a real
    // click has.
    presentation.Track(context, kTrackPointerMoved);
    presentation.Track(context, kTrackButtonPressed);
    presentation.Track(context, kTrackButtonReleased);
    return true;
}

std::vector<std::string> PresentedListing::QuoteLines() const {
    std::vector<std::string> lines;
    for (const auto& [part, line] : presentation.quote().GetLines())
        lines.push_back(part->MG + " " + std::to_string(line.Picked()) + " " +
                        std::to_string(line.Manual()));
    return lines;
}

std::vector<std::string> PresentedListing::Picks(ListingSection section) const {
    const ListingComposer& composer = presentation.composer();
    std::vector<std::string> picks;
    // Sections other than kFront read the rear rows. Each row adds one string, "", "L", "R" or
    // "LR", so indexes match the rows.
    for (const ListingRow& row :
         section == ListingSection::kFront ? composer.frontRows() : composer.rearRows())
        picks.push_back(std::string(row.left.picked ? "L" : "") + (row.right.picked ? "R" : ""));
    return picks;
}

const Part& PresentedListing::PartNumbered(const std::string& mg) const {
    const auto part = catalog.catalog.partsList().FindNumber(mg);
    // The end iterator must not be dereferenced, so an unknown number throws and names itself.
    if (part == catalog.catalog.partsList().end())
        throw std::invalid_argument("no part " + mg + " in the test catalogue");
    return *part;
}

} // namespace tarq::testing
