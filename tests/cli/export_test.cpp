/*
 * Checks that the usage export writes the right records in CSV, JSON and JSON lines, both through
 * the tarq program and through direct calls of ExportUsage and WriteUsageExport. Expected records
 * come from the JSON of tarq usage for the packed sample, or from literal text for the small
 * catalogue of ExportSource. The output of a one-thread run or of the program then serves as the
 * reference for other piece sizes and thread counts. The remaining tests make the search, the sink
 * or the file write fail and check that the export stops and an existing file keeps its content.
 */
#include "cli/catalog_file.h"
#include "cli/export_fields.h"
#include "cli/safe_output.h"
#include "cli/usage_export.h"
#include "lookup/usage_sweep.h"
#include "platform/windows1252.h"
#include "tests/cli/catalog_file_support.h"
#include "tests/cli/json_schema.h"
#include "tests/cli/scratch_files.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace tarq::cli::testing {
namespace {

namespace fs = std::filesystem;

// The order matters: it is compared with the CSV header and also decides the order in which a JSON
// record's values are laid out for comparison with a CSV row.
const std::vector<std::string> kColumns = {"part",      "upc",     "pc",         "product_line",
                                           "group",     "make",    "model",      "position",
                                           "from_year", "to_year", "from_month", "to_month"};

// The records of RFC 4180 text with CRLF line ends, each as its fields.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    // Parsing starts inside a first, empty record, and each CRLF opens another. "a,b\r\n" thus
    // gives {a, b} and a stray {""}, which is dropped at the end; the text must therefore end with
    // CRLF, or its last record is lost.
    std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        // Taken anew for each character, because adding a field or a record can move the strings
        // and leave an older reference dangling.
        std::string& field = records.back().back();
        if (quoted) {
            // Inside quotes a comma or line end is plain data. A doubled quote stands for one, so
            // "5"" Lift" in quotes reads as 5" Lift, while a single quote ends the quoted stretch.
            if (c != '"')
                field += c;
            else if (k + 1 < text.size() && text[k + 1] == '"')
                field += text[++k];
            else
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            records.back().emplace_back();
        } else if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') {
            // Skips the line feed of the pair. A CR or LF on its own falls through to the last
            // branch and is kept as text.
            ++k;
            records.emplace_back(1);
        } else {
            field += c;
        }
    }
    records.pop_back(); // after the last line end
    return records;
}

// The export records `tarq usage PART --format json` implies: its part fields and each entry's
// fields under the group heading before it.
nlohmann::json ExpectedRecords(const nlohmann::json& usage) {
    nlohmann::json records = nlohmann::json::array();
    std::string group;
    for (const nlohmann::json& row : usage["rows"]) {
        if (row.contains("group")) {
            // Heading rows carry only the group that applies to the rows after them, so it is
            // remembered and yields no record itself.
            group = row["group"];
            continue;
        }
        // The usage listing calls the years "from" and "to"; the export calls them "from_year" and
        // "to_year". The months have the same names in both.
        records.push_back({{"part", usage["part"]},
                           {"upc", usage["upc"]},
                           {"pc", usage["pc"]},
                           {"product_line", usage["product_line"]},
                           {"group", group},
                           {"make", row["make"]},
                           {"model", row["model"]},
                           {"position", row["position"]},
                           {"from_year", row["from"]},
                           {"to_year", row["to"]},
                           {"from_month", row["from_month"]},
                           {"to_month", row["to_month"]}});
    }
    return records;
}

// The part numbers of a catalogue, printed, in parts-list order.
std::vector<std::string> PartNumbers(const fs::path& catalogPath) {
    CatalogFile file;
    std::string error;
    std::vector<std::string> numbers;
    // A catalogue that cannot be read gives an empty list, which the caller must treat as a
    // failure.
    if (!file.Open(catalogPath.string(), error) || !file.Load())
        return numbers;
    // Converted to UTF-8 because the numbers are passed to tarq usage as arguments.
    for (const Part& part : file.catalog().partsList())
        numbers.push_back(Windows1252ToUtf8(part.MG));
    return numbers;
}

TEST(ExportSample, EveryRowAgreesWithTheNumericalListingOfItsPart) {
    const fs::path scratch = MakeScratchDirectory("tarq_export_sample");
    const fs::path catalog = scratch / "sample.x87";
    ASSERT_EQ(
        RunTarq({"pack", SampleSourceDirectory().string(), "-o", catalog.string()}).exitStatus, 0);
    const std::vector<std::string> parts = PartNumbers(catalog);
    ASSERT_FALSE(parts.empty());

    // The numerical listings of all parts, a few at a time.
    std::vector<nlohmann::json> expected(parts.size());
    std::vector<std::thread> runners;
    constexpr std::size_t kRunners = 4;
    // Runner `first` takes every fourth part from its own start: with ten parts, runner 1 handles
    // 1, 5 and 9. No two runners write the same element and `expected` is never resized meanwhile,
    // so no lock is needed. `first` is captured by value, since the loop changes it while the
    // threads run.
    for (std::size_t first = 0; first < kRunners; ++first) {
        runners.emplace_back([&, first] {
            for (std::size_t k = first; k < parts.size(); k += kRunners) {
                const TarqResult usage =
                    RunTarq({"usage", catalog.string(), parts[k], "--format", "json"});
                // A part used nowhere prints a sentence and has no rows.
                expected[k] = usage.exitStatus == 0
                                  ? ExpectedRecords(nlohmann::json::parse(usage.out))
                                  : nlohmann::json::array();
            }
        });
    }
    for (std::thread& runner : runners)
        runner.join();
    // Joined by part index, not by which runner finished first, because the export is compared
    // with it record by record.
    nlohmann::json all = nlohmann::json::array();
    for (const nlohmann::json& records : expected)
        all.insert(all.end(), records.begin(), records.end());
    // Guards against a comparison that passes because there is hardly anything to compare.
    ASSERT_GT(all.size(), 100u);

    const TarqResult json = RunTarq({"export", catalog.string(), "--format", "json"});
    ASSERT_EQ(json.exitStatus, 0) << json.err;
    EXPECT_EQ(json.err, "");
    const nlohmann::json exported = nlohmann::json::parse(json.out);
    const nlohmann::json schema = nlohmann::json::parse(
        ReadFile(SourceDirectory() / "docs" / "schema" / "export.schema.json"));
    for (const std::string& error : SchemaErrors(schema, exported))
        ADD_FAILURE() << error;
    // Stops the test on a difference in length, so that the loop below indexes both arrays within
    // their bounds.
    ASSERT_EQ(exported.size(), all.size());
    for (std::size_t k = 0; k < all.size(); ++k)
        ASSERT_EQ(exported[k], all[k]) << "record " << k;

    // JSON lines and CSV carry the same records.
    const TarqResult jsonl = RunTarq({"export", catalog.string(), "--format", "jsonl"});
    ASSERT_EQ(jsonl.exitStatus, 0) << jsonl.err;
    std::istringstream lines(jsonl.out);
    std::size_t record = 0;
    for (std::string line; std::getline(lines, line); ++record)
        ASSERT_EQ(nlohmann::json::parse(line), all.at(record)) << line;
    // The loop catches wrong or surplus lines, as at() throws past the end; this count catches
    // missing ones.
    EXPECT_EQ(record, all.size());

    const TarqResult csv = RunTarq({"export", catalog.string()});
    ASSERT_EQ(csv.exitStatus, 0) << csv.err;
    const std::vector<std::vector<std::string>> table = ParseCsv(csv.out);
    // One row more than the records, for the header, which is why record k is compared with row k
    // + 1.
    ASSERT_EQ(table.size(), all.size() + 1);
    EXPECT_EQ(table[0], kColumns);
    for (std::size_t k = 0; k < all.size(); ++k) {
        std::vector<std::string> fields;
        for (const std::string& column : kColumns) {
            const nlohmann::json& value = all[k][column];
            // dump() would put quotes around a string, so strings are taken as they are. Numbers
            // are dumped: 1999 becomes the text "1999".
            fields.push_back(value.is_string() ? value.get<std::string>() : value.dump());
        }
        ASSERT_EQ(table[k + 1], fields) << "record " << k;
    }
    fs::remove_all(scratch);
}

// Part 1234 has an eleven-digit BC and a PC, part 4321 a four-digit BC and no PC. The expected
// rows below show both: 01234567890 is exported with its check digit as 012345678905, while 0432
// stays as it is and the PC field is empty.
constexpr const char* kHeader =
    "<catalog catalog=\"Test\">\n"
    "<parts_list>\n"
    "<line PD=\"shock\" BL=\"LUMIVAL[[(REG)]] PASSENGER CAR SHOCK ABSORBERS\">\n"
    "<part MG=\"1234\" BC=\"01234567890\" PC=\"A1\" cents=\"2999\"/>\n"
    "<part MG=\"555\" cents=\"100\"/>\n"
    "</line>\n"
    "<line PD=\"gas spring\" BL=\"SKANDER[[TM]] GAS-CHARGED LIFT SUPPORT\">\n"
    "<part MG=\"4321\" BC=\"0432\" cents=\"900\"/>\n"
    "</line>\n"
    "</parts_list>\n"
    "<footnotes>\n</footnotes>\n";

// The body must bring its own final line feed, as the closing tag is put directly after it.
std::string Listing(const char* dates, const std::string& body) {
    return std::string("<listing dates=\"") + dates + "\" d=\"x\">\n" + body + "</listing>\n";
}

// A make with a comma and a model with a quote, which CSV must quote; part 555 is used
// nowhere.
CatalogSource ExportSource() {
    const std::string front = "<a loc=\"FRONT\">\n<p mg=\"1234\"/>\n</a>\n";
    const std::string rear = "<a loc=\"REAR\">\n<p mg=\"1234\"/>\n</a>\n";
    CatalogSource source;
    source.header = kHeader;
    // The first listing text holds two listings: 1999-2003 with the part at front and rear, and
    // 3/1995-6/1998 with the front alone. The second text is empty and the third holds the lift
    // support. Tests replace that third text, or all three, to make other cases.
    source.groups = {
        {"Passenger Cars",
         0,
         {{"Alder, Ltd",
           {{"Coupe 5\" Lift",
             {Listing("1999-2003", front + rear) + Listing("3/1995-6/1998", front), "",
              Listing("2001", "<a>\n<p mg=\"4321\" loc=\"HOOD\"/>\n</a>\n")}}}}}},
    };
    return source;
}

// Runs the export on the catalogue of ExportSource. Tests that need other content write a changed
// catalogue over the fixture's file with WriteCatalog; those that call the export in this process
// load the file first with LoadAndSweep.
class ExportTest : public CatalogFileTest {
protected:
    CatalogSource Source() const override { return ExportSource(); }

    // Loads the catalogue file in this process and sweeps it, for calls of ExportUsage.
    void LoadAndSweep() {
        std::string error;
        // A fatal assertion leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well.
        ASSERT_TRUE(file_.Open(catalog_, error)) << error;
        ASSERT_TRUE(file_.Load());
        usage_ = SweepUsage(file_.catalog());
    }

    // Declared before usage_ and therefore destroyed after it.
    CatalogFile file_;
    // Empty until LoadAndSweep has run.
    std::vector<PartUsage> usage_;
};

TEST_F(ExportTest, WritesEachFormatWithItsQuoting) {
    struct Case {
        std::string format;
        std::string expected;
    };
    const std::string header = "part,upc,pc,product_line,group,make,model,position,from_year,"
                               "to_year,from_month,to_month\r\n";
    // Front and rear uses under the same dates become a single record with position "B". Dates
    // given without months are exported with 0 for both months.
    const std::string first = R"({"part":"1234","upc":"012345678905","pc":"A1",)"
                              R"("product_line":"Lumival Shock","group":"Passenger Cars",)"
                              R"("make":"Alder, Ltd","model":"Coupe 5\" Lift","position":"B",)"
                              R"("from_year":1999,"to_year":2003,"from_month":0,"to_month":0})";
    // The older years come second, as in the listing text: the rows are not sorted by year. Here
    // the months 3 and 6 come from 3/1995-6/1998.
    const std::string second = R"({"part":"1234","upc":"012345678905","pc":"A1",)"
                               R"("product_line":"Lumival Shock","group":"Passenger Cars",)"
                               R"("make":"Alder, Ltd","model":"Coupe 5\" Lift","position":"F",)"
                               R"("from_year":1995,"to_year":1998,"from_month":3,"to_month":6})";
    // A single year fills both ends of the range, and HOOD is cut to its first two characters.
    const std::string third = R"({"part":"4321","upc":"0432","pc":"",)"
                              R"("product_line":"Skander Gas-Charged Lift Support",)"
                              R"("group":"Passenger Cars","make":"Alder, Ltd",)"
                              R"("model":"Coupe 5\" Lift","position":"HO",)"
                              R"("from_year":2001,"to_year":2001,"from_month":0,"to_month":0})";
    // The name with a comma and the one with a quote are quoted in CSV, and the inner quote is
    // doubled. JSON puts commas between the records and brackets around them; JSON lines has
    // neither. Part 555 has no use and so no row.
    const std::vector<Case> cases = {
        {"csv", header +
                    "1234,012345678905,A1,Lumival Shock,Passenger Cars,\"Alder, Ltd\","
                    "\"Coupe 5\"\" Lift\",B,1999,2003,0,0\r\n"
                    "1234,012345678905,A1,Lumival Shock,Passenger Cars,\"Alder, Ltd\","
                    "\"Coupe 5\"\" Lift\",F,1995,1998,3,6\r\n"
                    "4321,0432,,Skander Gas-Charged Lift Support,Passenger Cars,\"Alder, Ltd\","
                    "\"Coupe 5\"\" Lift\",HO,2001,2001,0,0\r\n"},
        {"json", "[\n" + first + ",\n" + second + ",\n" + third + "\n]\n"},
        {"jsonl", first + "\n" + second + "\n" + third + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const TarqResult result = RunOnCatalog("export", {"--format", c.format});
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, c.expected);

        // With -o the same bytes must land in the file and nothing on standard output.
        const fs::path file = root_ / ("rows." + c.format);
        const TarqResult written =
            RunOnCatalog("export", {"--format", c.format, "-o", file.string()});
        ASSERT_EQ(written.exitStatus, 0) << written.err;
        EXPECT_EQ(written.out, "");
        EXPECT_EQ(ReadFile(file), c.expected);
    }
}

TEST_F(ExportTest, AFailedSearchStopsTheExportAsTarqUsageReportsIt) {
    // The lift listing ends with a part element that no line feed closes.
    CatalogSource source = ExportSource();
    // A sound listing with a use of 4321 comes first, so the error lies behind content that could
    // have given a row.
    source.groups[0].makes[0].models[0].listings[2] =
        Listing("2001", "<a>\n<p mg=\"4321\" loc=\"HOOD\"/>\n</a>\n") + "<p mg=\"4321\"/>";
    WriteCatalog(BuildCatalogFile(source));
    const TarqResult usage = RunOnCatalog("usage", {"4321"});
    ASSERT_EQ(usage.exitStatus, 1);
    // The message is a single line ending in one line feed. The export has to print exactly this
    // text and return the same status.
    ASSERT_EQ(std::count(usage.err.begin(), usage.err.end(), '\n'), 1) << usage.err;

    const fs::path file = root_ / "rows.csv";
    // Gives the failing runs something to destroy: the file must still hold this line after each
    // of them.
    WriteFile(file, "the old rows\n");
    for (const std::string format : {"csv", "json", "jsonl"}) {
        SCOPED_TRACE(format);
        const TarqResult toOutput = RunOnCatalog("export", {"--format", format});
        EXPECT_EQ(toOutput.exitStatus, usage.exitStatus);
        EXPECT_EQ(toOutput.err, usage.err);
        EXPECT_EQ(toOutput.out, "");

        const TarqResult toFile = RunOnCatalog("export", {"--format", format, "-o", file.string()});
        EXPECT_EQ(toFile.exitStatus, usage.exitStatus);
        EXPECT_EQ(toFile.err, usage.err);
        EXPECT_EQ(ReadFile(file), "the old rows\n");
    }
}

TEST(ExportFields, QuotesCsvFieldsAndEscapesJsonStrings) {
    struct Case {
        std::string text;
        std::string csv;
        std::string json;
    };
    // A comma, a quote or a line break makes CSV quote the field; a backslash, a tab or a control
    // byte does not. JSON escapes the bytes 0x01 and 0x1F but leaves 0x7F alone, and both formats
    // pass UTF-8 through unchanged.
    const std::vector<Case> cases = {
        {"", "", R"("")"},
        {"Alder Ltd", "Alder Ltd", R"("Alder Ltd")"},
        {"Alder, Ltd", R"("Alder, Ltd")", R"("Alder, Ltd")"},
        {R"(5" "Lift")", R"("5"" ""Lift""")", R"("5\" \"Lift\"")"},
        {"a\r\nb", "\"a\r\nb\"", R"("a\r\nb")"},
        {"back\\slash\ttab", "back\\slash\ttab", R"("back\\slash\ttab")"},
        {std::string("\x01 \x1f\x7f", 4), std::string("\x01 \x1f\x7f", 4),
         std::string("\"\\u0001 \\u001f\x7f\"")},
        {"\xC2\xBE Ton \"", "\"\xC2\xBE Ton \"\"\"", "\"\xC2\xBE Ton \\\"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting with a character in the buffer shows that the functions append to it and keep
        // what was there.
        std::string csv = "x";
        AppendCsvField(csv, c.text);
        EXPECT_EQ(csv, "x" + c.csv);
        std::string json = "x";
        AppendJsonString(json, c.text);
        EXPECT_EQ(json, "x" + c.json);
        // Whatever JSON it is, a JSON parser reads the text back.
        EXPECT_EQ(nlohmann::json::parse(c.json).get<std::string>(), c.text);
    }
}

// A lift support's position codes are the first two characters of its location, which may be
// ones CSV quotes, JSON escapes or UTF-8 writes in two bytes.
TEST_F(ExportTest, PositionCodesAreQuotedAndConvertedLikeEveryOtherText) {
    struct Case {
        std::string location; // in catalogue text (Windows-1252), within quotes
        std::string csv;      // the position field
        std::string json;
    };
    // The cut to two characters comes before the conversion: the byte C9 and the T both survive,
    // and C9 then takes two bytes in UTF-8. The last case is a location of only one character,
    // which is kept whole.
    const std::vector<Case> cases = {
        {"HOOD", "HO", R"("HO")"},
        {"H,OOD", "\"H,\"", R"("H,")"},
        {"'QX", "'Q", R"("'Q")"},
        {"\\X", "\\X", R"("\\X")"},
        {"\xC9T", "\xC3\x89T", "\"\xC3\x89T\""},
        {"\t", "\t", R"("\t")"},
    };
    const std::string prefix = "4321,0432,,Skander Gas-Charged Lift Support,Passenger Cars,"
                               "\"Alder, Ltd\",\"Coupe 5\"\" Lift\",";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        CatalogSource source = ExportSource();
        source.groups[0].makes[0].models[0].listings[2] =
            Listing("2001", "<a>\n<p mg=\"4321\" loc=\"" + c.location + "\"/>\n</a>\n");
        WriteCatalog(BuildCatalogFile(source));
        const TarqResult csv = RunOnCatalog("export", {});
        ASSERT_EQ(csv.exitStatus, 0) << csv.err;
        const std::size_t lift = csv.out.find("\r\n4321,");
        // The search starts at the line end before the row, so that 4321 cannot match in the
        // middle of another row. Adding 2 skips that CRLF, and comparing up to the end of the
        // output also shows that this is the last row.
        ASSERT_NE(lift, std::string::npos) << csv.out;
        EXPECT_EQ(csv.out.substr(lift + 2), prefix + c.csv + ",2001,2001,0,0\r\n");

        const TarqResult json = RunOnCatalog("export", {"--format", "jsonl"});
        ASSERT_EQ(json.exitStatus, 0) << json.err;
        // The neighbouring keys are part of the search text, so a code with extra characters
        // before or after it would not match.
        EXPECT_NE(json.out.find(",\"position\":" + c.json + ",\"from_year\":2001,"),
                  std::string::npos)
            << json.out;
    }
}

// The export's pieces, joined, made on `threads` threads. The sink keeps every buffer and
// leaves an empty one, which the export must grow.
std::string ExportedPieces(Catalog& catalog, const std::vector<PartUsage>& usage,
                           ExportFormat format, std::size_t pieceBytes, unsigned threads,
                           std::size_t& pieces) {
    // Pieces are joined in the order in which the sink receives them, so a piece handed over out
    // of turn shows up as different output.
    std::string joined;
    pieces = 0;
    EXPECT_TRUE(ExportUsage(
        catalog, usage, format,
        [&](std::vector<char>& piece, std::size_t size) {
            // Only the first `size` bytes count; the vector itself may be longer.
            joined.append(piece.data(), size);
            ++pieces;
            // Swapping with a temporary gives away the memory too, whereas clear() would leave the
            // capacity in place for the next piece.
            std::vector<char>().swap(piece);
            return true;
        },
        pieceBytes, threads));
    return joined;
}

TEST_F(ExportTest, PiecesOfAnySizeOnAnyThreadsMakeTheSameOutput) {
    ASSERT_NO_FATAL_FAILURE(LoadAndSweep());
    for (const std::string format : {"csv", "json", "jsonl"}) {
        SCOPED_TRACE(format);
        const TarqResult whole = RunOnCatalog("export", {"--format", format});
        ASSERT_EQ(whole.exitStatus, 0) << whole.err;
        // One byte asks for a piece at every record, each longer than the piece size, and
        // makes every part a run of its own.
        for (const std::size_t pieceBytes : {std::size_t{1}, std::size_t{200}, kExportPieceBytes}) {
            // The catalogue has three parts, so eight threads are more than there are parts to
            // format.
            for (const unsigned threads : {1u, 2u, 8u}) {
                SCOPED_TRACE(::testing::Message()
                             << pieceBytes << " bytes, " << threads << " threads");
                std::size_t pieces = 0;
                EXPECT_EQ(ExportedPieces(file_.catalog(), usage_, *ParseExportFormat(format),
                                         pieceBytes, threads, pieces),
                          whole.out);
                // Threads hand on JSON's closing as a piece of its own.
                if (threads == 1) {
                    // On one thread the output comes in several pieces exactly when it is larger
                    // than the piece size.
                    EXPECT_EQ(pieces > 1, pieceBytes < whole.out.size());
                }

                // Written on the writer thread, the pieces make the same file.
                const fs::path path = root_ / ("pieces." + format);
                OutputFile output;
                std::string error;
                ASSERT_TRUE(output.Open(path.string(), error)) << error;
                ASSERT_TRUE(WriteUsageExport(file_.catalog(), usage_, *ParseExportFormat(format),
                                             output, error, pieceBytes, threads))
                    << error;
                // Commit comes before the file is read back, as it is the step that completes the
                // output.
                ASSERT_TRUE(output.Commit(error)) << error;
                EXPECT_EQ(ReadFile(path), whole.out);
            }
        }
    }
}

// Runs formatted apart must still join into one output where the first parts have no
// records, or none has: the separators between JSON records and the closing depend on the
// records before, which a run after the first cannot see.
TEST_F(ExportTest, RunsWithoutRecordsJoinAsOneOutput) {
    struct Case {
        std::string name;
        std::array<std::string, 3> listings; // of the one model
    };
    const std::string front = "<a loc=\"FRONT\">\n<p mg=\"1234\"/>\n</a>\n";
    const std::string lift = "<a>\n<p mg=\"4321\" loc=\"HOOD\"/>\n</a>\n";
    // In parts-list order the parts are 1234, 555 and 4321. In the first case the records begin
    // only with the third part, so no separator may come before them; in the second nothing
    // follows the first part's record, so none may trail it.
    const std::vector<Case> cases = {
        {"the first part used nowhere", {"", "", Listing("2001", lift) + Listing("2002", lift)}},
        {"the last part used nowhere", {Listing("1999-2003", front), "", ""}},
        {"no part used", {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CatalogSource source = ExportSource();
        source.groups[0].makes[0].models[0].listings = c.listings;
        WriteCatalog(BuildCatalogFile(source));
        // A local file rather than file_, because the catalogue on disk changes with each case and
        // has to be opened again.
        CatalogFile file;
        std::string error;
        ASSERT_TRUE(file.Open(catalog_, error)) << error;
        ASSERT_TRUE(file.Load());
        const std::vector<PartUsage> usage = SweepUsage(file.catalog());
        for (const ExportFormat format :
             {ExportFormat::kCsv, ExportFormat::kJson, ExportFormat::kJsonl}) {
            std::size_t pieces = 0;
            // One thread and the normal piece size give the reference for the runs below, which
            // use a piece size of one byte.
            const std::string one =
                ExportedPieces(file.catalog(), usage, format, kExportPieceBytes, 1, pieces);
            if (format == ExportFormat::kJson) {
                // The reference itself needs a check of its own, since the threaded runs are only
                // compared with it. A stray comma or a missing bracket would make the parser
                // refuse it.
                EXPECT_TRUE(nlohmann::json::accept(one)) << one;
                if (c.name == "no part used") {
                    EXPECT_EQ(one, "[]\n");
                }
            }
            for (const unsigned threads : {2u, 3u})
                EXPECT_EQ(ExportedPieces(file.catalog(), usage, format, 1, threads, pieces), one)
                    << threads << " threads";
        }
    }
}

TEST_F(ExportTest, AFailingSinkStopsTheExport) {
    ASSERT_NO_FATAL_FAILURE(LoadAndSweep());
    // A piece size of one byte means that more pieces are waiting after the first. Refusing that
    // one must end the export on any of these thread counts, with no second call.
    for (const unsigned threads : {1u, 2u, 8u}) {
        SCOPED_TRACE(threads);
        std::size_t calls = 0;
        EXPECT_FALSE(ExportUsage(
            file_.catalog(), usage_, ExportFormat::kCsv,
            [&](std::vector<char>&, std::size_t) {
                ++calls;
                return false;
            },
            1, threads));
        EXPECT_EQ(calls, 1u);
    }
}

// The sample's parts, a run each, formatted on many threads while the pieces are handed on:
// the same bytes as on one, and a sink failing on a later piece, while later runs are still
// being formatted, is not called again.
TEST(ExportSample, ManyThreadsMakeTheSameBytesAndStopAtAFailedPiece) {
    const fs::path scratch = MakeScratchDirectory("tarq_export_sample_threads");
    const fs::path catalogPath = scratch / "sample.x87";
    ASSERT_EQ(
        RunTarq({"pack", SampleSourceDirectory().string(), "-o", catalogPath.string()}).exitStatus,
        0);
    CatalogFile file;
    std::string error;
    ASSERT_TRUE(file.Open(catalogPath.string(), error)) << error;
    ASSERT_TRUE(file.Load());
    const std::vector<PartUsage> usage = SweepUsage(file.catalog());
    for (const ExportFormat format :
         {ExportFormat::kCsv, ExportFormat::kJson, ExportFormat::kJsonl}) {
        std::size_t pieces = 0;
        const std::string one =
            ExportedPieces(file.catalog(), usage, format, kExportPieceBytes, 1, pieces);
        for (const std::size_t pieceBytes : {std::size_t{1}, std::size_t{4096}}) {
            for (const unsigned threads : {2u, 8u}) {
                SCOPED_TRACE(::testing::Message()
                             << pieceBytes << " bytes, " << threads << " threads");
                EXPECT_EQ(
                    ExportedPieces(file.catalog(), usage, format, pieceBytes, threads, pieces),
                    one);
                // Half the number of pieces that the run just above delivered with the same
                // settings: 101 pieces would fail at call 50. There must be at least two, because
                // with `failing` at 0 the sink would never refuse.
                const std::size_t failing = pieces / 2;
                std::size_t calls = 0;
                std::string before;
                EXPECT_FALSE(ExportUsage(
                    file.catalog(), usage, format,
                    [&](std::vector<char>& piece, std::size_t size) {
                        if (++calls == failing)
                            return false;
                        before.append(piece.data(), size);
                        return true;
                    },
                    pieceBytes, threads));
                EXPECT_EQ(calls, failing);
                // What arrived before the failure is an unbroken beginning of the full output, so
                // the pieces came in order and without gaps.
                EXPECT_EQ(before, one.substr(0, before.size()));
            }
        }
    }
    fs::remove_all(scratch);
}

// Files past this process's file size limit cannot be written while it lives; a write that
// would cross it fails with EFBIG instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // The default action of SIGXFSZ ends the process. It is ignored before the limit drops,
        // and the destructor lifts the limit before it restores the handler, so at no time is the
        // low limit in force with the default action.
        savedSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. The hard limit stays, because an unprivileged process
        // could not raise it again afterwards.
        const rlimit limit{bytes, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // A copy would restore the saved limit a second time, possibly while the original is still
    // meant to hold.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedSignal_);
    }

private:
    rlimit saved_{};
    void (*savedSignal_)(int) = SIG_DFL;
};

// A write that fails on the writer thread after earlier pieces went through: the export stops
// with that write's message and the old file stays as it was.
TEST_F(ExportTest, AWriteFailingMidwayLeavesTheOldFile) {
    ASSERT_NO_FATAL_FAILURE(LoadAndSweep());
    // A folder of its own, so that counting its entries at the end shows whether the failed export
    // left another file behind.
    const fs::path folder = root_ / "out";
    fs::create_directory(folder);
    const fs::path path = folder / "rows.csv";
    WriteFile(path, "the old rows\n");
    for (const unsigned threads : {1u, 2u, 8u}) {
        SCOPED_TRACE(threads);
        OutputFile output;
        std::string error;
        ASSERT_TRUE(output.Open(path.string(), error)) << error;
        // Starts as true, so the check below passes only if the call really returned false.
        bool written = true;
        {
            // The header and the first record fit, the rest does not.
            const FileSizeLimit limit(200);
            // The header takes 90 bytes and the first record 97, together 187 and within the limit
            // of 200; the second record, also 97 bytes, would bring the file to 284. The limit
            // holds for the whole process, including the writer thread, and ends with this block,
            // before the checks run.
            written = WriteUsageExport(file_.catalog(), usage_, ExportFormat::kCsv, output, error,
                                       1, threads);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(error, "cannot write " + path.string() + ": File too large");
        // Drops the failed output without a commit, so the two checks below see the folder as it
        // leaves it.
        output = OutputFile();
        EXPECT_EQ(ReadFile(path), "the old rows\n");
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    }
}

TEST_F(ExportTest, RefusesAnUnknownFormatAndTheInputAsOutput) {
    // A wrong argument gives exit status 2, while the refused output file below is a failed run
    // with status 1.
    EXPECT_EQ(RunOnCatalog("export", {"--format", "xml"}).exitStatus, 2);
    const TarqResult input = RunOnCatalog("export", {"--output", catalog_});
    EXPECT_EQ(input.exitStatus, 1);
    EXPECT_EQ(input.err, "tarq export: cannot write " + catalog_ + ": it is the input catalogue\n");
}

} // namespace
} // namespace tarq::cli::testing
