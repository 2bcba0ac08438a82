#include "listing/row_placer.h"

#include "listing/category_heading_cache.h"
#include "listing/unit_heading_table.h"

#include <iterator>

namespace tarq {

namespace {

constexpr std::string_view kPairPhrase = "- Must Be Replaced In Pairs (One of Each)+";
constexpr std::int32_t kLiftSupportKey = 22;
constexpr std::int32_t kLiftSupportCategory = 11;
constexpr std::int32_t kFirstKitCategory = 9;
// OEM lines and notes, keys of this and below, stay with the row below them.
constexpr std::int32_t kHighestAttachedKey = -3;

ListingRow HeadingRow(const RowHeading& heading) {
    ListingRow row;
    row.label = &heading;
    row.groupHeading = &heading;
    row.rowKind = ListingRow::kHeadingRow;
    return row;
}

// Where a new row of `key` goes after `row`, a row of the same key: an ordinary part row goes
// after the row's superseding row when it has one; a superseding row goes directly below, so
// that it never passes the next category's row.
RowList::iterator AfterSupersedingRow(RowList& rows, RowList::iterator row, std::int32_t key) {
    const auto next = std::next(row);
    if (key % 2 == 0 && next != rows.end() && next->sortKey == key + 1)
        return std::next(next);
    return next;
}

} // namespace

RowPlacer::RowPlacer(ListingContent& content, Catalog& catalog)
    : content_(content), catalog_(catalog) {
    for (const RowListId id : {RowListId::kFront, RowListId::kRear})
        Insertion(id) = {content_.List(id).end(), content_.List(id).end()};
}

void RowPlacer::ResolveUnitText(ApplicationEntry& application) {
    if (application.unitText.empty())
        return;
    RowHeading* candidate = UnitHeadingTable::Instance().Find(application.unitText);
    if (candidate == nullptr) {
        candidate = &content_.ownedHeadings.emplace_back(RowHeading::kPlain, false);
    } else if (candidate->emphasised) {
        application.unitText.clear();
        return;
    }

    RowHeading* heading = &candidate->StandIn();
    if (candidate->kind >= 0) {
        application.productHeading = heading;
        heading->BuildText(application.unitText);
        application.unitText.clear();
        return;
    }

    application.unitHeading = heading;
    heading->BuildText(application.unitText);
    for (const RowListId id : {RowListId::kFront, RowListId::kRear}) {
        RowList& rows = content_.List(id);
        InsertionPoints& points = Insertion(id);
        // A second element under the same heading goes on under the first one's heading row.
        if (points.current != points.base && std::prev(points.current)->groupHeading == heading)
            continue;
        const auto inserted = rows.insert(points.current, HeadingRow(*heading));
        if (points.base == points.current)
            points.base = inserted;
    }
}

bool RowPlacer::ApplyLiftSupportPairRule(ApplicationEntry& application, PartEntry& entry) {
    const std::string& unitText = application.unitText;
    if (!unitText.empty()) {
        if (!unitText.starts_with(kPairPhrase)) {
            Fail("Problem with (One of Each) phrase.\n");
            return false;
        }
        const std::size_t plus = unitText.find('+');
        // A lift support whose partner waits alone in the right cell of the last row is the
        // other half of that pair, when the phrase names the partner.
        if (Insertion(RowListId::kRear).current != content_.rear.end()) {
            const ListingRow& last = content_.rear.back();
            if (last.sortKey == kLiftSupportKey && !last.left.HasPart() && last.right.HasPart()) {
                const std::string partner = " " + last.right.part->MG + " ";
                if (unitText.find(partner, plus) == std::string::npos) {
                    Fail("Problem with (One of Each) phrase.\n");
                    return false;
                }
                entry.side = CellSide::kLeft;
                return true;
            }
        }
        entry.side = CellSide::kRight;
        const RowHeading& pairHeading = content_.NewHeading(
            RowHeading::kPlain, false, std::string_view(unitText).substr(2, plus - 2));
        content_.rear.push_back(HeadingRow(pairHeading));
    }
    application.productHeading =
        &content_.NewHeading(kLiftSupportCategory, false, application.locationText);
    return true;
}

bool RowPlacer::BecomeSuperseding(PartEntry& entry, std::int32_t& key) {
    if (key % 2 != 0) {
        Fail("Superseding part superseded by: mg=\"" + entry.part->MG + "\"\n");
        return false;
    }
    ++key;
    entry.oemText.clear();
    return true;
}

RowPlacer::Fit RowPlacer::TryCells(RowList& rows, RowList::iterator& row, PartEntry& entry,
                                   std::int32_t& key, RowList::iterator& slot) {
    const Part* part = entry.part;
    while (true) {
        ListingCell& left = row->left;
        ListingCell& right = row->right;
        // Set when the part supersedes a part of this row: it goes on in the row below.
        bool followsSuperseded = false;
        if (entry.side == CellSide::kRight) {
            if (!right.HasPart())
                return Fit::kFilled;
            if (right.part == part)
                return Fit::kDropped;
            if (right.supersededBy == part) {
                if (!BecomeSuperseding(entry, key))
                    return Fit::kFailed;
                followsSuperseded = true;
            }
        } else if (left.HasPart()) {
            if (left.part == part && (entry.side == CellSide::kLeft || right.part == part))
                return Fit::kDropped;
            if (left.supersededBy == part) {
                if (!BecomeSuperseding(entry, key))
                    return Fit::kFailed;
                // Both cells of a superseding row must replace the same part.
                followsSuperseded = entry.side == CellSide::kLeft ||
                                    (right.HasPart() && right.supersededBy == part);
            }
        } else {
            if (entry.side == CellSide::kLeft)
                return Fit::kFilled;
            if (entry.side == CellSide::kBoth && right.part == part) {
                entry.side = CellSide::kLeft;
                return Fit::kFilled;
            }
        }

        if (followsSuperseded) {
            const auto next = std::next(row);
            if (next != rows.end() && next->sortKey == key) {
                row = next;
                continue;
            }
            slot = next;
            return Fit::kNewRow;
        }
        // The row cannot take the part.
        if (!entry.oemText.empty()) {
            Fail("Overlap for part: " + part->MG + "\n");
            return Fit::kFailed;
        }
        slot = AfterSupersedingRow(rows, row, key);
        return Fit::kNewRow;
    }
}

bool RowPlacer::PlacePart(PartEntry& entry) {
    RowList& rows = content_.List(entry.list);
    InsertionPoints& points = Insertion(entry.list);
    // Categories come from the fixed product lines, 0 to 14, so a key (twice the category, one
    // more for a superseding row) stays below 30 and no key sum can overflow.
    const std::int32_t category = entry.part->productLine->category;
    std::int32_t key = 2 * category;

    auto start = entry.unitHeading != nullptr ? points.current : points.base;
    const bool inKitSection =
        category >= kFirstKitCategory &&
        (entry.unitHeading == nullptr || entry.unitHeading->partner == nullptr) &&
        content_.reductionMode == 0;
    if (!inKitSection) {
        kitHeading_ = nullptr;
    } else {
        start = rows.end();
        if (points.current == rows.end()) {
            const RowHeading* heading =
                category > kLiftSupportCategory
                    ? &content_.NewHeading(RowHeading::kPlain, true, "STREERING STABILIZER")
                : category == kLiftSupportCategory
                    ? &content_.NewHeading(RowHeading::kPlain, true, "SKANDER SUPPORT")
                    : &CategoryHeadingCache::Instance().KitSectionHeading();
            const auto inserted = rows.insert(rows.end(), HeadingRow(*heading));
            if (points.base == rows.end())
                points.base = inserted;
            points.current = inserted;
            kitHeading_ = heading;
        }
    }

    const RowHeading* productHeading =
        entry.productHeading != nullptr && entry.productHeading->kind == category
            ? entry.productHeading
            : nullptr;
    // Walk back from the start to the rows of the same key, past rows of higher keys and past
    // OEM lines and notes, which stay with the row below them.
    auto slot = start;
    while (slot != rows.begin()) {
        auto row = std::prev(slot);
        if (row->sortKey < key && row->sortKey > kHighestAttachedKey)
            break;
        if (row->sortKey != key) {
            slot = row;
            continue;
        }
        if (productHeading != nullptr && row->label != productHeading) {
            // A row of the same category under another product heading is another group.
            slot = AfterSupersedingRow(rows, row, key);
            break;
        }
        const Fit fit = TryCells(rows, row, entry, key, slot);
        if (fit == Fit::kFailed)
            return false;
        if (fit == Fit::kDropped)
            return true;
        if (fit == Fit::kFilled)
            return FillCell(*row, entry, key);
        break;
    }

    const RowHeading* groupHeading = kitHeading_ != nullptr ? kitHeading_ : entry.unitHeading;
    // New rows are made in place in the list: a row is large, and a copy of it costs about as
    // much as filling it.
    if (!entry.oemText.empty()) {
        ListingRow& oemRow = *rows.emplace(slot);
        oemRow.sortKey = ListingRow::kOemLineKey;
        oemRow.label = &content_.NewHeading(RowHeading::kOemLine, false, entry.oemText);
        oemRow.groupHeading = groupHeading;
    }
    ListingRow& partRow = *rows.emplace(slot);
    partRow.sortKey = key;
    partRow.groupHeading = groupHeading;
    if (key % 2 == 0) {
        partRow.label = productHeading != nullptr
                            ? productHeading
                            : &CategoryHeadingCache::Instance().Heading(category);
    }
    return FillCell(partRow, entry, key);
}

bool RowPlacer::FillCell(ListingRow& row, PartEntry& entry, std::int32_t key) {
    ListingCell& cell = entry.side == CellSide::kRight ? row.right : row.left;
    const Part& part = *entry.part;
    cell.part = &part;
    cell.supersededBy = entry.superseding;
    cell.pairPriced = !part.pkg.empty();
    // The listing's own footnotes come first, then the part's.
    std::string footnotes = entry.footnoteText;
    if (!part.fn.empty()) {
        if (!footnotes.empty())
            footnotes += ' ';
        footnotes += part.fn;
    }
    if (!footnotes.empty() &&
        !ResolveFootnotes(footnotes, catalog_, content_.notes, cell.footnotes))
        return false;
    cell.BuildCellText(key % 2 != 0);
    if (entry.side == CellSide::kBoth)
        row.right = row.left;
    return true;
}

void RowPlacer::CloseApplication(const RowHeading& unitHeading) {
    for (const RowListId id : {RowListId::kFront, RowListId::kRear}) {
        RowList& rows = content_.List(id);
        InsertionPoints& points = Insertion(id);
        // The element's parts stand between its heading row and the current point. Usually
        // the heading row is right before the current point when it received none; a lift
        // support's pair heading may stand between them, and it labels the pair, so it stays.
        auto row = points.current;
        while (row != rows.begin() && std::prev(row)->groupHeading != &unitHeading)
            --row;
        if (row == rows.begin())
            continue;
        const auto heading = std::prev(row);
        if (heading->rowKind != ListingRow::kHeadingRow)
            continue;
        if (points.base == heading)
            points.base = row;
        rows.erase(heading);
    }
}

} // namespace tarq
