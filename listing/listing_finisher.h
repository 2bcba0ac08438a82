#pragma once

// The last pass over a listing whose parts are placed in rows: extra pairs are doubled under
// a "(Second Pair)" heading, sectional pairs are merged, the "(4 Units Required on ...)"
// notices head the doubled sections; then every row is checked (orphaned and singly used
// pair-priced parts, depletion notes below replaced parts, kits shown once) and the
// superseding legend is entered for the listing's superseding rows.

#include "catalogue/catalog.h"
#include "listing/listing_content.h"

#include <string_view>

namespace tarq {

class ListingFinisher {
public:
    ListingFinisher(ListingContent& content, Catalog& catalog);

    // False at the first fault, with one line on the catalogue's diagnostic stream.
    bool Finish();

private:
    bool DoubleExtraPairs(RowList& rows, const RowHeading& secondPair);
    // The "(4 Units Required on ...)" row that heads a list whose rows were doubled.
    ListingRow NoticeRow(std::string_view notice);
    void MergeSectionalPairs(RowList& rows);
    bool CheckRows(RowList& rows);
    bool CheckRow(RowList& rows, RowList::iterator row);
    // Adds the note below a row whose cell on `side` is replaced, unless the row below
    // already holds the replacing part there. False when the row is itself a superseding
    // row: a replacing part cannot be replaced in turn.
    bool AddDepletionNote(RowList& rows, RowList::iterator row, CellSide side);
    void Fail(std::string_view message) { catalog_.diagnostics() << message; }

    ListingContent& content_;
    Catalog& catalog_;
};

} // namespace tarq
