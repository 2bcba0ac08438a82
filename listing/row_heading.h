#pragma once

// A heading shown as the centred label of a listing row: a unit heading ("Rear w/ Dual
// Wheels"), a product heading ("Lumival Pair"), a lift-support location, an OEM line or a
// depletion note. Laid out once; every later use shares the laid-out text.

#include "page/text_element.h"

#include <cstdint>
#include <string_view>

namespace tarq {

class RowHeading : public TextElement {
public:
    // Kinds below 0; kinds 0 to 14 are product headings of that category (11 is also the
    // lift-support location heading).
    static constexpr std::int32_t kPlain = -1;
    static constexpr std::int32_t kOemLine = -2;
    static constexpr std::int32_t kDepletionNote = -3;

    explicit RowHeading(std::int32_t headingKind = kPlain, bool isEmphasised = false)
        : kind(headingKind), emphasised(isEmphasised) {}

    // Lays the heading out from `text`, centred on its origin; does nothing when it already
    // has text, so the first text a heading is laid out from stays for the rest of the run.
    // Product headings and emphasised plain headings are bold, other plain headings bold
    // italic; OEM lines read "OEM " and the numbers with a blank after each comma; notes are
    // italic and taken as plain characters.
    void BuildText(std::string_view text);

    // The heading a listing shows for this one: a product heading's partner, a plain
    // heading's one-way partner (a partner pair stays apart), otherwise this heading itself.
    RowHeading& StandIn();

    std::int32_t kind;
    // A partner pair (each the other's partner) belongs together; a one-way partner makes
    // this heading an alias of its partner.
    RowHeading* partner = nullptr;
    // In the unit heading table: a unit text to ignore. Also lays the heading out in bold.
    bool emphasised;
};

} // namespace tarq
