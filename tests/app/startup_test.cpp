// Start-up: the catalogue file found, retried and loaded, the fonts checked, the lookup session
// handed to the document, and the order of the steps.

#include "app/data_file_locator.h"
#include "app/error_log.h"
#include "app/startup.h"
#include "page/fonts.h"
#include "platform/freetype/freetype_font_source.h"
#include "platform/testing/font_source_double.h"
#include "platform/testing/scripted_dialogs.h"
#include "platform/testing/scripted_ui.h"
#include "tests/cli/scratch_files.h"
#include "tests/lookup/lookup_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace tarq {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Keeps what start-up hands to the document. It owns the session, and a null session afterwards
// means none was delivered.
class RecordingDocument : public DataFileTarget {
public:
    void SetTitle(const std::string& newTitle) override { title = newTitle; }
    void SetLookupSession(std::unique_ptr<HTARQlookup> newSession) override {
        session = std::move(newSession);
    }

    std::string title;
    std::unique_ptr<HTARQlookup> session;
};

std::vector<GroupSource> OneListing() {
    return {
        {"Passenger Cars",
         0,
         {{"Alder",
           {{"Coupe",
             {testing::ListingElement("1999", "Base", testing::Application("FRONT", "", {"1234"})),
              "", ""}}}}}}};
}

std::string SmallCatalogue() {
    return testing::LookupCatalogBytes(OneListing());
}

// The file question expected after a path failed: the dialog starts on that path. The filter holds
// pairs of label and pattern split by bars and ends with two bars.
OpenFileQuestion DialogOn(const std::string& path) {
    return {"HTARQ x87 Files (*.x87)|*.x87|All Files (*.*)|*.*||", true, path};
}

// Gives each test a scratch folder with a loadable catalogue and a broken one, plus a path where
// no file exists. Open runs the locator on the fixture's own members, so a test can inspect them
// afterwards.
class OpenDataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty folder path would turn the names below into relative ones, and the files would
        // land in the working directory.
        ASSERT_FALSE(folder_.empty());
        ASSERT_NE(fonts_, nullptr);
        cli::testing::WriteFile(catalogue_, SmallCatalogue());
        cli::testing::WriteFile(broken_, "not a catalogue");
    }
    // gtest calls this even after a failed assertion, so the folder is removed in that case too.
    void TearDown() override { fs::remove_all(folder_); }

    bool Open(std::vector<ScriptedDialogs::Answer> answers) {
        dialogs_ = ScriptedDialogs(std::move(answers));
        StartupServices services{ui_, dialogs_, *fonts_};
        return DataFileLocator().OpenDataFile(file_, document_, services);
    }

    // Members are built in the order of declaration, so the folder must come before the paths made
    // from it.
    const fs::path folder_ = cli::testing::MakeScratchDirectory("tarq_startup");
    const std::string missing_ = (folder_ / "HTARQ.x87").string();
    const std::string catalogue_ = (folder_ / "chosen.x87").string();
    const std::string broken_ = (folder_ / "broken.x87").string();
    const std::unique_ptr<FontSource> fonts_ = CreateFreetypeFontSourceWithBundledFonts();
    // Must stay ahead of document_, whose session refers to the catalogue held here: members are
    // destroyed in reverse order, so the session goes first.
    DataFile file_;
    RecordingDocument document_;
    ScriptedUi ui_;
    ScriptedDialogs dialogs_;
};

TEST_F(OpenDataFileTest, AMissingCatalogueIsReportedAndTheChosenFileIsLoaded) {
    file_.path = missing_;
    ASSERT_TRUE(Open({OpenFileAnswer{true, catalogue_}}));

    EXPECT_EQ(ui_.MessageTexts(),
              Strings{"Unable to open " + missing_ + ": filename or path not found."});
    EXPECT_EQ(dialogs_.ShownOf<OpenFileQuestion>(), std::vector{DialogOn(missing_)});
    EXPECT_EQ(file_.path, catalogue_); // the path the art loader seeks in later
    EXPECT_EQ(document_.title, "Ver 1.3");
    ASSERT_NE(document_.session, nullptr);
    EXPECT_EQ(&document_.session->catalog(), file_.catalog.get());
}

TEST_F(OpenDataFileTest, CancellingTheFileDialogEndsWithoutASession) {
    file_.path = missing_;
    EXPECT_FALSE(Open({OpenFileAnswer{}}));
    EXPECT_EQ(document_.session, nullptr);
    EXPECT_EQ(file_.catalog, nullptr);
}

// A folder opens as a stream on this system; it must not be taken for the catalogue.
TEST_F(OpenDataFileTest, EachFailedChoiceIsReportedWithItsOwnPathAndAskedAgain) {
    file_.path = missing_;
    const std::string folder = folder_.string();
    ASSERT_FALSE(Open({OpenFileAnswer{true, folder}, OpenFileAnswer{}}));

    EXPECT_EQ(ui_.MessageTexts(),
              (Strings{"Unable to open " + missing_ + ": filename or path not found.",
                       "Unable to open " + folder + ": reason unknown."}));
    // Each dialog opens on the path that failed last, so the second one starts on the folder.
    EXPECT_EQ(dialogs_.ShownOf<OpenFileQuestion>(),
              (std::vector{DialogOn(missing_), DialogOn(folder)}));
    EXPECT_EQ(dialogs_.UnexpectedQuestions(), 0);
}

TEST_F(OpenDataFileTest, ARejectedCatalogueShowsTheCollectedDiagnosticsAndEnds) {
    file_.path = broken_;
    // No answers are scripted: a file that opens but does not load ends start-up without offering
    // another choice.
    ASSERT_FALSE(Open({}));

    ASSERT_EQ(ui_.Questions().size(), 1u);
    const ScriptedUi::Question& shown = ui_.Questions()[0];
    EXPECT_EQ(shown.icon, MessageIcon::kWarning);
    EXPECT_TRUE(shown.text.starts_with("Problem with the input file format:\n")) << shown.text;
    // The wording of the diagnostics is left open; the text only has to be longer than its
    // heading.
    EXPECT_GT(shown.text.size(), std::string("Problem with the input file format:\n").size());
    // Showing the diagnostics also empties them, so a later report does not repeat them.
    EXPECT_EQ(file_.diagnostics.str(), "");
    EXPECT_EQ(document_.session, nullptr);
    EXPECT_TRUE(dialogs_.ShownDialogs().empty());
}

TEST_F(OpenDataFileTest, MissingFontsEndStartUpBeforeAnyLookup) {
    file_.path = catalogue_;
    // The catalogue at this path loads in the other tests, so the refusal here comes from the font
    // source.
    FontSourceDouble noFonts;
    dialogs_ = ScriptedDialogs();
    StartupServices services{ui_, dialogs_, noFonts};
    EXPECT_FALSE(DataFileLocator().OpenDataFile(file_, document_, services));
    EXPECT_EQ(document_.session, nullptr);

    // The font table is process-wide: put the bundled faces back for the other tests.
    ScriptedUi quiet;
    ASSERT_TRUE(LoadFonts(*fonts_, quiet));
}

TEST(OpenFailureReason, NamesAMissingFileAndAnUnreadableOne) {
    const fs::path folder = cli::testing::MakeScratchDirectory("tarq_reason");
    EXPECT_EQ(OpenFailureReason((folder / "absent.x87").string()), "filename or path not found.");
    EXPECT_EQ(OpenFailureReason((folder / "absent" / "HTARQ.x87").string()),
              "filename or path not found.");
    const fs::path locked = folder / "locked.x87";
    cli::testing::WriteFile(locked, "x");
    fs::permissions(locked, fs::perms::none);
    // The superuser reads every file, so the denial shows only for other users.
    if (::geteuid() != 0)
        EXPECT_EQ(OpenFailureReason(locked.string()), "access denied.");
    else
        EXPECT_EQ(OpenFailureReason(locked.string()), "reason unknown.");
    // Removing a file needs rights on its folder, not on the file, so the locked one goes too.
    fs::remove_all(folder);
}

TEST(AboutDatesText, ShowsTheCatalogueDateOrUnknown) {
    const testing::LoadedCatalog dated(OneListing());
    EXPECT_EQ(DataFileLocator().AboutDatesText(dated.catalog),
              "Executable: 04/28/2004\r\nApplication data: 2004-05-01");

    std::string header = testing::LookupHeaderText();
    // 22 is the length of the attribute with its leading blank: 1 for the blank, 8 for the name, 1
    // for the equals sign and 12 for the quoted date. If the fixture's date changes, find returns
    // npos and replace throws, which fails the test.
    header.replace(header.find(" modified=\"2004-05-01\""), 22, "");
    const testing::LoadedCatalog undated(
        testing::LoadedCatalog::FileBytes{BuildCatalogFile({header, OneListing(), {}})});
    // The date is optional: the catalogue must still load without it.
    ASSERT_TRUE(undated.loaded) << undated.messages();
    EXPECT_EQ(DataFileLocator().AboutDatesText(undated.catalog),
              "Executable: 04/28/2004\r\nApplication data: UNKNOWN");
}

TEST(ShowErrorLog, ShowsTheMessageWithTheLogThenOnlyNewLines) {
    ScriptedUi ui;
    std::ostringstream log;
    log << "Error reading listing 3\n";
    ShowErrorLog(ui, log, "Unexpected problem with data file:\n");
    // The first call emptied the log but left the stream usable, so only this line is shown next.
    log << "Second fault\n";
    ShowErrorLog(ui, log, "Again:\n");

    EXPECT_EQ(ui.MessageTexts(), (Strings{"Unexpected problem with data file:\nError reading "
                                          "listing 3\n",
                                          "Again:\nSecond fault\n"}));
    EXPECT_EQ(ui.Questions()[0].icon, MessageIcon::kWarning);
}

// Writes down the steps of start-up in the order they are taken. Asking for the document is noted
// as opening, and the second start notes whether the session had arrived by then.
class RecordingShell : public StartupShell {
public:
    bool CreateDocument() override {
        steps.push_back("create");
        return true;
    }
    void ShowMainWindow() override { steps.push_back("show"); }
    DataFileTarget& Document() override {
        steps.push_back("open");
        return document;
    }
    bool StartDocumentAgain() override {
        steps.push_back(document.session ? "start with session" : "start without session");
        return true;
    }

    Strings steps;
    RecordingDocument document;
};

TEST_F(OpenDataFileTest, StartUpOpensTheCatalogueBetweenTheWindowAndTheSecondStart) {
    RecordingShell shell;
    file_.path = catalogue_;
    StartupServices services{ui_, dialogs_, *fonts_};
    EXPECT_TRUE(RunStartup(shell, file_, services));
    // The last step proves that the session reached the document before the second start.
    EXPECT_EQ(shell.steps, (Strings{"create", "show", "open", "start with session"}));
}

TEST_F(OpenDataFileTest, ACancelledCatalogueEndsStartUpBeforeTheSecondStart) {
    RecordingShell shell;
    file_.path = missing_;
    // No answer is scripted, so the question about the missing file ends as a cancel.
    StartupServices services{ui_, dialogs_, *fonts_};
    EXPECT_FALSE(RunStartup(shell, file_, services));
    EXPECT_EQ(shell.steps, (Strings{"create", "show", "open"}));
}

} // namespace
} // namespace tarq
