/*
 * Gathers the warnings about a loaded catalogue in two steps that append to the same list: a trial
 * read of the art section from a separate stream, then a walk of the vehicle tree with WarningWalk
 * as its visitor. The order of the two calls sets the order of the lines, and a warning from one
 * step does not stop the other.
 */
#include "cli/catalog_warnings.h"

#include "catalogue/vehicle_index.h"
#include "catalogue/vehicle_tree_walk.h"
#include "cli/finding_texts.h"
#include "lookup/listing_elements.h"
#include "page/art_drawing.h"
#include "page/art_reader.h"

#include <sstream>
#include <string_view>

namespace tarq::cli {
namespace {

class WarningWalk {
public:
    WarningWalk(Catalog& catalog, std::vector<std::string>& warnings)
        : catalog_(catalog), warnings_(warnings) {}

    // The walk enters the group even after a warning, so the listing texts below it are still
    // checked.
    TreeStep Group(int group) {
        const int number = GroupNumber(catalog_, group);
        if (number > kLastShownGroup)
            warnings_.push_back(ShownName(group) + ": " + UnshownGroupText(number));
        return TreeStep::kEnter;
    }

    TreeStep ListingText(int group, int make, int model, int productGroup) {
        const int slot = ListingSlot(model, productGroup);
        const std::string* text = catalog_.GetSectionText(slot);
        // A text that cannot be read is the listing check's failure to report.
        if (text == nullptr)
            return TreeStep::kEnter;
        if (FindListingElements(*text).empty())
            warnings_.push_back(
                ShownName(group) + " | " + ShownName(make) + " | " + ShownName(model) + " | " +
                std::string(ProductGroupName(productGroup)) + ": " + std::string(kNoListingText));
        // Released only after FindListingElements has read the text; the pointer must not be used
        // past this point.
        catalog_.ReleaseSectionText(slot);
        return TreeStep::kEnter;
    }

private:
    std::string ShownName(int index) {
        return std::string(catalog_.PlainText(NameOf(catalog_, index)));
    }

    Catalog& catalog_;
    std::vector<std::string>& warnings_;
};

void WarnOfRefusedArt(const Catalog& catalog, std::istream& catalogFile,
                      std::vector<std::string>& warnings) {
    if (catalog.artOffset() == 0)
        return;
    // A seek does nothing on a stream in a failed state, so flags left by earlier reads are
    // dropped first.
    catalogFile.clear();
    catalogFile.seekg(catalog.artOffset());
    std::ostringstream reason;
    ArtDrawing drawing;
    // If the seek fails, ReadArt is not called and the warning carries an empty reason. The
    // drawing itself is discarded, as only the outcome of the read counts.
    if (!catalogFile || !ReadArt(catalogFile, reason, drawing))
        warnings.push_back(RefusedArtText("the art section", reason.str()));
}

} // namespace

std::vector<std::string> CatalogWarnings(Catalog& catalog, std::istream& catalogFile) {
    std::vector<std::string> warnings;
    WarnOfRefusedArt(catalog, catalogFile, warnings);
    WarningWalk walk(catalog, warnings);
    WalkVehicleTree(catalog, walk);
    return warnings;
}

} // namespace tarq::cli
