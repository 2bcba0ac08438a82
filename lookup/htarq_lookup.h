#pragma once

// One lookup session: the vehicle group, make, model, year range and listing the user chose,
// and the lists each step offers. The same class serves as the usage session of a numerical
// listing, whose rows FindUsage keeps in `listings()`.
//
// Steps run in the order SetCategory, SetMake, SetModel, LoadYears, SetYears, SetListing; each
// choice forgets everything below it, and repeating a choice keeps what was built. Index
// arguments out of range give false without a message; other failures write one line to the
// catalogue's diagnostic stream.

#include "catalogue/catalog.h"
#include "catalogue/listing_dates.h"
#include "catalogue/part.h"
#include "lookup/lookup_list.h"
#include "lookup/usage_rows.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarq {

// A listing that applies to the chosen year range: its number in `listings()` and its
// description (the `d` attribute of the listing element, entities replaced).
struct ChosenListing {
    int number = -1;
    std::string description;
};

class HTARQlookup {
public:
    explicit HTARQlookup(Catalog& catalog);
    // Copies the choices; when the source holds a listing text, the copy takes its own
    // reference to it by loading the years again, and keeps the chosen range and listing.
    HTARQlookup(const HTARQlookup& other);
    HTARQlookup& operator=(const HTARQlookup& other);
    // Releases the listing text held.
    virtual ~HTARQlookup();

    // Chooses a vehicle group by number and whether the lookup is for lift supports; builds
    // the make list. False when the group does not exist or has no makes.
    bool SetCategory(int group, bool lift);
    // Chooses a make of the make list and whether the lookup is for steering stabilizers;
    // sets productGroup() (lift support wins over steering) and builds the model list. Once a
    // make was chosen, asking for steering in a lift-support lookup is refused.
    bool SetMake(int make, bool steering);
    // Chooses a model of the model list; sets the listing slot (the years list's index).
    bool SetModel(int model);
    // Reads the listing text of the slot, finds its listing elements and builds the year
    // ranges and the years list. False when the text cannot be read or holds no listing.
    bool LoadYears();
    // Chooses a year range; builds the chosen listings with their descriptions. Leaves the
    // catalogue's reader in whatever state reading the descriptions ended in.
    bool SetYears(int years);
    // Chooses one of the chosen listings.
    bool SetListing(int listing);
    // Whether the wizard may offer product group 0, 1 or 2 at this point.
    bool HasProductGroup(int productGroup) const;
    // Forgets the listing text, the years and the listings.
    void ResetListings();

    // Searches every listing text of the part's product group for the part and fills
    // listings() with usage rows (see usage_rows.h). True when all texts were searched; false
    // at the first fault with one message written (a listing text that cannot be read ends
    // the search with the catalogue's "Error reading" message); the rows found so far stay.
    bool FindUsage(Part part);
    // NumListingLoc and NumListCombine (usage_rows.h) on this session's rows.
    bool NumListingLoc(std::string_view text, std::size_t position, int mode);
    bool NumListCombine(std::size_t modelStart, std::size_t listingStart, int flag);

    int debugLevel = 0; // 0, 1 or 2; chosen by the wizard, copied with the session

    Catalog& catalog() const { return *catalog_; }
    int group() const { return group_; }
    int productGroup() const { return productGroup_; }
    bool lift() const { return lift_; }
    bool steering() const { return steering_; }
    const LookupList& makes() const { return makes_; }
    const LookupList& models() const { return models_; }
    const LookupList& years() const { return years_; }
    const std::vector<ListingDates>& yearRanges() const { return yearRanges_; }
    // One entry per listing element: fromYear, toYear, and two packed words (packed_position.h)
    // with fromMonth and the element's start, toMonth and the position after the dates value.
    // After FindUsage: the usage rows.
    const std::vector<ListingDates>& listings() const { return listings_; }
    const std::vector<ChosenListing>& chosenListings() const { return chosenListings_; }
    int chosenListing() const { return chosenListing_; }
    // The held listing text, or null.
    const std::string* listingText() const { return listingText_; }

    // The dates of listing entry `number` with its months unpacked.
    ListingDates ListingDatesOf(int number) const;
    // Where the listing element of listing entry `number` starts in the listing text.
    std::size_t ListingStart(int number) const;

private:
    void ReadDescription(const ListingDates& listing, std::string& description);
    void Swap(HTARQlookup& other) noexcept;

    Catalog* catalog_;
    int group_ = -1;
    int productGroup_ = 0;
    bool lift_ = false;
    bool steering_ = false;
    LookupList makes_;
    LookupList models_;
    LookupList years_;
    std::vector<ListingDates> yearRanges_;
    std::vector<ListingDates> listings_;
    std::vector<ChosenListing> chosenListings_;
    int chosenListing_ = -1;
    // The texts of all year ranges, each ended by a NUL; the years list names point into it.
    std::vector<char> yearsText_; // a vector keeps its buffer (and the names) when swapped
    // One counted use of the catalogue's cached text for the years list's slot.
    const std::string* listingText_ = nullptr;
};

} // namespace tarq
