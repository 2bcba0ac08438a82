// The footnote table, read by Load right after the parts list. Only where each `fn` element
// starts is kept; its text is read again when a listing first needs it.
#include "catalogue/catalog.h"

namespace tarq {

bool Catalog::GetFootnotes() {
    if (Next() != kStartTag || Match("footnotes") != kMatched || Failed()) {
        diagnostics() << "Missing <footnotes>: " << StateHex(State()) << "\n";
        return false;
    }
    if (SkipAttributes() == 0) {
        diagnostics() << "GetParts <footnotes> attribute problem " << StateHex(State()) << "\n";
        return false;
    }
    for (;;) {
        if (Next() != kStartTag) {
            if (State() == kEndTag && Match("footnotes") == kMatched && State() == kContent)
                return true;
            diagnostics() << "Problem with footnotes: " << StateHex(State()) << "\n";
            return false;
        }
        // The reader has put back the first letter of the name: "<" is the byte before.
        const auto position = static_cast<std::int32_t>(input()->Position() - 1);
        if (Match("fn") != kMatched || State() != kAttribute || Match("ref") != kMatched) {
            diagnostics() << "Missing or invalid <fn> " << StateHex(State()) << "\n";
            return false;
        }
        std::string reference;
        ReadValue(reference);
        const bool wellFormed = reference.size() >= 2 && reference[0] == 'f' &&
                                SkipAttributes() == kContent && Next() == kEndTag &&
                                Match("fn") == kMatched && State() == kContent;
        if (!wellFormed) {
            diagnostics() << "Problem with footnote " << reference << ": " << StateHex(State())
                          << "\n";
            return false;
        }
        if (!footnoteTable_.Insert(reference, position)) {
            diagnostics() << "Duplicate <fn>: ref=\"" << reference << "\"\n";
            return false;
        }
    }
}

} // namespace tarq
