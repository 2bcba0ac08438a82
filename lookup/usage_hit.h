#pragma once

// What one occurrence of a part's element reads from its listing text: the listing that holds
// it with its dates, and the position codes its `a` line and its own line give. That depends
// on the text and the place alone, not on the part or its other hits, so a sweep can read
// every part element once while its text is at hand and hand the result to each part of its
// number later (see UsageCollector).

#include "lookup/usage_tags.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tarq {

// The vehicle of one listing text of the usage walk, as its usage rows name it.
struct UsageVehicle {
    int group = -1;             // group triplet index: entries of one group share one heading
    int model = -1;             // model triplet index: the entries of one model are merged together
    std::int32_t groupName = 0; // name offsets in the names block
    std::int32_t makeName = 0;
    std::int32_t modelName = 0;
};

// One listing text of the usage walk and the vehicle it belongs to. Make one for each text
// and pass the same one to every collector that reads hits in it.
struct UsageModel : UsageVehicle {
    std::string_view text;
    // The tags of `text`, found as the collectors' hits ask for them; a cache shared by every
    // collector this model is passed to, hence writable through a const model.
    mutable UsageTags tags;
};

// UsageHit::listing of a hit before any "<listing ".
inline constexpr std::int32_t kNoListing = -1;

// The rows one hit adds and the fault it meets. Listing texts are shorter than 2^31 bytes
// (the vehicle index holds 32-bit offsets), so their positions fit 32 bits.
struct UsageHit {
    // The message, with its line end, of the fault met once the hit's rows are added; null
    // when there is none.
    const char* fault = nullptr;
    std::int32_t listing = kNoListing; // where the "<listing " that holds the hit starts
    // The years row; months are 0 to 12.
    std::int32_t fromYear = 0;
    std::int32_t toYear = 0;
    std::uint8_t fromMonth = 0;
    std::uint8_t toMonth = 0;
    // The vehicle row's position codes, single characters.
    std::uint8_t code = 0;
    std::uint8_t secondCode = 0;
};

// The hit of a part's element that starts at `hit` in model.text; `afterNumber` is the
// position just after the closing quote of its number, `flag` the part's product-group flag
// (usage_rows.h).
UsageHit ReadUsageHit(const UsageModel& model, std::size_t hit, std::size_t afterNumber, int flag);

} // namespace tarq
