#include "listing/listing_sweep.h"

#include "catalogue/diagnostic_capture.h"
#include "catalogue/vehicle_index.h"
#include "catalogue/vehicle_tree_walk.h"
#include "listing/chosen_listing.h"
#include "listing/listing_composer.h"
#include "listing/listing_title.h"
#include "lookup/listing_elements.h"
#include "page/art_reader.h"

#include <sstream>
#include <string_view>

namespace tarq {
namespace {

// A vehicle index name as `tarq list` shows it: inline markers replaced.
std::string ShownName(Catalog& catalog, int index) {
    return std::string(catalog.PlainText(NameOf(catalog, index)));
}

// The description of a listing element as written, read as the lookup reads it; the reader's
// quote character is kept, since the sweep goes on composing with the same reader.
std::string WrittenDescription(Catalog& catalog, std::string_view text,
                               const ListingElement& element) {
    const char quote = catalog.SetQuote('"');
    std::string description;
    ReadListingDescription(catalog, text, element.afterDates, description);
    catalog.SetQuote(quote);
    return description;
}

// The description in display form, as `tarq list` shows it.
std::string ShownDescription(Catalog& catalog, std::string_view text,
                             const ListingElement& element) {
    return std::string(catalog.ExpandPlusSeparators(WrittenDescription(catalog, text, element)));
}

// Composes each listing text the walk reaches and records the listings that fail.
class ListingSweep {
public:
    ListingSweep(Catalog& catalog, const ListingTemplates& templates)
        : catalog_(catalog), templates_(templates), diagnostics_(catalog.diagnostics()) {}

    TreeStep ListingText(int group, int make, int model, int productGroup) {
        const int slot = ListingSlot(model, productGroup);
        const std::string* text = catalog_.GetSectionText(slot);
        if (text == nullptr) {
            ++result_.listings;
            Fail(group, make, model, productGroup, "", "", diagnostics_.Take());
            return TreeStep::kEnter;
        }
        for (const ListingElement& element : FindListingElements(*text)) {
            ++result_.listings;
            ListingComposer composer(&templates_.For(productGroup));
            // The title is measured with the rows, so it is laid out as the listing page has it.
            BuildListingTitle(composer.title(), ShownName(catalog_, make),
                              ShownName(catalog_, model), element.dates,
                              WrittenDescription(catalog_, *text, element));
            composer.SetProductGroup(productGroup);
            if (ComposeListingAt(catalog_, *text, element.start, composer))
                continue;
            const std::string diagnostic = diagnostics_.Take();
            std::string dates;
            element.dates.DisplayText(dates);
            Fail(group, make, model, productGroup, dates,
                 ShownDescription(catalog_, *text, element), diagnostic);
        }
        catalog_.ReleaseSectionText(slot);
        return TreeStep::kEnter;
    }

    ListingSweepResult Take() { return std::move(result_); }

private:
    void Fail(int group, int make, int model, int productGroup, const std::string& dates,
              const std::string& description, const std::string& diagnostic) {
        result_.failures.push_back(ShownName(catalog_, group) + " | " + ShownName(catalog_, make) +
                                   " | " + ShownName(catalog_, model) + " | " +
                                   std::string(ProductGroupName(productGroup)) + " | " + dates +
                                   " | " + description + ": " + diagnostic);
    }

    Catalog& catalog_;
    const ListingTemplates& templates_;
    DiagnosticCapture diagnostics_;
    ListingSweepResult result_;
};

} // namespace

ListingTemplates::ListingTemplates() {
    rideControl.ShowLabels(true);
    other.ShowLabels(false);
}

ListingTemplates::ListingTemplates(std::istream& catalogFile, std::int32_t artOffset,
                                   std::ostream& diagnostics) {
    // The labels are placed around the art's extent, so the art comes first.
    if (artOffset != 0) {
        catalogFile.clear();
        catalogFile.seekg(artOffset);
        std::ostringstream reason;
        if (!catalogFile || !ReadArt(catalogFile, reason, rideControl.Art()))
            diagnostics << "Problem with art file format in xml. (" << reason.str() << ")\n";
    }
    rideControl.ShowLabels(true);
    other.ShowLabels(false);
}

ListingSweepResult SweepListings(Catalog& catalog, const ListingTemplates& templates) {
    ListingSweep sweep(catalog, templates);
    WalkVehicleTree(catalog, sweep);
    return sweep.Take();
}

} // namespace tarq
