#include "listing/listing_finisher.h"

#include "listing/category_heading_cache.h"
#include "listing/superseding_legend.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace tarq {

namespace {

constexpr std::int32_t kFirstKitKey = 18;
constexpr std::int32_t kLiftSupportKey = 22;

bool IsPartRow(const ListingRow& row) {
    return row.sortKey >= 0;
}
bool IsShockRow(const ListingRow& row) {
    return IsPartRow(row) && row.sortKey < kFirstKitKey;
}

// One run of part rows between rows of negative keys, with the negative-key rows before it.
struct RowBlock {
    RowList::iterator leading; // the first of the negative-key rows before the block
    RowList::iterator begin;   // the first part row
    RowList::iterator kits;    // the end of the leading shock rows: the kit run starts here
    RowList::iterator end;     // after the last part row
};

std::vector<RowBlock> FindBlocks(RowList& rows) {
    std::vector<RowBlock> blocks;
    auto row = rows.begin();
    while (row != rows.end()) {
        RowBlock block;
        block.leading = row;
        while (row != rows.end() && !IsPartRow(*row))
            ++row;
        if (row == rows.end())
            break;
        block.begin = row;
        while (row != rows.end() && IsShockRow(*row))
            ++row;
        block.kits = row;
        while (row != rows.end() && IsPartRow(*row))
            ++row;
        block.end = row;
        blocks.push_back(block);
    }
    return blocks;
}

// Compares a run of a later block with the same run of the first block: `count` becomes -1
// when a row differs from the first block's row at its place, when the later run has more rows
// (nothing to match them against), or, while `count` is above 0, when it has fewer.
void CompareRuns(RowList::iterator first, std::int32_t firstCount, RowList::iterator later,
                 RowList::iterator laterEnd, std::int32_t& count) {
    std::int32_t matches = 0;
    for (std::int32_t index = 0; later != laterEnd; ++later, ++index) {
        if (index < firstCount && later->IsSameRow(*first)) {
            ++matches;
            ++first;
        } else {
            count = -1;
        }
    }
    if (count > 0 && matches != count)
        count = -1;
}

// The OEM lines directly above `row`, which belong to it: the first of them, or `row`.
RowList::iterator OemLinesAbove(RowList& rows, RowList::iterator row) {
    while (row != rows.begin() && std::prev(row)->sortKey == ListingRow::kOemLineKey)
        --row;
    return row;
}

} // namespace

ListingFinisher::ListingFinisher(ListingContent& content, Catalog& catalog)
    : content_(content), catalog_(catalog) {}

bool ListingFinisher::Finish() {
    RowList& front = content_.front;
    RowList& rear = content_.rear;
    const bool doubleFront =
        content_.productGroup == 0 && (content_.extraPairs & 1) != 0 && !front.empty();
    const bool doubleRear =
        content_.productGroup == 0 && (content_.extraPairs & 2) != 0 && !rear.empty();
    if (doubleFront || doubleRear) {
        const RowHeading& secondPair =
            content_.NewHeading(RowHeading::kPlain, true, "(Second Pair)");
        if (doubleFront && !DoubleExtraPairs(front, secondPair))
            return false;
        if (doubleRear && !DoubleExtraPairs(rear, secondPair))
            return false;
    }
    if (content_.reductionMode == 1) {
        MergeSectionalPairs(front);
        MergeSectionalPairs(rear);
    }
    // The notice goes in after the reduction, which removes the rows before the blocks it
    // keeps: the doubled rows it explains stay, so the notice must stay too.
    if (doubleFront)
        front.push_front(NoticeRow("(4 Units Required on Front)"));
    if (doubleRear)
        rear.push_front(NoticeRow("(4 Units Required on Rear)"));
    return CheckRows(front) && CheckRows(rear);
}

ListingRow ListingFinisher::NoticeRow(std::string_view notice) {
    ListingRow row;
    row.label = &content_.NewHeading(RowHeading::kPlain, false, notice);
    return row;
}

bool ListingFinisher::DoubleExtraPairs(RowList& rows, const RowHeading& secondPair) {
    for (auto row = rows.begin(); row != rows.end(); ++row) {
        if (row->sortKey < 0)
            continue;
        ListingRow copy = *row;
        copy.pairCopy = 1;
        row->pairCopy = 2;
        if (row->label != nullptr) {
            rows.insert(row, copy);
            row->label = &secondPair;
            continue;
        }
        // A superseding row's first copy goes with the first copy of its part row, which now
        // stands before the part row itself.
        if (row == rows.begin() || std::prev(row)->sortKey != row->sortKey - 1) {
            Fail("Extra superseding part problem.\n");
            return false;
        }
        rows.insert(std::prev(row), copy);
    }
    return true;
}

void ListingFinisher::MergeSectionalPairs(RowList& rows) {
    const std::vector<RowBlock> blocks = FindBlocks(rows);
    if (blocks.empty())
        return;
    const RowBlock& first = blocks.front();
    const auto shockCount = static_cast<std::int32_t>(std::distance(first.begin, first.kits));
    const auto kitCount = static_cast<std::int32_t>(std::distance(first.kits, first.end));
    std::int32_t shocks = shockCount;
    std::int32_t kits = kitCount;

    auto insertion = rows.end();
    if (blocks.size() == 1) {
        if (shocks <= 0 || kits <= 0)
            return;
        insertion = first.kits;
    } else {
        for (std::size_t index = 1; index < blocks.size(); ++index) {
            const RowBlock& block = blocks[index];
            CompareRuns(first.begin, shockCount, block.begin, block.kits, shocks);
            CompareRuns(first.kits, kitCount, block.kits, block.end, kits);
        }
        if (shocks <= 0 && kits <= 0)
            return;

        // Copies are gathered apart first: the last block may run to the end of the list.
        RowList copies(rows.get_allocator());
        if (kits > 0) {
            copies.insert(copies.end(), OemLinesAbove(rows, first.kits), first.end);
        } else if (kits < 0) {
            for (const RowBlock& block : blocks) {
                if (std::prev(block.end)->sortKey < kFirstKitKey)
                    continue;
                // The OEM lines over a block's first shock belong to that shock, which is not
                // copied; over a first kit row they belong to the kit and go with it.
                const auto leadingEnd =
                    block.begin == block.kits ? block.begin : OemLinesAbove(rows, block.begin);
                copies.insert(copies.end(), block.leading, leadingEnd);
                copies.insert(copies.end(), block.kits, block.end);
            }
        }
        if (!copies.empty()) {
            insertion = copies.begin();
            rows.splice(rows.end(), copies);
        }

        // The rows removed before the kept rows are headings; a kept part keeps its OEM line.
        if (shocks > 0) {
            rows.erase(rows.begin(), OemLinesAbove(rows, first.begin));
            rows.erase(first.kits, insertion);
        } else if (shocks == 0) {
            rows.erase(rows.begin(), insertion);
        }
    }

    if (kits == 0)
        return;
    RowHeading& kitHeading = CategoryHeadingCache::Instance().KitSectionHeading();
    ListingRow headingRow;
    headingRow.label = &kitHeading;
    headingRow.groupHeading = &kitHeading;
    headingRow.rowKind = ListingRow::kHeadingRow;
    for (auto row = insertion;
         row != rows.end() && (IsPartRow(*row) || row->sortKey == ListingRow::kOemLineKey); ++row)
        row->groupHeading = &kitHeading;
    rows.insert(insertion, headingRow);
}

bool ListingFinisher::CheckRows(RowList& rows) {
    // Depletion notes go in below the row being checked and are checked in their turn.
    for (auto row = rows.begin(); row != rows.end(); ++row) {
        if (row->label == nullptr)
            content_.notes.try_emplace(kSupersedingLegendKey, &SupersedingLegend());
        if (!CheckRow(rows, row))
            return false;
    }
    return true;
}

bool ListingFinisher::CheckRow(RowList& rows, RowList::iterator position) {
    ListingRow& row = *position;
    if (row.HasNoParts())
        return true;
    ListingCell& left = row.left;
    ListingCell& right = row.right;
    const bool superseding = row.IsSupersedingRow();

    if (!left.HasPart() && !superseding) {
        Fail("Part orphaned on right side: " + right.part->MG + "\n");
        return false;
    }
    // A pair-priced part used singly is reported as such, before it could count as orphaned.
    if (left.HasPart() && left.pairPriced && right.part != left.part) {
        Fail("Pair packed/priced part not used on both sides: " + left.part->MG + "\n");
        return false;
    }
    if (left.supersededBy != nullptr) {
        if (!AddDepletionNote(rows, position, CellSide::kLeft)) {
            Fail("Dorn let a superseding part be superseded.\n");
            return false;
        }
    }
    if (left.HasPart() && !right.HasPart() && !superseding) {
        Fail("Part orphaned on left side: " + left.part->MG + "\n");
        return false;
    }
    if (right.HasPart() && right.pairPriced && left.part != right.part) {
        Fail("Pair packed/priced part not used on both sides: " + right.part->MG + "\n");
        return false;
    }
    // The left cell has asked for the note already when both cells hold the same entry.
    if (right.supersededBy != nullptr &&
        (right.part != left.part || right.supersededBy != left.supersededBy)) {
        if (!AddDepletionNote(rows, position, CellSide::kRight)) {
            Fail("Dorn let a superseding part be superseded.\n");
            return false;
        }
    }

    // One lift support, steering stabilizer or other kit serves both sides: show it once.
    // Lift supports only when their footnote says one unit is required per vehicle. Only the
    // right cell is drawn then, so the cells must agree in footnotes and replacement too, or
    // what the left one shows would be lost.
    if (row.sortKey >= kLiftSupportKey && left.HasPart() && left.HoldsSameEntry(right) &&
        !left.pairPriced) {
        const bool oneUnit = std::find(left.footnotes.begin(), left.footnotes.end(),
                                       oneUnitFootnote) != left.footnotes.end();
        if (row.sortKey != kLiftSupportKey || oneUnit) {
            left.pairPriced = true;
            right.pairPriced = true;
            left.DiscardText();
        }
    }
    return true;
}

bool ListingFinisher::AddDepletionNote(RowList& rows, RowList::iterator position, CellSide side) {
    const ListingRow& row = *position;
    if (row.IsSupersedingRow())
        return false;
    const ListingCell& cell = side == CellSide::kLeft ? row.left : row.right;
    auto noteAt = std::next(position);
    // Part-row keys are below 30 (twice a category of 0 to 14): the sum cannot overflow.
    if (noteAt != rows.end() && noteAt->sortKey == row.sortKey + 1) {
        const ListingCell& below = side == CellSide::kLeft ? noteAt->left : noteAt->right;
        if (below.part == cell.supersededBy)
            return true;
        ++noteAt;
    }
    ListingRow note;
    note.sortKey = ListingRow::kDepletionNoteKey;
    note.label = &content_.NewHeading(RowHeading::kDepletionNote, false,
                                      "(Use " + cell.part->MG + " to depletion then use " +
                                          cell.supersededBy->MG + ".)");
    note.groupHeading = row.groupHeading;
    rows.insert(noteAt, note);
    return true;
}

} // namespace tarq
