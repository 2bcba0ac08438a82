// The part-number dialog's logic: exact and similar matches on OK, the arrows stepping through
// the parts list from the typed text, and in numerical mode past parts used in no listing.

#include "app/part_number_entry.h"

#include <gtest/gtest.h>

namespace tarq {
namespace {

// In parts-list order: 555 (in no listing), 1234, 1234A, 1234C (in no listing), 2000.
PartsList SmallList() {
    PartsList parts;
    {
        // The inner block ends the builder's life before the list is returned, so the caller gets
        // a list that no builder still refers to.
        PartsList::Builder builder(parts);
        // Only the first entry names std::pair: it fixes the element type, and the bare braces
        // after it are converted to that type.
        for (const auto& [number, barCode] : {std::pair{"555", ""},
                                              {"1234", "01234000000"},
                                              {"1234A", "01234000001"},
                                              {"1234C", ""},
                                              {"2000", "02000000000"}}) {
            Part part = Part::NumberKey(number);
            // An empty BC is what makes a part count as used in no listing: in numerical mode the
            // arrow cases step over 555 and 1234C, the two parts built with one.
            part.BC = barCode;
            builder.Insert(part);
        }
    }
    return parts;
}

class PartNumberEntryTest : public ::testing::Test {
protected:
    // A null position reads as "none", so the case tables can state it as plain text beside the
    // part numbers.
    std::string At() const { return position_ != nullptr ? position_->MG : "none"; }

    const PartsList parts_ = SmallList();
    // The entry under test writes to this pointer: its constructor clears it, and Ok and Arrow
    // leave the part they reach in it. That part belongs to the list, which must therefore outlive
    // any use of the pointer.
    const Part* position_ = nullptr;
};

TEST_F(PartNumberEntryTest, CreatingTheEntryClearsThePosition) {
    // The position starts on a real part, since a pointer that was null from the start would pass
    // the check below without the constructor doing anything.
    position_ = &*parts_.FindNumber("2000");
    const PartNumberEntry entry(parts_, position_, false);
    EXPECT_EQ(position_, nullptr);
    EXPECT_EQ(entry.OpeningText(), "");
}

struct OkCase {
    const char* typed;
    bool accepted;
    const char* text;
    const char* message;
    const char* position;
};

// In the 1234B row OK is refused, yet the edit and the position already stand on 1234. For 999 and
// ABC nothing similar is found, so the typed text stays and the position is null.
const OkCase kOkCases[] = {
    {"1234A", true, "1234A", "", "1234A"},
    {"1234B", false, "1234", "Entering similar valid part number.", "1234"},
    {"999", false, "999", "Please enter a valid part number.", "none"},
    {"ABC", false, "ABC", "Please enter a valid part number.", "none"},
    {"", false, "", "Please enter a valid part number.", "none"},
};

TEST_F(PartNumberEntryTest, OkAcceptsAnExactNumberAndOffersASimilarOne) {
    for (const OkCase& ok : kOkCases) {
        // A new entry for each row clears the position, so the 1234 left by the 1234B row cannot
        // show up in the 999 row.
        PartNumberEntry entry(parts_, position_, false);
        const PartNumberEntry::OkResult result = entry.Ok(ok.typed);
        EXPECT_EQ(result.accepted, ok.accepted) << ok.typed;
        EXPECT_EQ(result.text, ok.text) << ok.typed;
        EXPECT_EQ(result.message, ok.message) << ok.typed;
        EXPECT_EQ(At(), ok.position) << ok.typed;
        EXPECT_EQ(entry.typed(), ok.text) << ok.typed;
    }
}

TEST_F(PartNumberEntryTest, ASecondOkTakesTheSimilarNumberOffered) {
    PartNumberEntry entry(parts_, position_, false);
    const PartNumberEntry::OkResult offered = entry.Ok("1234B");
    EXPECT_TRUE(entry.Ok(offered.text).accepted);
    EXPECT_EQ(At(), "1234");
}

TEST_F(PartNumberEntryTest, AnEmptyEditIsNoExactMatchForAPartNumberedOne) {
    PartsList parts;
    {
        PartsList::Builder builder(parts);
        builder.Insert(Part::NumberKey("A1"));
        builder.Insert(Part::NumberKey("1234"));
    }
    // SmallList offers nothing for an empty text, but here A1 is similar enough to be offered, and
    // it takes a second OK to accept it. The position then points into this local list.
    PartNumberEntry entry(parts, position_, false);
    const PartNumberEntry::OkResult result = entry.Ok("");
    EXPECT_FALSE(result.accepted);
    EXPECT_EQ(result.text, "A1");
    EXPECT_EQ(result.message, "Entering similar valid part number.");
    EXPECT_TRUE(entry.Ok(result.text).accepted);
    EXPECT_EQ(At(), "A1");
}

struct ArrowCase {
    bool numerical;
    const char* typed;
    bool forward;
    const char* text; // the edit afterwards
    const char* position;
};

// A text that is not in the list steps from the place where it would stand: 1234B falls between
// 1234A and 1234C, so forward gives 1234C and back gives 1234A. Where no step is possible the text
// stays, but the position may differ: forward from 2000 keeps it on 2000, back from 555 leaves
// none.
const ArrowCase kArrowCases[] = {
    {false, "1234", true, "1234A", "1234A"},
    {false, "1234A", true, "1234C", "1234C"},
    {false, "1234C", true, "2000", "2000"},
    {false, "1234B", true, "1234C", "1234C"},
    {false, "1000", true, "1234", "1234"},
    {false, "ABC", true, "555", "555"},    // no digit counts as number 1
    {false, "2000", true, "2000", "2000"}, // the end: nothing changes
    {false, "9999", true, "9999", "none"},
    {false, "1234A", false, "1234", "1234"},
    {false, "1234", false, "555", "555"},
    {false, "1234B", false, "1234A", "1234A"},
    {false, "1000", false, "555", "555"},
    {false, "9999", false, "2000", "2000"},
    {false, "555", false, "555", "none"}, // nothing before the first part
    {true, "1234A", true, "2000", "2000"},
    {true, "2000", false, "1234A", "1234A"},
    {true, "555", true, "1234", "1234"},
    {true, "1234", false, "1234", "none"}, // only unlisted parts before it
    {true, "1234C", true, "2000", "2000"},
};

TEST_F(PartNumberEntryTest, ArrowsStepFromTheTypedText) {
    for (const ArrowCase& arrow : kArrowCases) {
        PartNumberEntry entry(parts_, position_, arrow.numerical);
        const std::string text = entry.Arrow(arrow.typed, arrow.forward);
        // Several rows type the same text, so the label adds direction and mode to tell a failing
        // row apart.
        const std::string label = std::string(arrow.typed) + (arrow.forward ? " up" : " down") +
                                  (arrow.numerical ? " numerical" : "");
        EXPECT_EQ(text, arrow.text) << label;
        EXPECT_EQ(At(), arrow.position) << label;
        EXPECT_EQ(entry.typed(), arrow.text) << label;
    }
}

TEST_F(PartNumberEntryTest, ArrowsDoNothingOnAnEmptyList) {
    const PartsList empty;
    PartNumberEntry entry(empty, position_, false);
    EXPECT_EQ(entry.Arrow("1234", true), "1234");
    EXPECT_EQ(entry.Arrow("1234", false), "1234");
    EXPECT_EQ(position_, nullptr);
}

} // namespace
} // namespace tarq
