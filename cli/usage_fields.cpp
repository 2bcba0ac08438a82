#include "cli/usage_fields.h"

#include "catalogue/upc.h"
#include "platform/windows1252.h"

namespace tarq::cli {

UsagePartFields PartFieldsOf(const Part& part) {
    return {Windows1252ToUtf8(part.MG), Windows1252ToUtf8(part.PC),
            Windows1252ToUtf8(UpcText(part.BC)),
            part.productLine != nullptr ? Windows1252ToUtf8(part.productLine->displayName())
                                        : std::string()};
}

const std::string& DisplayNames::At(std::int32_t nameOffset) {
    const auto found = names_.find(nameOffset);
    if (found != names_.end())
        return found->second;
    const std::string_view plain = catalog_.PlainText(catalog_.names().data() + nameOffset);
    return names_.emplace(nameOffset, Windows1252ToUtf8(plain)).first->second;
}

std::string PositionText(const ListingDates& vehicle) {
    std::string codes;
    for (std::int32_t code : {PositionCode(vehicle), SecondPositionCode(vehicle)}) {
        if (code != 0)
            codes += static_cast<char>(code);
    }
    return Windows1252ToUtf8(codes);
}

} // namespace tarq::cli
