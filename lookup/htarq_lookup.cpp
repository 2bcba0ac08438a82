/*
 * Carries a lookup from vehicle group down to a single listing, each step building the list the
 * next one picks from. The index of the make list is the group's tree node, that of the model list
 * is the make's node, and that of the years list is the listing slot. A session holds at most one
 * counted use of a cached listing text, which ResetListings gives back when the group, make or
 * model changes. FindUsage reuses listings_ for usage rows, taking and releasing one model's text
 * after another.
 */
#include "lookup/htarq_lookup.h"

#include "catalogue/vehicle_index.h"
#include "catalogue/vehicle_tree_walk.h"
#include "lookup/listing_elements.h"
#include "lookup/packed_position.h"
#include "lookup/text_search.h"
#include "lookup/usage_collector.h"

#include <utility>

namespace tarq {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// Lists are matched by the name pointer, not the text, so that equal names of two makes (or
// models) still lead to their own triplets.
struct NodeNamed {
    const Catalog& catalog;
    const char* name;
    // Stays kNoIndex when no node matches, which SetMake and SetModel report as an error.
    int found = kNoIndex;

    TreeStep Match(int index) {
        if (NameOf(catalog, index) != name)
            return TreeStep::kSkip;
        found = index;
        return TreeStep::kStop;
    }
    TreeStep Make(int, int make) { return Match(make); }
    TreeStep Model(int, int, int model) { return Match(model); }
};

// Turns a name of the make list back into its tree index. The list holds only makes that passed
// the flag test, so a position in it says nothing about the position in the tree.
int MakeNamed(const Catalog& catalog, int group, const char* name) {
    NodeNamed walk{catalog, name};
    WalkMakes(catalog, group, walk);
    return walk.found;
}

int ModelNamed(const Catalog& catalog, int make, const char* name) {
    NodeNamed walk{catalog, name};
    // The group is given as kNoIndex because NodeNamed::Model ignores it.
    WalkModels(catalog, kNoIndex, make, walk);
    return walk.found;
}

// Guards the index arguments of the setters. With an empty list no index passes, so a step whose
// list has not been built refuses every choice.
bool IsIndexOf(int index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

} // namespace

HTARQlookup::HTARQlookup(Catalog& catalog) : catalog_(&catalog) {}

HTARQlookup::HTARQlookup(const HTARQlookup& other)
    : debugLevel(other.debugLevel), catalog_(other.catalog_), group_(other.group_),
      productGroup_(other.productGroup_), lift_(other.lift_), steering_(other.steering_),
      makes_(other.makes_), models_(other.models_) {
    if (other.listingText_ == nullptr) {
        // No listing text means no years were loaded; what remains are usage rows.
        years_.index = other.years_.index;
        listings_ = other.listings_;
        return;
    }
    // The years list names point into the source's years text: build them anew, which also
    // takes this session's own use of the cached listing text. The same cached text gives the
    // same listings and ranges, so the chosen range and listings carry over as they are; they
    // are not read again, which would repeat a failed range's message.
    years_.index = other.years_.index;
    // If the text cannot be loaded again, the copy still has its group, make, model and slot, but
    // no years, chosen range or listings.
    if (!LoadYears())
        return;
    years_.chosen = other.years_.chosen;
    chosenListings_ = other.chosenListings_;
    chosenListing_ = other.chosenListing_;
}

HTARQlookup& HTARQlookup::operator=(const HTARQlookup& other) {
    if (this != &other) {
        // The copy is finished before this session changes. After the swap it owns the old state,
        // and its destructor releases the listing text this session held.
        HTARQlookup copy(other);
        Swap(copy);
    }
    return *this;
}

HTARQlookup::~HTARQlookup() {
    ResetListings();
}

// A new data member must be added here as well, or assignment will leave it behind. years_,
// yearsText_ and listingText_ have to move together: the names point into the years text, and the
// slot in years_.index is what releases the listing text.
void HTARQlookup::Swap(HTARQlookup& other) noexcept {
    using std::swap;
    swap(debugLevel, other.debugLevel);
    swap(catalog_, other.catalog_);
    swap(group_, other.group_);
    swap(productGroup_, other.productGroup_);
    swap(lift_, other.lift_);
    swap(steering_, other.steering_);
    swap(makes_, other.makes_);
    swap(models_, other.models_);
    swap(years_, other.years_);
    swap(yearRanges_, other.yearRanges_);
    swap(listings_, other.listings_);
    swap(chosenListings_, other.chosenListings_);
    swap(chosenListing_, other.chosenListing_);
    swap(yearsText_, other.yearsText_);
    swap(listingText_, other.listingText_);
}

bool HTARQlookup::SetCategory(int group, bool lift) {
    if (group == group_ && lift == lift_)
        return makes_.index != -1;
    const int groupIndex = FindGroup(*catalog_, group);
    if (groupIndex == kNoIndex)
        return false;
    // Steering stabilizer makes are the ride-control makes: steering is chosen after the make.
    const int mask = ProductGroupFlag(lift ? kLiftSupport : kRideControl);
    const int end = EndOfChildren(*catalog_, groupIndex);
    if (end == FirstChild(groupIndex))
        return false;

    // The checks are over, so a refused call has left the earlier choices whole. ResetListings
    // must still see the old slot, as it releases the text by it.
    group_ = group;
    lift_ = lift;
    ResetListings();
    models_.Clear();
    makes_.Clear();
    makes_.index = groupIndex;
    struct MakeList {
        const Catalog& catalog;
        int mask;
        LookupList& makes;

        TreeStep Make(int, int make) {
            // A make without the wanted flag is left out, so the call can succeed with an empty
            // make list.
            if ((Flags(catalog, make) & mask) != 0)
                makes.names.push_back(NameOf(catalog, make));
            return TreeStep::kSkip;
        }
    } walk{*catalog_, mask, makes_};
    WalkMakes(*catalog_, groupIndex, walk);
    return true;
}

bool HTARQlookup::SetMake(int make, bool steering) {
    if (!IsIndexOf(make, makes_.names.size()))
        return false;
    if (makes_.chosen != -1) {
        // Tested before the refusal below. In a lift-support lookup a first SetMake(0, true) is
        // accepted with the product group set to lift support; repeating it succeeds, while
        // SetMake(1, true) then fails.
        if (make == makes_.chosen && steering == steering_)
            return true;
        if (steering && lift_)
            return false;
    }
    const int makeIndex = MakeNamed(*catalog_, makes_.index, makes_.names[make]);
    if (makeIndex == kNoIndex) {
        catalog_->diagnostics() << "HTARQlookup::SetMake error.\n";
        return false;
    }

    makes_.chosen = make;
    steering_ = steering;
    productGroup_ = lift_ ? kLiftSupport : steering ? kSteeringStabilizer : kRideControl;
    ResetListings();
    models_.Clear();
    models_.index = makeIndex;
    struct ModelList {
        const Catalog& catalog;
        int productGroup;
        LookupList& models;

        TreeStep Model(int, int, int model) {
            // Only models with a listing in the current product group are offered, which is why
            // productGroup_ is set before this walk.
            if (HasListing(catalog, model, productGroup))
                models.names.push_back(NameOf(catalog, model));
            return TreeStep::kSkip;
        }
    } walk{*catalog_, productGroup_, models_};
    WalkModels(*catalog_, makes_.index, makeIndex, walk);
    return true;
}

bool HTARQlookup::SetModel(int model) {
    if (!IsIndexOf(model, models_.names.size()))
        return false;
    if (model == models_.chosen)
        return true;
    const int modelIndex = ModelNamed(*catalog_, models_.index, models_.names[model]);
    if (modelIndex == kNoIndex) {
        catalog_->diagnostics() << "HTARQlookup::SetModel error.\n";
        return false;
    }
    // Has to come before years_.index takes the new slot; otherwise the release would go to the
    // wrong slot and the old text would stay in use.
    ResetListings();
    models_.chosen = model;
    years_.index = ListingSlot(modelIndex, productGroup_);
    return true;
}

// Can be called repeatedly: the pointer is nulled after the release, so one use is given back
// once. The release comes first because it needs years_.index, which belongs to the list cleared
// next.
void HTARQlookup::ResetListings() {
    if (listingText_ != nullptr) {
        catalog_->ReleaseSectionText(years_.index);
        listingText_ = nullptr;
    }
    years_.Clear();
    yearsText_.clear();
    listings_.clear();
    yearRanges_.clear();
    chosenListings_.clear();
    chosenListing_ = -1;
}

bool HTARQlookup::LoadYears() {
    // The pointer is set only after a successful load, so a text already held means the years are
    // built, and no second use is taken.
    if (listingText_ != nullptr)
        return true;
    const std::string* text = catalog_->GetSectionText(years_.index);
    if (text == nullptr)
        return false;

    std::vector<ListingDates> found;
    bool fitsPacking = true;
    for (const ListingElement& element : FindListingElements(*text)) {
        // Both positions are packed into words shared with a month. Checking the later one, after
        // the dates value, covers the element's start too.
        if (element.afterDates >= kPackedPositionLimit) {
            fitsPacking = false;
            break;
        }
        found.emplace_back(element.dates.fromYear, element.dates.toYear,
                           PackMonthPosition(element.dates.fromMonth, element.start),
                           PackMonthPosition(element.dates.toMonth, element.afterDates));
    }

    if (!fitsPacking || found.empty()) {
        // Without listings the text is of no use; holding it would make the next LoadYears
        // report success with no years.
        catalog_->ReleaseSectionText(years_.index);
        if (!fitsPacking)
            catalog_->diagnostics() << "HTARQlookup::LoadYears listing text too long.\n";
        return false;
    }

    listingText_ = text;
    listings_ = std::move(found);
    // The ranges must be built from plain months, while listings_ holds months packed with
    // positions. ListingDatesOf reads listings_, so that has to be filled before this loop.
    std::vector<ListingDates> unpacked;
    unpacked.reserve(listings_.size());
    for (std::size_t number = 0; number < listings_.size(); ++number)
        unpacked.push_back(ListingDatesOf(static_cast<int>(number)));
    const std::vector<YearRange> ranges = BuildYearRanges(unpacked);

    yearRanges_.clear();
    yearsText_.clear();
    for (const YearRange& range : ranges) {
        yearRanges_.push_back(range.dates);
        yearsText_.insert(yearsText_.end(), range.text.begin(), range.text.end());
        yearsText_.push_back('\0');
    }
    // Take the name pointers only once the text is complete: appending may move it.
    years_.names.clear();
    // Steps from one NUL-ended text to the next. Texts "AB" and "CDE" take 3 and 4 characters, so
    // names point at 0 and 3 and the loop ends at 7. This gives one name per range, in the order
    // of yearRanges_, so one index serves both.
    for (std::size_t at = 0; at < yearsText_.size();
         at += std::char_traits<char>::length(yearsText_.data() + at) + 1)
        years_.names.push_back(yearsText_.data() + at);
    return true;
}

bool HTARQlookup::SetYears(int years) {
    if (!IsIndexOf(years, yearRanges_.size()))
        return false;
    if (years == years_.chosen)
        return true;
    years_.chosen = years;
    chosenListings_.clear();
    chosenListing_ = -1;
    const ListingDates& range = yearRanges_[years];
    for (std::size_t number = 0; number < listings_.size(); ++number) {
        const ListingDates& listing = listings_[number];
        if (!range.Overlaps(listing))
            continue;
        // The entry keeps the position in listings_, since skipped listings shift the numbering.
        // If only listings 0 and 2 overlap the range, SetListing(1) chooses listing 2.
        chosenListings_.push_back({static_cast<int>(number), {}});
        ReadDescription(listing, chosenListings_.back().description);
    }
    if (chosenListings_.empty()) {
        catalog_->diagnostics() << "HTARQlookup::SetYears error.\n";
        return false;
    }
    return true;
}

// Reading starts just after the dates value, the position packed with toMonth. It needs a held
// listing text, which SetYears has because yearRanges_ is filled only along with one.
void HTARQlookup::ReadDescription(const ListingDates& listing, std::string& description) {
    ReadListingDescription(*catalog_, *listingText_, PositionOf(listing.toMonth), description);
}

bool HTARQlookup::SetListing(int listing) {
    if (!IsIndexOf(listing, chosenListings_.size()))
        return false;
    chosenListing_ = listing;
    return true;
}

// Ride control and lift support are looked up on the chosen group's node, steering on the chosen
// make's node. Steering is therefore refused until a make has been chosen.
bool HTARQlookup::HasProductGroup(int productGroup) const {
    switch (productGroup) {
    case kRideControl:
    case kLiftSupport:
        return makes_.index != -1 &&
               (Flags(*catalog_, makes_.index) & ProductGroupFlag(productGroup)) != 0;
    case kSteeringStabilizer:
        return models_.index != -1 &&
               (Flags(*catalog_, models_.index) & ProductGroupFlag(productGroup)) != 0;
    default:
        return false;
    }
}

// The number is not checked; it must be a valid position in listings_.
ListingDates HTARQlookup::ListingDatesOf(int number) const {
    const ListingDates& entry = listings_[number];
    return ListingDates(entry.fromYear, entry.toYear, MonthOf(entry.fromMonth),
                        MonthOf(entry.toMonth));
}

std::size_t HTARQlookup::ListingStart(int number) const {
    return PositionOf(listings_[number].fromMonth);
}

bool HTARQlookup::FindUsage(Part part) {
    const int productGroup = UsageProductGroup(part);
    const int flag = ProductGroupFlag(productGroup);
    const std::string needle = UsageNeedle(part);

    // Empties listings_ for the new rows and gives back any listing text held. The chosen group,
    // make and model stay.
    ResetListings();
    UsageCollector collector(listings_, catalog_->diagnostics(), flag, needle.size());
    return ForEachUsageModel(*catalog_, productGroup, [&](int group, int make, int model) {
        const int slot = ListingSlot(model, productGroup);
        const std::string* text = catalog_->GetSectionText(slot);
        if (text == nullptr)
            return false; // the catalogue has written why
        const UsageModel usage = DescribeUsageModel(*catalog_, group, make, model, *text);
        bool searched = true;
        // The search resumes behind the whole match, so hits never overlap: a 6-character needle
        // found at 100 is next sought from 106.
        for (std::size_t hit = FindText(*text, needle, 0); hit != npos;
             hit = FindText(*text, needle, hit + needle.size())) {
            if (!collector.AddHit(usage, hit)) {
                searched = false;
                break;
            }
        }
        // Reached after a rejected hit as well, because the inner loop breaks instead of
        // returning; each text obtained is thus released once. EndModel runs only if no hit was
        // rejected.
        catalog_->ReleaseSectionText(slot);
        return searched && collector.EndModel();
    });
}

bool HTARQlookup::NumListingLoc(std::string_view text, std::size_t position, int mode) {
    // The tarq:: prefix is needed: an unqualified name would find this member function, which
    // takes different arguments.
    return tarq::NumListingLoc(listings_, text, position, mode, catalog_->diagnostics());
}

bool HTARQlookup::NumListCombine(std::size_t modelStart, std::size_t listingStart, int flag) {
    return tarq::NumListCombine(listings_, modelStart, listingStart, flag, catalog_->diagnostics());
}

} // namespace tarq
