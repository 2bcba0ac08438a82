#pragma once

// Places the parts of a listing into the rows of its two sections as the parser reads them:
// unit heading rows, part rows under category or product labels, both cells or one side,
// OEM lines, superseding rows below the rows whose parts they replace, the kit section, and
// the lift-support pairs. Each cell's footnotes are resolved as it is filled.

#include "catalogue/catalog.h"
#include "listing/listing_content.h"

#include <cstdint>
#include <string_view>

namespace tarq {

class RowPlacer {
public:
    // Places into the row lists of `content`, which start empty.
    RowPlacer(ListingContent& content, Catalog& catalog);

    RowPlacer(const RowPlacer&) = delete;
    RowPlacer& operator=(const RowPlacer&) = delete;

    // Resolves the unit text of an `a` element just read into its unit or product heading
    // and, for a unit heading, puts the heading's rows in.
    void ResolveUnitText(ApplicationEntry& application);
    // A lift support outside the front and rear sections. With a unit text, which must start
    // with "- Must Be Replaced In Pairs (One of Each)+", it either closes the pair waiting in
    // the right cell of the last row, going to the left cell, or opens a pair in the right
    // cell under a heading taken from the phrase. One that closes no pair stands under a
    // heading of its location. False on a bad phrase.
    bool ApplyLiftSupportPairRule(ApplicationEntry& application, PartEntry& entry);
    // Puts one part into its row, making the row, its OEM line and the kit section heading as
    // needed. False at a fault, with one line on the catalogue's diagnostic stream.
    bool PlacePart(PartEntry& entry);
    // Ends an `a` element under `unitHeading`: a heading row left without parts is removed.
    void CloseApplication(const RowHeading& unitHeading);

private:
    // Where the rows of the `a` element being read go in one list.
    struct InsertionPoints {
        // Rows of elements without a unit heading go before it.
        RowList::iterator base;
        // Heading rows of elements and their parts go before it; kit rows go to the end.
        RowList::iterator current;
    };
    // What the cell rules made of an entry on a row of its key.
    enum class Fit { kFilled, kDropped, kNewRow, kFailed };

    Fit TryCells(RowList& rows, RowList::iterator& row, PartEntry& entry, std::int32_t& key,
                 RowList::iterator& slot);
    bool BecomeSuperseding(PartEntry& entry, std::int32_t& key);
    bool FillCell(ListingRow& row, PartEntry& entry, std::int32_t key);
    InsertionPoints& Insertion(RowListId id) { return points_[static_cast<int>(id)]; }
    void Fail(std::string_view message) { catalog_.diagnostics() << message; }

    ListingContent& content_;
    Catalog& catalog_;
    InsertionPoints points_[2];
    // The heading of the kit section being filled; null outside it.
    const RowHeading* kitHeading_ = nullptr;
};

} // namespace tarq
