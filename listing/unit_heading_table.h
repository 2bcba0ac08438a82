#pragma once

// The process-wide table of the unit texts that listings use again and again: which to
// ignore, which are product headings, which belong together as partners, and the text some
// of them show instead of the listing's own. Built once, before the first listing is composed
// (the fonts must be loaded by then); entries without a fixed shown text are laid out from the
// first listing that uses them and keep that text for the rest of the run.

#include "listing/row_heading.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tarq {

class UnitHeadingTable {
public:
    // The table, built on first use.
    static UnitHeadingTable& Instance();

    // The heading of a unit text, or null when the text is not in the table.
    RowHeading* Find(std::string_view unitText);

    // The "Mounting Kit and Boot Kit" entry: emphasised, showing "FENDRA"; it also heads the
    // kit section of mounting and boot kits.
    RowHeading& KitSectionHeading();

    // Lays out every heading that a listing lays out from an entry's unit text, as the first
    // listing to use that entry would; afterwards listings only read the table.
    void LayOutEveryEntry();

private:
    UnitHeadingTable();

    std::map<std::string, RowHeading, std::less<>> entries_;
};

} // namespace tarq
