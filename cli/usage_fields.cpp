/*
 * Builds the UTF-8 texts the usage and export commands print from the catalogue's Windows-1252
 * ones.
 */
#include "cli/usage_fields.h"

#include "catalogue/upc.h"
#include "platform/windows1252.h"

namespace tarq::cli {

// The values follow the member order of UsagePartFields, which has pc before upc, unlike the
// exported columns.
UsagePartFields PartFieldsOf(const Part& part) {
    return {Windows1252ToUtf8(part.MG), Windows1252ToUtf8(part.PC),
            Windows1252ToUtf8(UpcText(part.BC)),
            part.productLine != nullptr ? Windows1252ToUtf8(part.productLine->displayName())
                                        : std::string()};
}

DisplayNames::DisplayNames(Catalog& catalog)
    : catalog_(catalog), ids_(catalog.names().size()), texts_(1) {}

std::uint32_t DisplayNames::Id(std::int32_t nameOffset) {
    // Number 0 is the empty name, for offsets that name nothing.
    if (nameOffset < 0 || static_cast<std::size_t>(nameOffset) >= ids_.size())
        return 0;
    std::uint32_t& id = ids_[static_cast<std::size_t>(nameOffset)];
    if (id == 0) {
        const std::string_view plain = catalog_.PlainText(catalog_.names().data() + nameOffset);
        texts_.push_back(Windows1252ToUtf8(plain));
        // The size after the push is the new name's number plus one: texts_ starts with the empty
        // name, so the first name stores 2 and gets number 1.
        id = static_cast<std::uint32_t>(texts_.size());
    }
    return id - 1;
}

std::string PositionText(const ListingDates& vehicle) {
    return Windows1252ToUtf8(PositionCodes(vehicle).Text());
}

} // namespace tarq::cli
