// The catalogue header (the catalog start tag) and the parts list, read by Load right after
// the index.
#include "catalogue/catalog.h"

namespace tarq {

bool Catalog::GetCatalog() {
    if (State() == kNothingRead)
        Next();
    if (State() != kStartTag) {
        diagnostics() << "GetCatalog called with improper input.\n";
        return false;
    }
    if (Match("catalog") != kMatched || Failed()) {
        diagnostics() << "GetCatalog input does not start with <catalog> tag.\n";
        return false;
    }
    while (State() == kAttribute) {
        std::string* member = nullptr;
        std::size_t differs = Match("effective");
        if (differs == kMatched) {
            member = &effective_;
        } else if (differs == 0) {
            differs = Match("catalog");
            if (differs == kMatched)
                member = &catalog_;
            else if (differs == 0 && Match("modified") == kMatched)
                member = &modified_;
        }
        if (member != nullptr) {
            member->clear();
            ReadValue(*member);
            continue;
        }
        if (Next() != kValue)
            break;
        Next();
    }
    if (State() != kContent) {
        diagnostics() << "Catalog attribute problem " << StateHex(State()) << "\n";
        return false;
    }
    return true;
}

bool Catalog::GetParts() {
    if (Next() != kStartTag || Match("parts_list") != kMatched || Failed()) {
        diagnostics() << "Missing <parts_list>: " << StateHex(State()) << "\n";
        return false;
    }
    if (SkipAttributes() == 0) {
        diagnostics() << "GetParts <parts_list> attribute problem " << StateHex(State()) << "\n";
        return false;
    }
    // Whichever way reading ends, the parts taken until then are in the list, in order.
    PartsList::Builder parts(*partsList_);
    for (;;) {
        if (Next() != kStartTag) {
            if (State() == kEndTag && Match("parts_list") == kMatched && State() == kContent)
                return true;
            diagnostics() << "Problem with parts_list: " << StateHex(State()) << "\n";
            return false;
        }
        // PD and BL must be the first two attributes, in that order.
        std::string pd;
        std::string bl;
        if (Match("line") != kMatched || State() != kAttribute || Match("PD") != kMatched ||
            Failed()) {
            diagnostics() << "Missing or invalid <line> " << StateHex(State()) << "\n";
            return false;
        }
        ReadValue(pd);
        if (State() != kAttribute || Match("BL") != kMatched || Failed()) {
            diagnostics() << "Missing or invalid <line> " << StateHex(State()) << "\n";
            return false;
        }
        ReadValue(bl);
        if (SkipAttributes() != kContent) {
            diagnostics() << "Problem with <line> tag: " << StateHex(State()) << "\n";
            return false;
        }
        const ProductLine* line = productLines_.Find(bl, pd);
        if (line == nullptr) {
            diagnostics() << "Unknown <line>: PD=\"" << pd << "\" BL=\"" << bl << "\"\n";
            return false;
        }
        for (;;) {
            if (Next() != kStartTag) {
                if (State() == kEndTag && Match("line") == kMatched && State() == kContent)
                    break;
                diagnostics() << "Problem with line " << bl << ": " << StateHex(State()) << "\n";
                return false;
            }
            if (!ReadPart(*line, parts))
                return false;
        }
    }
}

// Reads one part element (the reader has just read "<" and the first letter of its name) and
// inserts it into `parts`. The part being read stays in part_ so that error A can name it.
bool Catalog::ReadPart(const ProductLine& line, PartsList::Builder& parts) {
    if (Match("part") != kMatched || State() != kAttribute || Match("MG") != kMatched || Failed()) {
        ErrorA();
        return false;
    }
    part_.MG.clear();
    ReadValue(part_.MG);

    // A generic entry names its code right after MG; anywhere else "generic" is skipped.
    if (State() == kAttribute && Match("generic") == kMatched) {
        std::string code;
        ReadValue(code);
        if (!LeadingInteger(code, part_.generic) || part_.generic == 0) {
            ErrorA();
            return false;
        }
        part_.mgNumber = 0;
    } else {
        part_.mgNumber = NumberOf(part_.MG);
        if (part_.mgNumber == 0) {
            ErrorA();
            return false;
        }
        part_.generic = 0;
    }

    part_.fn.clear();
    part_.pkg.clear();
    part_.PC.clear();
    part_.BC.clear();
    part_.cents = -1;
    part_.ccents = -1;
    while (State() == kAttribute) {
        std::string* text = nullptr;
        std::int32_t* price = nullptr;
        std::size_t differs = Match("BC");
        if (differs == kMatched) {
            text = &part_.BC;
        } else if (differs == 0) {
            differs = Match("PC");
            if (differs == kMatched) {
                text = &part_.PC;
            } else if (differs == 0) {
                // "ccents" is a "c" followed by "cents".
                differs = Match("cents");
                if (differs == kMatched) {
                    price = &part_.cents;
                } else if (differs == 1) {
                    if (Match("cents") == kMatched)
                        price = &part_.ccents;
                } else if (differs == 0) {
                    differs = Match("fn");
                    if (differs == kMatched)
                        text = &part_.fn;
                    else if (differs == 0 && Match("pkg") == kMatched)
                        text = &part_.pkg;
                }
            }
        }
        // The texts were cleared for this part above; a repeated attribute adds to its text.
        if (text != nullptr) {
            ReadValue(*text);
            continue;
        }
        if (price != nullptr) {
            std::string value;
            ReadValue(value);
            if (!LeadingInteger(value, *price) || *price == 0) {
                ErrorA();
                return false;
            }
            continue;
        }
        if (Next() != kValue)
            break;
        Next();
    }
    if (State() != kEmptyElement) {
        diagnostics() << "Problem with <part> tag: " << StateHex(State()) << "\n";
        return false;
    }
    part_.productLine = &line;
    if (!parts.Insert(part_)) {
        diagnostics() << "Duplicate <part>: MG=\"" << part_.MG << "\" generic=\"" << part_.generic
                      << "\"\n";
        return false;
    }
    return true;
}

void Catalog::ErrorA() {
    diagnostics() << "Missing or invalid <part> near \"" << part_.MG << "\": state "
                  << StateHex(State()) << "\n";
}

} // namespace tarq
