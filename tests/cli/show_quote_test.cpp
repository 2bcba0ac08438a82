// The quote options of `tarq show` on a listing of the sample: clicks, manual quantities,
// currency, discount and labour, the dialogs' refusals and notices, and the quote in JSON and
// text.
//
// The listing (Dunmore Penrick 2002-07 RWD) has front rows 0 KESTRIN KS43216, 1 a unit
// heading, 2 LUMIVAL 34034 superseded by 34031, 3 the superseding row 34031; rear rows
// 0 LUMIVAL 31116 and 1 KESTRIN KV46016.
#include "tests/cli/run_tarq.h"
#include "tests/cli/sample_catalog.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tarq::cli::testing {
namespace {

// The tests here share the catalogue packed for the suite, which works because they run nothing
// but `tarq show` on it.
class ShowQuote : public SampleCatalogTest {
protected:
    // The five numbers choose group, make, model, years and listing. Options go after them, so a
    // test that needs options first must call RunTarq itself.
    TarqResult Show(const std::vector<std::string>& options, const std::string& format = "json") {
        std::vector<std::string> arguments = {"show", catalog_, "0", "3", "8", "0", "0"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.insert(arguments.end(), {"--format", format});
        return RunTarq(arguments);
    }
};

// "PART picked manual quantity" per line, then "label amount" per total ("C" after a Canadian
// one).
std::vector<std::string> QuoteSummary(const nlohmann::json& quote) {
    // Strings are taken without their JSON quotes and numbers as JSON prints them. Amounts are in
    // cents: a `unit` of 2199 is shown as $21.99 in the text of a line.
    std::vector<std::string> summary;
    for (const auto& line : quote["lines"])
        summary.push_back(line["part"].get<std::string>() + " " + line["picked"].dump() + " " +
                          line["manual"].dump() + " " + line["quantity"].dump());
    for (const auto& total : quote["totals"])
        summary.push_back(total["label"].get<std::string>() + " " + total["amount"].dump() +
                          (total["canadian"].get<bool>() ? " C" : ""));
    return summary;
}

// Each case is a separate run with its own quote, so picks never carry over from one case to the
// next.
TEST_F(ShowQuote, AppliesTheOptionsAsTheDesktopProgramWould) {
    struct Case {
        std::vector<std::string> options;
        // 2 stands for an option the command refuses, 1 for a well-formed quantity whose part the
        // catalogue lacks.
        int exitStatus;
        // Compared in full, also on success: rounding a rate or hours prints a notice but still
        // gives a quote with status 0.
        std::string err;
        std::vector<std::string> quote; // QuoteSummary, when the command succeeds
    };
    // A label picks two units, a left or right item one, and the same item again takes the pick
    // back. The quantity is picked plus manual, so 2 and -1 give 1. Results round to whole cents:
    // 10% of 2199 is 219.9, shown as -220, leaving 1979. Rate and hours are rounded before they
    // are multiplied: 12.345 becomes 12.35 and 1.25 becomes 1.3, and 1235 times 1.3 is 1605.5,
    // shown as 1606. With Canadian prices the totals carry "C" but the discount line does not.
    const Case cases[] = {
        {{}, 0, "", {}},
        {{"--pick", "front:0:label"}, 0, "", {"KS43216 2 0 2", "total list 10198"}},
        // The label of a superseded row picks the superseding part; a second shock of the
        // same list unpicks the first.
        {{"--pick", "front:0:label", "--pick", "front:2:label"},
         0,
         "",
         {"34031 2 0 2", "total list 36798"}},
        {{"--pick", "rear:0:left", "--pick", "rear:0:left"}, 0, "", {}},
        {{"--pick", "rear:0:right", "--discount", "10"},
         0,
         "",
         {"31116 1 0 1", "total list 2199", "10% discount -220", "total net 1979"}},
        {{"--hours", "2.5", "--labor-rate", "$45.5", "--pick", "rear:0:right"},
         0,
         "",
         {"31116 1 0 1", "total list 2199", "2.5 hrs. labor 11375", "total parts & labor 13574"}},
        {{"--pick", "rear:0:right", "--labor-rate", "12.345", "--hours", "1.25"},
         0,
         "Rate will be rounded to cents.\nHours will be rounded to tenths.\n",
         {"31116 1 0 1", "total list 2199", "1.3 hrs. labor 1606", "total parts & labor 3805"}},
        {{"--quantity", "31116=2"}, 0, "", {"31116 0 2 2", "total list 4398"}},
        {{"--quantity", "31116=-1", "--pick", "rear:0:label"},
         0,
         "",
         {"31116 2 -1 1", "total list 2199"}},
        {{"--quantity", "31116=3", "--quantity", "31116=0"}, 0, "", {}},
        {{"--canadian", "--pick", "rear:0:right", "--discount", "5"},
         0,
         "",
         {"31116 1 0 1", "total suggested selling price 3099 C", "5% discount -155",
          "total net 2944 C"}},
        // Refusals of the dialogs and of the command line.
        {{"--discount", "96"}, 2, "Please enter an integer between 0 and 95.\n", {}},
        {{"--discount", "x"}, 2, "Please enter an integer.\n", {}},
        {{"--labor-rate", "-5"}, 2, "Negative value not allowed.\n", {}},
        {{"--labor-rate", "4a"}, 2, "Please enter valid amount.\n", {}},
        {{"--hours", "3."}, 2, "Invalid decimal.\n", {}},
        {{"--quantity", "31116=10"}, 2, "Please enter an integer between -8 and 9.\n", {}},
        {{"--quantity", "31116"}, 2, "tarq show: --quantity 31116: expected PART=N\n", {}},
        {{"--quantity", "99999=1"},
         1,
         "tarq show: --quantity: no part numbered 99999 in the catalogue\n",
         {}},
        {{"--pick", "front:1:left"},
         2,
         "tarq show: --pick front:1:left: the listing draws no such item\n",
         {}},
        {{"--pick", "rear:2:label"},
         2,
         "tarq show: --pick rear:2:label: the listing draws no such item\n",
         {}},
        {{"--pick", "side:0:label"},
         2,
         "tarq show: --pick side:0:label: expected SIDE:ROW:ITEM with SIDE front or rear and "
         "ITEM label, left or right\n",
         {}},
    };
    for (const Case& c : cases) {
        // Joins the options into one line, so that a failure message tells which case it belongs
        // to.
        std::string line;
        for (const std::string& option : c.options)
            line += option + " ";
        const TarqResult shown = Show(c.options);
        EXPECT_EQ(shown.exitStatus, c.exitStatus) << line << shown.err;
        EXPECT_EQ(shown.err, c.err) << line;
        // A refused command must leave standard output empty. There is then no JSON to read, and
        // parsing an empty string would throw.
        if (c.exitStatus != 0) {
            EXPECT_EQ(shown.out, "") << line;
            continue;
        }
        const nlohmann::json quote = nlohmann::json::parse(shown.out)["quote"];
        EXPECT_EQ(QuoteSummary(quote), c.quote) << line;
    }
}

TEST_F(ShowQuote, GivesTheQuoteMemberInFull) {
    // With no options the member is still present in full, so a reader of the JSON need not test
    // for it.
    const TarqResult empty = Show({});
    ASSERT_EQ(empty.exitStatus, 0) << empty.err;
    EXPECT_EQ(nlohmann::json::parse(empty.out)["quote"],
              nlohmann::json::parse(R"({"currency": "US", "header": [], "lines": [],
                                        "totals": [], "rect": [0, 0, 0, 0]})"));

    // Combines both sources of a quantity: the label gives 2 and the manual entry 1, so the line
    // has 3 units, and 3 times 2199 gives 6597.
    const TarqResult shown = Show({"--pick", "rear:0:label", "--quantity", "31116=1"});
    ASSERT_EQ(shown.exitStatus, 0) << shown.err;
    const nlohmann::json json = nlohmann::json::parse(shown.out);
    const nlohmann::json& quote = json["quote"];
    EXPECT_EQ(quote["header"], nlohmann::json::parse(R"([
        "Halvern TARQ Ride Control Catalog HT-27", "prices effective January 1, 2027",
        "QUANTITY PART # LIST LIST EXT. DESCRIPTION"])"));
    EXPECT_EQ(quote["lines"], nlohmann::json::parse(R"([{
        "part": "31116", "picked": 2, "manual": 1, "quantity": 3, "unit": 2199,
        "extended": 6597, "description": "Lumival Euro Shock",
        "text": "(1) 3 31116 $21.99 $65.97 Lumival Euro Shock"}])"));
    // One click on the label marks the items on both sides as picked, which is where the 2 comes
    // from.
    EXPECT_EQ(json["rear"][0]["left"]["picked"], true);
    EXPECT_EQ(json["rear"][0]["right"]["picked"], true);
    // The quote lies under the listing, which the page draws 4 pt (163840 units) in.
    const auto& rect = quote["rect"];
    const auto& listing = json["layout"]["rect"];
    // 163840 units for 4 pt make 40960 units a point. The quote's top is therefore 10 pt below the
    // listing's bottom edge: the 4 pt margin and a gap of 6 pt.
    EXPECT_EQ(rect[1].get<int>(), listing[3].get<int>() + 163840 + 6 * 40960);
    EXPECT_GT(rect[3].get<int>(), rect[1].get<int>());
}

TEST_F(ShowQuote, AppliesTheOptionsInTheirFixedOrderWhateverTheCommandLineOrder) {
    const TarqResult forward =
        Show({"--canadian", "--discount", "10", "--labor-rate", "45.50", "--pick", "front:0:label",
              "--pick", "rear:0:left", "--quantity", "34031=1", "--hours", "2.5"});
    // The same options in another order, except that the two picks keep their order relative to
    // each other.
    const TarqResult shuffled =
        Show({"--hours", "2.5", "--quantity", "34031=1", "--pick", "front:0:label", "--labor-rate",
              "45.50", "--pick", "rear:0:left", "--discount", "10", "--canadian"});
    ASSERT_EQ(forward.exitStatus, 0) << forward.err;
    EXPECT_EQ(shuffled.exitStatus, 0) << shuffled.err;
    // Compares the whole output, so the listing and layout must agree as well as the quote.
    EXPECT_EQ(shuffled.out, forward.out);
    const nlohmann::json quote = nlohmann::json::parse(forward.out)["quote"];
    EXPECT_EQ(quote["currency"], "Canadian");
    // The two picks give the lines of KS43216 and 31116; 34031 has its line from the manual
    // quantity alone.
    EXPECT_EQ(quote["lines"].size(), 3u);
    // The list total, two more for the discount (its amount and the net) and two for labour (its
    // amount and the sum with parts).
    EXPECT_EQ(quote["totals"].size(), 5u);
}

TEST_F(ShowQuote, TakesOneValuePerRepeatedOption) {
    // Before the positionals a repeated option must not swallow them.
    const TarqResult before = RunTarq({"show", "--pick", "rear:0:right", "--quantity", "31116=1",
                                       catalog_, "0", "3", "8", "0", "0", "--format", "json"});
    ASSERT_EQ(before.exitStatus, 0) << before.err;
    // One pick and one manual unit make 2. That the run succeeds at all shows that the catalogue
    // path and the five numbers were left for the positionals.
    EXPECT_EQ(QuoteSummary(nlohmann::json::parse(before.out)["quote"])[0], "31116 1 1 2");
    // The second value is not taken as another pick; a further pick needs its own `--pick`, and
    // the command refuses this form with status 2.
    const TarqResult two = Show({"--pick", "rear:0:right", "rear:1:label"});
    EXPECT_EQ(two.exitStatus, 2);
}

TEST_F(ShowQuote, PrintsTheQuoteAfterTheNotesInText) {
    // Serves as the expected start of the second output, so the test also shows that picks and a
    // discount leave the listing and its notes unchanged in text.
    const TarqResult plain = Show({}, "text");
    const TarqResult shown = Show({"--pick", "rear:1:label", "--discount", "10"}, "text");
    ASSERT_EQ(shown.exitStatus, 0) << shown.err;
    // Text output gives dollars where the JSON has cents: 2 times 137.99 is 275.98, 10% of that is
    // 27.598, rounded to 27.60, and 248.38 remains.
    EXPECT_EQ(shown.out, plain.out + "quote:\n"
                                     "  Halvern TARQ Ride Control Catalog HT-27\n"
                                     "  prices effective January 1, 2027\n"
                                     "  QUANTITY PART # LIST LIST EXT. DESCRIPTION\n"
                                     "  2 KV46016 $137.99 $275.98 Kestrin Vorsett Shock\n"
                                     "  total list $275.98\n"
                                     "  10% discount $-27.60\n"
                                     "  total net $248.38\n");
}

} // namespace
} // namespace tarq::cli::testing
