/*
 * Starts the real shell over a small catalogue written to a scratch folder, and clears both away
 * after each test. Fonts are loaded once for the suite; the constructor makes the folder, and
 * StartUp fills it, scripts the dialogs and runs the start-up sequence. A test then scripts
 * further dialogs with Answer before each command that opens one.
 */
#include "app/startup.h"
#include "catalogue/catalog_builder.h"
#include "page/fonts.h"
#include "platform/freetype/freetype_font_source.h"
#include "tests/app_qt/main_frame_fixture.h"
#include "tests/cli/scratch_files.h"
#include "tests/lookup/lookup_fixture.h"

namespace tarq {
namespace {

// Passenger Cars with two makes; Light Trucks with one make, one model and one listing.
CatalogSource FrameCatalogue() {
    using testing::Application;
    using testing::ListingElement;
    const std::string pickup = ListingElement("2002", "Base", Application("FRONT", "", {"1234"}));
    // Both Passenger Cars makes share this listing, so only the part numbers 1234 and 1234A exist
    // in the catalogue.
    const std::string coupe = ListingElement("1999", "Base", Application("REAR", "", {"1234A"}));
    return {testing::LookupHeaderText(),
            {{"Passenger Cars",
              0,
              {{"Alder", {{"Coupe", {coupe, "", ""}}}}, {"Birch", {{"Sedan", {coupe, "", ""}}}}}},
             {"Light Trucks", 1, {{"Cedar", {{"Pickup", {pickup, "", ""}}}}}}},
            "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Vexeldraw v1.0\n%VexeldrawStats: 3 4 0\n"
            "%%HiResBoundingBox: 0 0 100 50\n%%EndProlog\n1 2 m\n3 4 l\nS\n"};
}

} // namespace

MainFrameTest::MainFrameTest() : folder_(cli::testing::MakeScratchDirectory("tarq_frame")) {}

void MainFrameTest::SetUpTestSuite() {
    // The base comes first, as it sets up the QApplication.
    QtWidgetsTest::SetUpTestSuite();
    const std::unique_ptr<FontSource> fonts = CreateFreetypeFontSourceWithBundledFonts();
    ScriptedUi quiet;
    ASSERT_TRUE(fonts != nullptr && LoadFonts(*fonts, quiet));
}

void MainFrameTest::TearDown() {
    // The shell is closed before its catalogue file is deleted. A test may have closed it already,
    // so closing again must do no harm.
    shell_.Close();
    std::filesystem::remove_all(folder_);
}

bool MainFrameTest::StartUp(std::vector<ScriptedDialogs::Answer> answers) {
    file_.path = (folder_ / "HTARQ.x87").string();
    cli::testing::WriteFile(file_.path, BuildCatalogFile(FrameCatalogue()));
    // A discount set up before: no introduction.
    store_.Put("rates", "discount", 10);
    // The answers must be in place before RunStartup, which opens the first lookup's dialog
    // itself.
    Answer(std::move(answers));
    const std::unique_ptr<FontSource> fonts = CreateFreetypeFontSourceWithBundledFonts();
    StartupServices services{ui_, dialogs_, *fonts};
    return RunStartup(shell_, file_, services);
}

void MainFrameTest::Answer(std::vector<ScriptedDialogs::Answer> answers) {
    // Assigns into the same object the shell was given, so the shell sees the new script. The
    // record of dialogs shown starts afresh too.
    dialogs_ = ScriptedDialogs(std::move(answers));
}

} // namespace tarq
