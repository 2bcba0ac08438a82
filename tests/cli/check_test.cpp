/*
 * Runs tarq check on small catalogue files and pins the line of loaded counts, the loader's
 * diagnostics and the exit statuses. The tests describe a catalogue as a CatalogSource, have
 * BuildCatalogFile turn it into bytes, write those to a temporary file and pass its path to the
 * command. One test damages the header before building; others skip the builder and use an empty
 * file, a path that does not exist or no path. Status 1 means the catalogue could not be used, 2
 * that the command line was incomplete.
 */
#include "catalogue/catalog_builder.h"
#include "tests/cli/run_tarq.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace tarq::cli {
namespace {

using testing::RunTarq;

const char kHeader[] = "<catalog effective=\"2004\">\n"
                       "<parts_list>\n"
                       "<line PD=\"strut\" BL=\"KESTRIN STRUTS\">\n"
                       "<part MG=\"1234\"/>\n<part MG=\"KIT\" generic=\"3\"/>\n<part MG=\"77\"/>\n"
                       "</line>\n"
                       "</parts_list>\n"
                       "<footnotes>\n<fn ref=\"f1\">Front.</fn>\n<fn ref=\"f2\">Rear.</fn>\n"
                       "</footnotes>\n";

// A listing text that the lookup finds and that composes.
const char kListing[] = "<listing dates=\"2004\">\n</listing>\n";

// Two groups (one without makes), three makes and four models.
CatalogSource Catalogue() {
    CatalogSource source;
    source.header = kHeader;
    // Gives 3 makes (Alder, Birch, Cedar) and 4 models (Coupe, Sedan, Wagon, Pickup). A group
    // without makes still counts as a group, and a model with three empty texts as a model.
    source.groups = {
        {"Passenger Cars",
         0,
         {{"Alder", {{"Coupe", {kListing, "", ""}}, {"Sedan", {"", "", ""}}}},
          {"Birch", {{"Wagon", {kListing, "", ""}}}}}},
        {"Light Trucks", 1, {{"Cedar", {{"Pickup", {"", "", kListing}}}}}},
        {"Recreational Vehicles", 2, {}},
    };
    return source;
}

class CheckCommand : public ::testing::Test {
protected:
    std::string Write(const std::string& bytes) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the caller hands its path to tarq.
        std::ofstream(path_, std::ios::binary) << bytes;
        return path_.string();
    }
    // Removing a file that does not exist is no error, so tests that never call Write need no
    // special case.
    void TearDown() override { std::filesystem::remove(path_); }

private:
    // The process id keeps test processes running at the same time from overwriting each other's
    // file.
    std::filesystem::path path_ = std::filesystem::temp_directory_path() /
                                  ("tarq_check_" + std::to_string(::getpid()) + ".x87");
};

TEST_F(CheckCommand, ReportsTheCountsOfALoadedCatalogue) {
    const auto result = RunTarq({"check", Write(BuildCatalogFile(Catalogue()))});
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    // The first line reports what was loaded; the listing checks report after it.
    const std::string firstLine = result.out.substr(0, result.out.find('\n') + 1);
    EXPECT_EQ(firstLine, "loaded 3 groups, 3 makes, 4 models, 3 parts, 2 footnotes\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(CheckCommand, PrintsTheDiagnosticsOfACatalogueThatDoesNotLoad) {
    CatalogSource source = Catalogue();
    // The searched text is exactly 12 characters long, so only the reference changes, from f2 to
    // x2, and the rest of the header stays intact.
    source.header.replace(source.header.find("<fn ref=\"f2\""), 12, "<fn ref=\"x2\"");
    const auto result = RunTarq({"check", Write(BuildCatalogFile(source))});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, "Problem with the input file format:\n"
                          "Problem with footnote x2: 0x8\n");
    // A failed load prints no counts, not even partial ones.
    EXPECT_EQ(result.out, "");
}

TEST_F(CheckCommand, RefusesABrokenIndex) {
    // An empty file opens without error; it is refused only when its index is read.
    const auto result = RunTarq({"check", Write("")});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, "Problem with the input file format:\nInvalid start of index.\n");
}

TEST_F(CheckCommand, ReportsAFileThatCannotBeOpened) {
    const auto missing = RunTarq({"check", "/nonexistent/HTARQ.x87"});
    EXPECT_EQ(missing.exitStatus, 1);
    EXPECT_EQ(missing.err,
              "tarq check: cannot open /nonexistent/HTARQ.x87: No such file or directory\n");
}

TEST_F(CheckCommand, NeedsACatalogue) {
    EXPECT_EQ(RunTarq({"check"}).exitStatus, 2);
}

} // namespace
} // namespace tarq::cli
