/*
 * Finds the sample listing with the most rows by building the page of each listing the lookup can
 * reach. One lookup steps through group, make, model, years and listing, and each full set of
 * indexes goes to a second lookup that composes the page and counts its rows. A refused step skips
 * just the branch under it. The indexes that come out can be replayed on another lookup over the
 * same catalogue.
 */
#include "bench/common/largest_sample_listing.h"

#include "catalogue/catalog_builder.h"
#include "cli/source_dir.h"
#include "listing/listing_presentation.h"
#include "platform/testing/scripted_ui.h"

#include <filesystem>
#include <vector>

namespace tarq::bench {
namespace {

// Works on a lookup of its own, so the one LargestListing is walking keeps its place. A listing
// that is refused or does not build counts as 0 rows and so cannot win.
std::size_t RowCount(Catalog& catalog, const ListingChoice& choice,
                     const ListingTemplates& templates) {
    HTARQlookup lookup(catalog);
    ScriptedUi ui;
    QuoteSettings settings;
    ListingPresentation page(&templates.For(0), settings, ui);
    if (!Choose(lookup, choice) || !page.Build(catalog, lookup))
        return 0;
    return page.composer().frontRows().size() + page.composer().rearRows().size();
}

} // namespace

std::string PackedSample(const std::string& sourceRoot, std::string& error) {
    CatalogSource source;
    std::vector<std::string> warnings;
    if (!cli::ReadSourceDirectory(std::filesystem::path(sourceRoot) / "data/sample", source,
                                  warnings, error))
        return {};
    return BuildCatalogFile(source);
}

// The && chain fixes the order and stops at the first refusal, leaving the earlier choices made in
// `lookup`. LoadYears has to come after the model and before SetYears, which picks from the loaded
// ranges.
bool Choose(HTARQlookup& lookup, const ListingChoice& choice) {
    return lookup.SetCategory(choice.group, false) && lookup.SetMake(choice.make, false) &&
           lookup.SetModel(choice.model) && lookup.LoadYears() && lookup.SetYears(choice.years) &&
           lookup.SetListing(choice.listing);
}

ListingChoice LargestListing(Catalog& catalog, const ListingTemplates& templates) {
    ListingChoice largest;
    std::size_t mostRows = 0;
    for (int group = 0; group < 3; ++group) {
        HTARQlookup lookup(catalog);
        if (!lookup.SetCategory(group, false))
            continue;
        for (int make = 0; make < static_cast<int>(lookup.makes().names.size()); ++make) {
            if (!lookup.SetMake(make, false))
                continue;
            for (int model = 0; model < static_cast<int>(lookup.models().names.size()); ++model) {
                if (!lookup.SetModel(model) || !lookup.LoadYears())
                    continue;
                for (int years = 0; years < static_cast<int>(lookup.yearRanges().size()); ++years) {
                    if (!lookup.SetYears(years))
                        continue;
                    for (int listing = 0;
                         listing < static_cast<int>(lookup.chosenListings().size()); ++listing) {
                        const ListingChoice choice{group, make, model, years, listing};
                        const std::size_t rows = RowCount(catalog, choice, templates);
                        // Strictly more, so the first of equally long listings stays. If no page
                        // has a row, the result is the all-zero choice.
                        if (rows > mostRows) {
                            mostRows = rows;
                            largest = choice;
                        }
                    }
                }
            }
        }
    }
    return largest;
}

} // namespace tarq::bench
