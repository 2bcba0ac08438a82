// The catalogue header (the catalog start tag) and the parts list, read by Load right after
// the index.
#include "catalogue/catalog.h"

#include <optional>
#include <span>
#include <sstream>

namespace tarq {
namespace {

void DuplicateMessage(std::ostream& messages, std::string_view partNumber, std::int32_t generic) {
    messages << "Duplicate <part>: MG=\"" << partNumber << "\" generic=\"" << generic << "\"\n";
}

} // namespace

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
    // An input that can seek is read once with the parts taken unchecked and their keys
    // compared in the sort; only when two parts share a key is it read again from here with
    // each part checked as it comes, so that reading stops at the first duplicate. The
    // message of the first reading waits until it is known to stand.
    const Mark start = Here();
    if (input()->Size() >= 0 && !input()->Failed()) {
        std::ostringstream messages;
        PartsList::Builder parts(*partsList_, PartsList::Builder::Duplicates::kFindWhenSorted);
        const bool read = ReadPartsList(parts, messages);
        std::string partNumber(LastPartNumber(parts));
        if (parts.Finish()) {
            partNumber_ = std::move(partNumber);
            diagnostics() << messages.view();
            return read;
        }
        if (!ReturnTo(start)) {
            diagnostics() << "Problem with parts_list: " << StateHex(State()) << "\n";
            return false;
        }
    }
    // Whichever way reading ends, the parts taken until then are in the list, in order.
    PartsList::Builder parts(*partsList_);
    const bool read = ReadPartsList(parts, diagnostics());
    partNumber_ = LastPartNumber(parts);
    return read;
}

// The part number error A names for a part that fails before its own number is read: that of
// the part read last, in this list or before.
std::string_view Catalog::LastPartNumber(const PartsList::Builder& parts) const {
    return parts.LastPartNumber().value_or(partNumber_);
}

// The lines of the parts list and their parts, up to and with the parts_list end tag.
bool Catalog::ReadPartsList(PartsList::Builder& parts, std::ostream& messages) {
    for (;;) {
        if (Next() != kStartTag) {
            if (State() == kEndTag && Match("parts_list") == kMatched && State() == kContent)
                return true;
            messages << "Problem with parts_list: " << StateHex(State()) << "\n";
            return false;
        }
        // PD and BL must be the first two attributes, in that order.
        std::string pd;
        std::string bl;
        if (Match("line") != kMatched || State() != kAttribute || Match("PD") != kMatched ||
            Failed()) {
            messages << "Missing or invalid <line> " << StateHex(State()) << "\n";
            return false;
        }
        ReadValue(pd);
        if (State() != kAttribute || Match("BL") != kMatched || Failed()) {
            messages << "Missing or invalid <line> " << StateHex(State()) << "\n";
            return false;
        }
        ReadValue(bl);
        if (SkipAttributes() != kContent) {
            messages << "Problem with <line> tag: " << StateHex(State()) << "\n";
            return false;
        }
        const ProductLine* line = productLines_.Find(bl, pd);
        if (line == nullptr) {
            messages << "Unknown <line>: PD=\"" << pd << "\" BL=\"" << bl << "\"\n";
            return false;
        }
        for (;;) {
            if (Next() != kStartTag) {
                if (State() == kEndTag && Match("line") == kMatched && State() == kContent)
                    break;
                messages << "Problem with line " << bl << ": " << StateHex(State()) << "\n";
                return false;
            }
            if (!ReadPart(*line, parts, messages))
                return false;
        }
    }
}

// Reads one part element (the reader has just read "<" and the first letter of its name) and
// takes it into `parts`, filled in place.
bool Catalog::ReadPart(const ProductLine& line, PartsList::Builder& parts, std::ostream& messages) {
    if (const PlainElement* element = PeekPlainElement()) {
        if (const std::optional<bool> taken = TakePlainPart(*element, line, parts, messages))
            return *taken;
    }
    if (Match("part") != kMatched || State() != kAttribute || Match("MG") != kMatched || Failed()) {
        ErrorA(messages, LastPartNumber(parts));
        return false;
    }
    Part& part = parts.Fresh();
    ReadValue(part.MG);

    // A generic entry names its code right after MG; anywhere else "generic" is skipped.
    if (State() == kAttribute && Match("generic") == kMatched) {
        std::string code;
        ReadValue(code);
        if (!LeadingInteger(code, part.generic) || part.generic == 0) {
            ErrorA(messages, part.MG);
            return false;
        }
        part.mgNumber = 0;
    } else {
        part.mgNumber = NumberOf(part.MG);
        if (part.mgNumber == 0) {
            ErrorA(messages, part.MG);
            return false;
        }
        part.generic = 0;
    }

    while (State() == kAttribute) {
        std::string* text = nullptr;
        std::int32_t* price = nullptr;
        std::size_t differs = Match("BC");
        if (differs == kMatched) {
            text = &part.BC;
        } else if (differs == 0) {
            differs = Match("PC");
            if (differs == kMatched) {
                text = &part.PC;
            } else if (differs == 0) {
                // "ccents" is a "c" followed by "cents".
                differs = Match("cents");
                if (differs == kMatched) {
                    price = &part.cents;
                } else if (differs == 1) {
                    if (Match("cents") == kMatched)
                        price = &part.ccents;
                } else if (differs == 0) {
                    differs = Match("fn");
                    if (differs == kMatched)
                        text = &part.fn;
                    else if (differs == 0 && Match("pkg") == kMatched)
                        text = &part.pkg;
                }
            }
        }
        // A repeated attribute adds to its text.
        if (text != nullptr) {
            ReadValue(*text);
            continue;
        }
        if (price != nullptr) {
            std::string value;
            ReadValue(value);
            if (!LeadingInteger(value, *price) || *price == 0) {
                ErrorA(messages, part.MG);
                return false;
            }
            continue;
        }
        if (Next() != kValue)
            break;
        Next();
    }
    if (State() != kEmptyElement) {
        messages << "Problem with <part> tag: " << StateHex(State()) << "\n";
        return false;
    }
    return TakePart(part, line, parts, messages);
}

// A part element in the plain form, read in place: the same fields as ReadPart reads from it.
// Empty (nothing consumed) when it is not a part element whose attributes all read without a
// fault, which ReadPart then reads byte by byte; otherwise the element is consumed and the
// result is whether the part was taken.
std::optional<bool> Catalog::TakePlainPart(const PlainElement& element, const ProductLine& line,
                                           PartsList::Builder& parts, std::ostream& messages) {
    const std::span<const PlainAttribute> attributes = element.attributes();
    if (element.name() != "part" || attributes.empty() || attributes[0].name != "MG")
        return std::nullopt;
    // A name after MG that starts like "generic" but is not it is matched in pieces: left
    // to ReadPart.
    const bool generic = attributes.size() > 1 && attributes[1].name == "generic";
    if (attributes.size() > 1 && !generic && attributes[1].name.front() == 'g')
        return std::nullopt;
    // A part that ReadPart refuses is left to it, so that it says why; so is a text given
    // twice, whose pieces it adds up.
    PartsList::Builder::Fields fields;
    fields.MG = attributes[0].value;
    if (generic) {
        if (!LeadingInteger(attributes[1].value, fields.generic) || fields.generic == 0)
            return std::nullopt;
    } else {
        fields.mgNumber = NumberOf(fields.MG);
        if (fields.mgNumber == 0)
            return std::nullopt;
    }
    for (const PlainAttribute& attribute : attributes.subspan(generic ? 2 : 1)) {
        std::string_view* text = nullptr;
        std::int32_t* price = nullptr;
        switch (attribute.name.size()) {
        case 2:
            text = attribute.name == "BC"   ? &fields.BC
                   : attribute.name == "PC" ? &fields.PC
                   : attribute.name == "fn" ? &fields.fn
                                            : nullptr;
            break;
        case 3:
            text = attribute.name == "pkg" ? &fields.pkg : nullptr;
            break;
        case 5:
            price = attribute.name == "cents" ? &fields.cents : nullptr;
            break;
        case 6:
            price = attribute.name == "ccents" ? &fields.ccents : nullptr;
            break;
        default:
            break;
        }
        if (text != nullptr) {
            if (text->data() != nullptr)
                return std::nullopt;
            *text = attribute.value;
        } else if (price != nullptr && (!LeadingInteger(attribute.value, *price) || *price == 0)) {
            return std::nullopt;
        }
    }
    fields.productLine = &line;
    SkipPlainElement(element);
    if (!parts.Take(fields)) {
        DuplicateMessage(messages, fields.MG, fields.generic);
        return false;
    }
    return true;
}

// Takes the part Fresh gave, read to its end; false with the message for a duplicate key.
bool Catalog::TakePart(Part& part, const ProductLine& line, PartsList::Builder& parts,
                       std::ostream& messages) {
    part.productLine = &line;
    if (!parts.Take()) {
        DuplicateMessage(messages, part.MG, part.generic);
        return false;
    }
    return true;
}

void Catalog::ErrorA(std::ostream& messages, std::string_view partNumber) {
    messages << "Missing or invalid <part> near \"" << partNumber << "\": state "
             << StateHex(State()) << "\n";
}

} // namespace tarq
