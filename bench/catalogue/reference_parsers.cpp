/*
 * Three independent readers that each reduce a text to a bool, sharing no state between calls.
 */
#include "bench/catalogue/reference_parsers.h"

#include <cstring>
#include <expat.h>
#include <pugixml.hpp>

namespace tarq::bench {

bool ParseWithPugixml(std::string_view text, std::size_t* parts) {
    pugi::xml_document document;
    // An end-tag mismatch passes only at the end of the text: with 500 bytes, offset 499 is
    // accepted and 498 is a failure.
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    // pugixml reports the open element at the last byte of the text.
    const bool parsed = result.status == pugi::status_ok ||
                        (result.status == pugi::status_end_element_mismatch &&
                         static_cast<std::size_t>(result.offset) + 1 >= text.size());
    if (!parsed || parts == nullptr)
        return parsed;
    *parts = 0;
    // Parts sit two levels below `parts_list`. A missing element gives a null node, so the count
    // stays 0. `empty()` tests for an absent attribute, so a blank MG still counts.
    for (const pugi::xml_node line : document.child("catalog").child("parts_list")) {
        for (const pugi::xml_node part : line)
            *parts += part.attribute("MG").empty() ? 0 : 1;
    }
    return parsed;
}

namespace {

void XMLCALL IgnoreStart(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL IgnoreEnd(void*, const XML_Char*) {}
void XMLCALL IgnoreText(void*, const XML_Char*, int) {}

} // namespace

bool ParseWithExpat(std::string_view text) {
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetElementHandler(parser, IgnoreStart, IgnoreEnd);
    XML_SetCharacterDataHandler(parser, IgnoreText);
    const bool parsed =
        XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_FALSE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return parsed;
}

bool ScanWithMemmem(std::string_view text) {
    static constexpr char kNeedle[] = "<never-in-a-catalogue/>";
    // The `- 1` leaves the terminating NUL out of the needle. A match would end the scan early and
    // return false.
    return memmem(text.data(), text.size(), kNeedle, sizeof kNeedle - 1) == nullptr;
}

} // namespace tarq::bench
