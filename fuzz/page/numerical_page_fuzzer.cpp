// Loads fuzzed bytes as a catalogue, searches the uses of every part and builds the numerical
// listing page of each from its usage rows, then cuts it into printed pages of fuzzed and
// extreme heights and builds them. Pagination must end; its slices must cover the rows and the
// laid items in order without a gap, the first page plain and every later one continued, and
// every page must hold an entry when the part has one.
//
// Input: two bytes that choose a page height, then the catalogue file.
#include "catalogue/catalog.h"
#include "catalogue/text_char_source.h"
#include "fuzz/support/fuzz_fonts.h"
#include "fuzz/support/require.h"
#include "lookup/htarq_lookup.h"
#include "page/numerical_listing_page_set.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace tarq;
using fuzz::Require;

void RequireSlicesCover(const NumericalListingPageSet& page, std::size_t rowCount,
                        const std::vector<NumericalPageSlice>& slices) {
    Require(!slices.empty());
    std::size_t row = 0;
    std::size_t item = 0;
    for (std::size_t index = 0; index < slices.size(); ++index) {
        const NumericalPageSlice& slice = slices[index];
        Require(slice.firstRow == row && slice.firstItem == item);
        Require(slice.continued == (index > 0));
        Require(rowCount == 0 || slice.itemCount > 0);
        row += slice.rowCount;
        item += slice.itemCount;
    }
    Require(row == rowCount && item == page.LaidRows().size());
}

void BuildPagesOf(Catalog& catalog, const Part& part, const UsageRows& rows,
                  const std::vector<std::int32_t>& heights) {
    NumericalListingPageSet page;
    page.Build(catalog, part, rows);
    Require(page.State() == NumericalPageState::kUsages && page.ShownPart() == &part);
    for (const std::int32_t height : heights) {
        const std::vector<NumericalPageSlice> slices = page.Paginate(height);
        RequireSlicesCover(page, rows.size(), slices);
        const std::vector<NumericalListingPageSet> printed =
            page.BuildPrintedPages(catalog, rows, slices);
        Require(printed.size() == slices.size());
        for (std::size_t index = 0; index < printed.size(); ++index)
            Require(printed[index].IsContinued() == (index > 0));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    fuzz::LoadUniformFonts();
    const std::int32_t chosen = (data[0] << 8 | data[1]) * 8 - 4096;
    const std::vector<std::int32_t> heights = {chosen, 1, 0, -1, 1 << 30};
    const std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    TextCharSource source(bytes);
    std::ostringstream diagnostics;
    Catalog catalog(&source, &diagnostics);
    if (!catalog.Load())
        return 0;

    NumericalListingPageSet start;
    start.Build();
    Require(start.Paginate(chosen).empty());
    for (const Part& part : catalog.partsList()) {
        HTARQlookup usage(catalog);
        usage.FindUsage(part);
        BuildPagesOf(catalog, part, usage.listings(), heights);
    }
    return 0;
}
