// Command lines run on the bundled sample, each with the exit status and the two streams it
// must give: the conventions every command keeps (misspelt commands, help, which stream gets
// what) and the selection of vehicles by name.
#include "tests/cli/run_tarq.h"
#include "tests/cli/sample_catalog.h"
#include "tests/cli/scratch_files.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tarq::cli::testing {
namespace {

namespace fs = std::filesystem;

// What one stream must hold.
struct Expect {
    // Only kExactly and kContains use `text`; the other two kinds ignore it.
    enum Kind { kEmpty, kExactly, kContains, kOneJsonObject } kind = kEmpty;
    std::string text;
};

Expect Empty() {
    return {Expect::kEmpty, ""};
}
Expect Exactly(std::string text) {
    return {Expect::kExactly, std::move(text)};
}
Expect Contains(std::string text) {
    return {Expect::kContains, std::move(text)};
}
Expect OneJsonObject() {
    return {Expect::kOneJsonObject, ""};
}

void Check(const char* stream, const Expect& expect, const std::string& actual) {
    SCOPED_TRACE(stream);
    switch (expect.kind) {
    case Expect::kEmpty:
        EXPECT_EQ(actual, "");
        break;
    case Expect::kExactly:
        EXPECT_EQ(actual, expect.text);
        break;
    case Expect::kContains:
        EXPECT_NE(actual.find(expect.text), std::string::npos) << actual;
        break;
    case Expect::kOneJsonObject: {
        // The last argument turns exceptions off: malformed output, or anything but blanks after
        // the object, gives a discarded value that is no object. The row then fails with the
        // output shown instead of throwing out of the test.
        const nlohmann::json parsed = nlohmann::json::parse(actual, nullptr, false);
        EXPECT_TRUE(parsed.is_object()) << actual;
        break;
    }
    }
}

struct CommandLine {
    std::vector<std::string> arguments; // "CATALOG" stands for the packed sample
    // In these tables 2 mostly marks an argument that cannot be understood or matched, such as a
    // misspelt command or an ambiguous name, and 1 a proper request that finds nothing, such as an
    // index past the end of its list.
    int exitStatus;
    Expect out;
    Expect err;
};

class CommandLineTest : public SampleCatalogTest {
protected:
    // Runs each row in turn. The checks are not fatal, so one failing row does not hide the
    // results of those after it.
    static void RunTable(const std::vector<CommandLine>& table) {
        for (const CommandLine& line : table) {
            // A copy, because the table is constant and the placeholder has to be replaced.
            std::vector<std::string> arguments = line.arguments;
            std::string shown = "tarq";
            for (std::string& argument : arguments) {
                // Added before the placeholder is replaced, so a failure shows the row as the
                // table spells it and not a temporary path.
                shown += " " + argument;
                if (argument == "CATALOG")
                    argument = catalog_;
            }
            SCOPED_TRACE(shown);
            const TarqResult result = RunTarq(arguments);
            EXPECT_EQ(result.exitStatus, line.exitStatus) << result.out << result.err;
            Check("standard output", line.out, result.out);
            Check("standard error", line.err, result.err);
        }
    }
};

TEST_F(CommandLineTest, CommandsAndHelp) {
    // A misspelling near a command gets that command as a suggestion, while xyzzy is near none and
    // gets the list of commands. The command's name is judged before its arguments: "sho" is
    // reported as misspelt although its catalogue is missing too, and an unknown command is
    // refused even after --version. Help that was asked for is a result, on standard output with
    // status 0.
    RunTable({
        {{"chek", "CATALOG"},
         2,
         Empty(),
         Exactly("tarq: chek is not a tarq command; did you mean check?\n"
                 "Run tarq --help for more information.\n")},
        {{"sho"}, 2, Empty(), Contains("did you mean show?")},
        {{"usgae"}, 2, Empty(), Contains("did you mean usage?")},
        {{"xyzzy"}, 2, Empty(), Contains("xyzzy is not a tarq command; the commands are: check")},
        {{"--version", "xyzzy"}, 2, Empty(), Contains("xyzzy is not a tarq command")},
        {{}, 2, Empty(), Contains("A subcommand is required")},
        {{"help"}, 0, Contains("Usage: tarq [OPTIONS] SUBCOMMAND"), Empty()},
        {{"help", "show"}, 0, Contains("Usage: tarq show [OPTIONS] CATALOG GROUP"), Empty()},
        {{"help", "lst"}, 2, Empty(), Contains("lst is not a tarq command; did you mean list?")},
        {{"show", "--help"}, 0, Contains("Usage: tarq show [OPTIONS] CATALOG GROUP"), Empty()},
    });
}

// `tarq help COMMAND` prints what `tarq COMMAND --help` prints, and `tarq help` what `tarq
// --help` does.
TEST_F(CommandLineTest, HelpCommandMatchesTheHelpOption) {
    EXPECT_EQ(RunTarq({"help"}).out, RunTarq({"--help"}).out);
    // Only standard output is compared; the table above pins the status and the empty standard
    // error for `help show` and `show --help`.
    for (const std::string command : {"check", "list", "find", "show", "usage", "pack", "unpack"})
        EXPECT_EQ(RunTarq({"help", command}).out, RunTarq({command, "--help"}).out) << command;
}

TEST_F(CommandLineTest, ResultsOnStandardOutputDiagnosticsOnStandardError) {
    const std::string written = (root_ / "usage.txt").string();
    // A part without listings leaves standard output empty even with --format json; the message
    // goes to standard error in both formats. With --output the result goes to the file, so both
    // streams stay empty.
    RunTable({
        {{"check", "CATALOG"}, 0, Contains("searched "), Empty()},
        {{"usage", "CATALOG", "TV4139"},
         1,
         Empty(),
         Exactly("Part TV4139 does not appear in any listings.\n")},
        {{"usage", "CATALOG", "TV4139", "--format", "json"},
         1,
         Empty(),
         Exactly("Part TV4139 does not appear in any listings.\n")},
        {{"usage", "CATALOG", "TV4100", "--format", "json"}, 0, OneJsonObject(), Empty()},
        {{"usage", "CATALOG", "no-such-part"}, 1, Empty(), Contains("tarq usage: no part")},
        {{"usage", "CATALOG", "TV4100", "--output", written}, 0, Empty(), Empty()},
        {{"list", "CATALOG", "7"}, 2, Empty(), Contains("not a vehicle group")},
        {{"show", "CATALOG", "0", "0", "0", "0", "9"}, 1, Empty(), Contains("Listing 9")},
    });
    // Must follow the table, whose --output row writes the file. The empty streams of that row
    // would also fit a run that wrote nothing.
    EXPECT_NE(ReadFile(written), "");
}

// Text reads as the listing prints; JSON keeps the catalogue's own text.
TEST_F(CommandLineTest, ReadableText) {
    // The same footnote is shown both ways: the text format turns 2[[1/2]][[inches]] into 2½",
    // while JSON leaves the marks as they are.
    RunTable({
        {{"show", "CATALOG", "0", "0", "0", "0", "0"},
         0,
         Contains(
             "notes:\n  1 Use with 2\u00BD\" lift kit only.\n  2 Requires \u215D\" spacer kit"),
         Empty()},
        {{"show", "CATALOG", "0", "0", "0", "0", "0", "--format", "json"},
         0,
         Contains("\"text\": \"Use with 2[[1/2]][[inches]] lift kit only.\""),
         Empty()},
        {{"show", "--help"}, 0, Contains("KEY is the row's sort key"), Empty()},
    });
}

TEST_F(CommandLineTest, MakesModelsAndYearsByName) {
    // Names match in any case and may be shortened while only one fits. A full name wins over a
    // longer one: "castellan" picks Castellan although Castellan GT starts the same, but "cas"
    // fits both and is refused. A year picks the range that holds it, so 1997 picks 1996-97, index
    // 2. "02" gives the same listing because it is read as index 2; as the year 2002 it would have
    // picked 2000-02, index 0.
    RunTable({
        {{"list", "CATALOG", "0", "ALDANE", "castellan"},
         0,
         Exactly("0\t2000-05\n1\t--\n"),
         Empty()},
        {{"list", "CATALOG", "0", "ald", "Castellan G"}, 0, Contains("0\t"), Empty()},
        {{"list", "CATALOG", "0", "aldane", "cas"},
         2,
         Empty(),
         Exactly("Model \"cas\" is ambiguous; it could be:\n3\tCastellan\n4\tCastellan GT\n")},
        {{"list", "CATALOG", "0", "aldane", "zz"},
         2,
         Empty(),
         Contains("No model is named \"zz\"; the list holds:\n0\tVerro 2-Door\n1\tVerro 4-Door\n")},
        {{"list", "CATALOG", "0", "nobody"}, 2, Empty(), Contains("No make is named \"nobody\"")},
        {{"list", "CATALOG", "0", "0", "0", "1997"},
         0,
         Exactly("0\t1996-99    4-Door -- Inc. Hatchback\n"),
         Empty()},
        {{"list", "CATALOG", "0", "0", "0", "1980"},
         2,
         Empty(),
         Exactly(
             "No year range holds 1980; the list holds:\n0\t2000-02\n1\t1998-99\n2\t1996-97\n")},
        // Digits only are an index, whatever name or year they could also be.
        {{"list", "CATALOG", "0", "0", "2099"},
         1,
         Empty(),
         Exactly("Model 2099 is not in the list of 11.\n")},
        {{"list", "CATALOG", "0", "0", "0", "02"},
         0,
         Exactly("0\t1996-99    4-Door -- Inc. Hatchback\n"),
         Empty()},
        {{"list", "CATALOG", "0", "-1"}, 1, Empty(), Contains("Make -1 is not in the list of ")},
    });
}

// A name reaches the vehicle its index reaches, in every lookup (the indexes change with
// --lift, the names do not).
TEST_F(CommandLineTest, NamesAndIndexesShowTheSameListing) {
    struct Pair {
        std::vector<std::string> byName;
        std::vector<std::string> byIndex;
    };
    // In the first pair "verro 2" stands for model 0 and 1997 for year range 2. In the second,
    // Castellan has index 2 under --lift but 3 without it, so the name must be looked up in the
    // list that the option selects.
    const std::vector<Pair> pairs = {
        {{"0", "aldane", "verro 2", "1997", "0"}, {"0", "0", "0", "2", "0"}},
        {{"0", "Aldane", "Castellan", "1995", "0", "--lift"}, {"0", "0", "2", "1", "0", "--lift"}},
    };
    for (const Pair& pair : pairs) {
        std::vector<std::string> byName = {"show", catalog_};
        byName.insert(byName.end(), pair.byName.begin(), pair.byName.end());
        std::vector<std::string> byIndex = {"show", catalog_};
        byIndex.insert(byIndex.end(), pair.byIndex.begin(), pair.byIndex.end());
        const TarqResult named = RunTarq(byName);
        const TarqResult indexed = RunTarq(byIndex);
        EXPECT_EQ(named.exitStatus, 0) << named.err;
        EXPECT_EQ(named.out, indexed.out);
        // Two runs that print nothing would also compare equal.
        EXPECT_NE(named.out, "");
    }
}

TEST_F(CommandLineTest, FindPrintsTheIndexesThatReachAName) {
    // The indexes before the tab can be passed to the other commands as they stand, with --lift
    // where the row has it; Castellan is 0 0 3 without the option and 0 0 2 with it. Unlike the
    // choice of a single model, find also reports Castellan GT. A search without a match has
    // status 1 and prints nothing as text, but JSON output is still one object.
    RunTable({
        {{"find", "CATALOG", "castellan"},
         0,
         Exactly("0 0 3\tAldane \u2014 Castellan\n0 0 4\tAldane \u2014 Castellan GT\n"
                 "0 0 2 --lift\tAldane \u2014 Castellan\n"),
         Empty()},
        {{"find", "CATALOG", "BREVIK"}, 0, Contains("0 1\tBrevik\n0 1 --lift\tBrevik\n"), Empty()},
        {{"find", "CATALOG", "castellan", "--format", "json"}, 0, OneJsonObject(), Empty()},
        {{"find", "CATALOG", "no such vehicle"}, 1, Empty(), Empty()},
        {{"find", "CATALOG", "no such vehicle", "--format", "json"}, 1, OneJsonObject(), Empty()},
    });
}

} // namespace
} // namespace tarq::cli::testing
