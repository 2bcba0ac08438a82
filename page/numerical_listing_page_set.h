#pragma once

// The numerical listing page set: the page that shows where one part is used. A framed box
// headed by the part number, its PC code, its UPC with the check digit and its product line,
// then the vehicles the part fits: group headings, make and model lines with dot leaders,
// position codes and model years. Built without usages it is the start page, which shows only
// the disclaimer.
//
// Printing a listing taller than a sheet: Paginate cuts the rows it was built from into one
// slice per printed page, and BuildPrintedPages builds a page set from each slice, every one
// after the first headed "Continued". The page set reads the usage rows and keeps where it
// laid each heading and entry itself; the rows are never written.
//
// Typical use:
//   NumericalListingPageSet page;
//   page.Build(catalog, part, usage.listings());
//   page.Draw(origin, renderer);                         // the whole box
//   for (const NumericalListingPageSet& printed :
//        page.BuildPrintedPages(catalog, usage.listings(), page.Paginate(height)))
//       printed.Draw(origin, renderer);                  // one box per printed page

#include "catalogue/catalog.h"
#include "catalogue/listing_dates.h"
#include "catalogue/part.h"
#include "page/numerical_pagination.h"
#include "page/numerical_usage_layout.h"
#include "page/page.h"
#include "page/text_element.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tarq {

enum class NumericalPageState : int {
    kNeverBuilt = -1,
    kUsages = 0,    // showing the usages of a part
    kStartPage = 1, // showing the disclaimer
};

class NumericalListingPageSet : public Page {
public:
    NumericalListingPageSet() = default;
    NumericalListingPageSet(const NumericalListingPageSet&) = default;
    NumericalListingPageSet& operator=(const NumericalListingPageSet&) = default;
    NumericalListingPageSet(NumericalListingPageSet&&) = default;
    NumericalListingPageSet& operator=(NumericalListingPageSet&&) = default;
    ~NumericalListingPageSet() override;

    // The start page: the disclaimer alone.
    void Build();
    // The usages of `part` (catalogue-owned; kept by pointer): `rows` are usage rows as
    // FindUsage leaves them (lookup/usage_rows.h), names are read from `catalog`. A continued
    // page heads the part number with "Continued" instead of the part's codes and product
    // line. Each Build replaces the whole content.
    void Build(Catalog& catalog, const Part& part, std::span<const ListingDates> rows,
               bool continued = false);

    // The frame (the extent moved by `origin`, 0.5 pt black, no fill) with the text inside it,
    // 3 pt from the frame on every side. A page set never built draws nothing.
    void Draw(const PagePoint& origin, Renderer& renderer) const override;

    // The printed pages of a usage page set when each has `availableHeight` page units for the
    // box: at least one page, each with at least one entry when there is one. Empty for the
    // start page and for a page set never built.
    std::vector<NumericalPageSlice> Paginate(std::int32_t availableHeight) const;
    // One page set per slice, built for this page set's part from its rows of `rows`, which
    // must be the rows this page set was built from.
    std::vector<NumericalListingPageSet>
    BuildPrintedPages(Catalog& catalog, std::span<const ListingDates> rows,
                      std::span<const NumericalPageSlice> slices) const;

    NumericalPageState State() const { return state_; }
    // The part shown; null unless showing usages.
    const Part* ShownPart() const { return part_; }
    bool IsContinued() const { return continued_; }
    // The laid-out content, positioned relative to its first baseline.
    const TextElement& Text() const { return text_; }
    // Where each heading and entry was laid, in row order.
    const std::vector<LaidUsageRow>& LaidRows() const { return laid_; }

private:
    void SetExtentAroundText();

    NumericalPageState state_ = NumericalPageState::kNeverBuilt;
    const Part* part_ = nullptr;
    bool continued_ = false;
    std::size_t rowCount_ = 0;
    std::vector<LaidUsageRow> laid_;
    TextElement text_;
};

} // namespace tarq
