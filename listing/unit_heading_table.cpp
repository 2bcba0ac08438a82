/*
 * Turns a fixed array of unit texts into one shared map from text to row heading. The constructor
 * first creates a heading for each entry, then links partners and lays out the fixed shown texts.
 * Lookups hand out the stored headings themselves, not copies, so a change made through one is
 * seen by later users. LayOutEveryEntry lays out the entries that are not emphasised in one go
 * instead of waiting for a listing to use them.
 */
#include "listing/unit_heading_table.h"

#include <cstdint>

namespace tarq {

namespace {

// A constant row that only the constructor reads. Partners are named by text because a heading has
// no address until the map holds it.
struct UnitTextEntry {
    const char* unitText;
    std::int32_t kind;
    // LayOutEveryEntry passes over such an entry, though one with a shown text still gets that
    // from the constructor, as "Mounting Kit and Boot Kit" does.
    bool emphasised;
    // Another entry's unit text, or null.
    const char* partner;
    // The text laid out when the table is built, or null to take the first listing's text.
    const char* shownText;
};

// Shared by the table and KitSectionHeading, whose lookup is unchecked and so relies on this exact
// text being an entry.
constexpr const char* kKitUnitText = "Mounting Kit and Boot Kit";

// Each partner text must equal the unit text of an entry, since the constructor uses the lookup
// result unchecked. Partners need not point back: the two "(Strut)" entries both name "Struts",
// which names none.
constexpr UnitTextEntry kEntries[] = {
    {"Left Units", RowHeading::kPlain, true, nullptr, nullptr},
    {"Right Units", RowHeading::kPlain, true, nullptr, nullptr},
    {"Mounting Kit and Boot Kit (Left)", RowHeading::kPlain, true, nullptr, nullptr},
    {"Mounting Kit and Boot Kit (Right)", RowHeading::kPlain, true, nullptr, nullptr},
    {"Front", RowHeading::kPlain, true, nullptr, nullptr},
    {"Lumival Pair (Left & Right)", 1, false, nullptr, "Lumival Pair"},
    {"Front Left Unit", RowHeading::kPlain, true, nullptr, nullptr},
    {"Front Right Unit", RowHeading::kPlain, true, nullptr, nullptr},
    {"Outer Front (Short Shock) at Lower Mounting (2 Req'd)", RowHeading::kPlain, false,
     "Inner Front (Long Shock) at Lower Mounting (2 Req'd)", nullptr},
    {"Inner Front (Long Shock) at Lower Mounting (2 Req'd)", RowHeading::kPlain, false,
     "Outer Front (Short Shock) at Lower Mounting (2 Req'd)", nullptr},
    {"Forward of Front Axle (2 Req'd)", RowHeading::kPlain, false, "Aft of Front Axle (2 Req'd)",
     nullptr},
    {"Aft of Front Axle (2 Req'd)", RowHeading::kPlain, false, "Forward of Front Axle (2 Req'd)",
     nullptr},
    {"Rear", RowHeading::kPlain, true, nullptr, nullptr},
    {"Rear w/ Dual Wheels", RowHeading::kPlain, false, nullptr, nullptr},
    {"Rear w/ Single Wheel", RowHeading::kPlain, false, nullptr, nullptr},
    {"Rear Crew Cab", RowHeading::kPlain, false, nullptr, nullptr},
    {"Rear Standard Cab", RowHeading::kPlain, false, nullptr, nullptr},
    {"Drive Axle", RowHeading::kPlain, false, nullptr, nullptr},
    {"Tag Axle", RowHeading::kPlain, false, nullptr, nullptr},
    {"with Front Axle Stabilizer Bar Forward of Axle", RowHeading::kPlain, false, nullptr, nullptr},
    {"with Front Axle Stabilizer Bar Rearward of Axle", RowHeading::kPlain, false, nullptr,
     nullptr},
    {"Cartridges", RowHeading::kPlain, false, nullptr, nullptr},
    {"Struts", RowHeading::kPlain, false, nullptr, "Struts"},
    {"Right Units (Strut)", RowHeading::kPlain, false, "Struts", nullptr},
    {"Left Units (Strut)", RowHeading::kPlain, false, "Struts", nullptr},
    {"For Front Load Assistance", RowHeading::kPlain, false, nullptr, nullptr},
    {"For Towing and Hauling", RowHeading::kPlain, false, nullptr, nullptr},
    {"For Towing and Hauling Rear", RowHeading::kPlain, false, nullptr, nullptr},
    {kKitUnitText, RowHeading::kPlain, true, nullptr, "FENDRA"},
    {"Upper Spring Seat", 9, false, nullptr, nullptr},
    {"Lower Spring Seat Bearing", 9, false, nullptr, nullptr},
    {"Lower Spring Seat & Bearing", 9, false, nullptr, "Lower Spring Seat & Bearing"},
    {"Lower Spring Seat & Bearing Left Unit", 9, false, "Lower Spring Seat & Bearing", nullptr},
    {"Lower Spring Seat & Bearing Right Unit", 9, false, "Lower Spring Seat & Bearing", nullptr},
    {"Upper Spring Isolator", 9, false, nullptr, nullptr},
    {"Lower Spring Isolator", 9, false, nullptr, nullptr},
};

} // namespace

UnitHeadingTable& UnitHeadingTable::Instance() {
    static UnitHeadingTable table;
    return table;
}

UnitHeadingTable::UnitHeadingTable() {
    for (const UnitTextEntry& entry : kEntries)
        entries_.emplace(entry.unitText, RowHeading(entry.kind, entry.emphasised));
    // A second pass, because a partner may stand later in the array than the entry naming it. The
    // stored pointers stay good since a std::map does not move its elements when others are added.
    for (const UnitTextEntry& entry : kEntries) {
        RowHeading& heading = entries_.find(entry.unitText)->second;
        if (entry.partner != nullptr)
            heading.partner = &entries_.find(entry.partner)->second;
        if (entry.shownText != nullptr)
            heading.BuildText(entry.shownText);
    }
}

// The match is exact, including case and spacing. The map's transparent comparison lets it search
// by string_view without building a std::string.
RowHeading* UnitHeadingTable::Find(std::string_view unitText) {
    const auto found = entries_.find(unitText);
    return found == entries_.end() ? nullptr : &found->second;
}

void UnitHeadingTable::LayOutEveryEntry() {
    for (auto& [unitText, heading] : entries_) {
        // A listing drops the unit text of an emphasised entry.
        if (!heading.emphasised)
            heading.StandIn().BuildText(unitText);
    }
}

RowHeading& UnitHeadingTable::KitSectionHeading() {
    return entries_.find(kKitUnitText)->second;
}

} // namespace tarq
