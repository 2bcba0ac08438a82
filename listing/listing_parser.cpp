#include "listing/listing_parser.h"

#include <initializer_list>

namespace tarq {

namespace {

// Matches the attribute name coming next against `names`, which differ in their first
// letters. Returns the index of the name matched, or -1 for any other name, whose value the
// caller must then skip.
int MatchAttribute(TagReader& reader, std::initializer_list<std::string_view> names) {
    int index = 0;
    for (const std::string_view name : names) {
        const std::size_t at = reader.Match(name);
        if (at == TagReader::kMatched)
            return index;
        if (at != 0)
            return -1;
        ++index;
    }
    return -1;
}

// Reads the value of the attribute just matched; false when the reader is not at a value.
bool ReadAttributeValue(TagReader& reader, std::string& value) {
    value.clear();
    if (reader.State() != TagReader::kValue)
        return false;
    reader.ReadValue(value);
    return true;
}

// Skips the rest of an attribute that is not one of ours: its name, then its value.
bool SkipAttribute(TagReader& reader) {
    if (reader.Next() != TagReader::kValue)
        return false;
    reader.Next();
    return true;
}

// Moves on to the next attribute named in `names`, skipping any other, and reads its value.
// Returns the index of its name, or -1 when the start tag has no more attributes or breaks
// off; the reader's state then tells which.
int ReadNextAttribute(TagReader& reader, std::initializer_list<std::string_view> names,
                      std::string& value) {
    while (reader.State() == TagReader::kAttribute) {
        const int which = MatchAttribute(reader, names);
        if (which >= 0)
            return ReadAttributeValue(reader, value) ? which : -1;
        if (!SkipAttribute(reader))
            return -1;
    }
    return -1;
}

// Generic entries from 600 up stand for remarks rather than parts: those from 800 up are never
// shown, the others only with a footnote to carry.
bool IsUnshownRemark(const Part& part, std::string_view footnoteText) {
    if (part.generic >= 800)
        return true;
    return part.generic >= 600 && footnoteText.empty() && part.fn.empty();
}

bool IsEndTag(TagReader& reader, std::string_view name) {
    return reader.State() == TagReader::kEndTag && reader.Match(name) == TagReader::kMatched &&
           reader.State() == TagReader::kContent;
}

} // namespace

ListingParser::ListingParser(ListingContent& content, Catalog& catalog)
    : content_(content), catalog_(catalog), placer_(content, catalog) {}

bool ListingParser::Read() {
    if (!ReadListingStart())
        return false;

    while (catalog_.Next() == TagReader::kStartTag) {
        if (catalog_.Match("a") != TagReader::kMatched) {
            Fail("Bad start of <a>.\n");
            return false;
        }
        if (!ReadApplication())
            return false;
    }
    if (!IsEndTag(catalog_, "listing")) {
        Fail("Bad </listing>.\n");
        return false;
    }
    return true;
}

bool ListingParser::ReadListingStart() {
    catalog_.Reset();
    if (catalog_.Next() != TagReader::kStartTag ||
        catalog_.Match("listing") != TagReader::kMatched) {
        Fail("Bad start of listing.\n");
        return false;
    }
    std::string value;
    for (;;) {
        const int which = ReadNextAttribute(catalog_, {"extra", "reduction"}, value);
        if (which < 0)
            break;
        if (which == 0) {
            content_.extraPairs = (value.find("Front") != std::string::npos ? 1 : 0) |
                                  (value.find("Rear") != std::string::npos ? 2 : 0);
        } else if (value == "sectional") {
            content_.reductionMode = 1;
        } else if (value == "none") {
            content_.reductionMode = -1;
        } else if (value == "normal") {
            content_.reductionMode = 0;
        } else {
            Fail("Unknown reduction mode.\n");
            return false;
        }
    }
    if (catalog_.State() != TagReader::kContent) {
        Fail("Bad start of listing.\n");
        return false;
    }
    return true;
}

bool ListingParser::ReadApplication() {
    ApplicationEntry application;
    std::string value;
    for (;;) {
        const int which = ReadNextAttribute(catalog_, {"AC", "u", "loc", "side"}, value);
        if (which < 0)
            break;
        if (which == 1) {
            application.writtenUnitText = value;
            application.unitText = value;
        } else if (which == 2) {
            application.locationText = value;
        } else if (which == 3) {
            application.side = value == "LEFT"    ? CellSide::kLeft
                               : value == "RIGHT" ? CellSide::kRight
                                                  : CellSide::kBoth;
        }
    }
    // An element closed by "/>" or broken inside its start tag is no application element.
    if (catalog_.State() != TagReader::kContent) {
        Fail("Bad start of <a>.\n");
        return false;
    }

    placer_.ResolveUnitText(application);
    if (application.locationText == "FRONT" || application.locationText == "REAR") {
        application.hasList = true;
        application.list =
            application.locationText == "FRONT" ? RowListId::kFront : RowListId::kRear;
    }

    while (catalog_.Next() == TagReader::kStartTag) {
        if (catalog_.Match("p") != TagReader::kMatched) {
            Fail("Bad start of <p>.\n");
            return false;
        }
        if (!ReadPart(application))
            return false;
    }
    if (!IsEndTag(catalog_, "a")) {
        Fail("Bad </a>.\n");
        return false;
    }
    if (application.unitHeading != nullptr)
        placer_.CloseApplication(*application.unitHeading);
    return true;
}

const Part& ListingParser::NumberKey(std::string_view number, std::int32_t value) {
    numberKey_.MG.assign(number);
    numberKey_.mgNumber = value;
    return numberKey_;
}

bool ListingParser::ReadPart(ApplicationEntry& application) {
    constexpr std::string_view kMissing = "Missing valid <p> attributes.\n";
    PartEntry entry;
    entry.side = application.side;
    bool hasList = application.hasList;
    entry.list = application.list;

    std::string mgText;
    std::int32_t mgNumber = 0;
    std::int32_t genericCode = 0;
    std::string value;
    const int first =
        catalog_.State() == TagReader::kAttribute ? MatchAttribute(catalog_, {"mg", "gen"}) : -1;
    if (first < 0 || !ReadAttributeValue(catalog_, first == 0 ? mgText : value)) {
        Fail(kMissing);
        return false;
    }
    if (first == 0) {
        mgNumber = NumberOf(mgText);
        if (mgNumber == 0) {
            Fail(kMissing);
            return false;
        }
    } else if (!LeadingInteger(value, genericCode) || genericCode == 0) {
        Fail(kMissing);
        return false;
    }

    std::string supersedingText;
    for (;;) {
        const int which = ReadNextAttribute(catalog_, {"loc", "fn", "su", "oe"}, value);
        if (which < 0)
            break;
        if (which == 0) {
            if (value == "FRONT" || value == "REAR") {
                hasList = true;
                entry.list = value == "FRONT" ? RowListId::kFront : RowListId::kRear;
            } else {
                application.locationText = value;
            }
        } else if (which == 1) {
            entry.footnoteText = value;
        } else if (which == 2) {
            supersedingText = value;
        } else {
            entry.oemText = value;
        }
    }
    if (catalog_.State() != TagReader::kEmptyElement) {
        Fail("Bad end of <p>.\n");
        return false;
    }

    const PartsList& parts = catalog_.partsList();
    const auto found = first == 0 ? parts.Find(NumberKey(mgText, mgNumber))
                                  : parts.Find(Part::GenericKey(genericCode));
    const bool isRemark = found != parts.end() && IsUnshownRemark(*found, entry.footnoteText);

    if (!hasList) {
        // Steering stabilizers and lift supports always stand in the rear section.
        if (content_.productGroup != 1 && content_.productGroup != 2) {
            Fail(kMissing);
            return false;
        }
        entry.list = RowListId::kRear;
        if (content_.productGroup == 2) {
            if (application.locationText.empty()) {
                Fail(kMissing);
                return false;
            }
            // A remark that is not shown must not open a pair: its heading would head nothing.
            if (!isRemark && !placer_.ApplyLiftSupportPairRule(application, entry))
                return false;
        }
    }

    if (found == parts.end()) {
        Fail("Unexpected p: mg=\"" + mgText + "\" gen=" + std::to_string(genericCode) + ".\n");
        return false;
    }
    const Part& part = *found;
    entry.part = &part;
    if (isRemark)
        return true;

    entry.unitHeading = application.unitHeading;
    entry.productHeading = application.productHeading;
    if (entry.unitHeading == nullptr && entry.productHeading != nullptr) {
        const std::int32_t category = part.productLine->category;
        const std::int32_t kind = entry.productHeading->kind;
        // Kit-like parts may stand under a shock heading; nothing else under another
        // category's heading.
        if (kind != category && (category < 9 || kind >= 9)) {
            Fail("Invalid part for \"" + application.writtenUnitText + "\": " + part.MG + "\n");
            return false;
        }
    }

    if (!supersedingText.empty()) {
        const auto superseding = parts.Find(NumberKey(supersedingText, NumberOf(supersedingText)));
        if (superseding == parts.end()) {
            Fail("Unexpected superseding part: su=\"" + supersedingText + "\"\n");
            return false;
        }
        entry.superseding = &*superseding;
    }
    return placer_.PlacePart(entry);
}

} // namespace tarq
