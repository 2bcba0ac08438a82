// The document driven through scripted dialogs: lookups to a shown listing, Go Back and resume,
// cancel, the lift and steering switches, the numerical listing with its sweep code word,
// loop-on-next, the chassis art, and the quote commands' redraws.

#include "app/htarq_doc.h"
#include "app/probe_scan.h"
#include "catalogue/catalog_builder.h"
#include "page/fonts.h"
#include "platform/freetype/freetype_font_source.h"
#include "platform/testing/memory_settings_store.h"
#include "platform/testing/scripted_dialogs.h"
#include "platform/testing/scripted_ui.h"
#include "tests/cli/scratch_files.h"
#include "tests/lookup/lookup_fixture.h"

#include <gtest/gtest.h>

namespace tarq {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
using testing::Application;
using testing::ListingElement;

class RecordingObserver : public DocumentObserver {
public:
    void OnDocumentUpdate(const DocumentUpdate& update) override { updates.push_back(update); }
    std::vector<DocumentUpdate> updates;
};

std::string RideControl(std::string_view part, std::string_view loc = "FRONT") {
    return Application(loc, "", {part});
}

constexpr const char* kChassisArt =
    "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Vexeldraw v1.0\n%VexeldrawStats: 3 4 0\n"
    "%%HiResBoundingBox: 0 0 100 50\n%%EndProlog\n1 2 m\n3 4 l\nS\n";

// Passenger Cars: Alder (Coupe with two listings for 1999-2003 and one for 1995-1998, and a
// steering stabilizer listing; Wagon), Birch (Sedan, with a lift-support listing). Light
// Trucks: Cedar alone with its one Pickup.
CatalogSource DocumentSource() {
    const std::string coupe = ListingElement("1999-2003", "Base", RideControl("1234")) +
                              ListingElement("1999-2003", "Sport", RideControl("1234A", "REAR")) +
                              ListingElement("1995-1998", "Early", RideControl("1234"));
    const std::string steering =
        ListingElement("1999-2003", "Steering", "<a>\n<p mg=\"7001\"/>\n</a>\n");
    const std::string lift =
        ListingElement("2000", "Hood", "<a loc=\"Hood\">\n<p mg=\"4321\"/>\n</a>\n");
    return {testing::LookupHeaderText(),
            {{"Passenger Cars",
              0,
              {{"Alder",
                {{"Coupe", {coupe, steering, ""}},
                 {"Wagon", {ListingElement("2001", "Base", RideControl("1234")), "", ""}}}},
               {"Birch",
                {{"Sedan", {ListingElement("2000", "Base", RideControl("1234A")), "", lift}}}}}},
             {"Light Trucks",
              1,
              {{"Cedar",
                {{"Pickup", {ListingElement("2002", "Base", RideControl("1234")), "", ""}}}}}}},
            kChassisArt};
}

SelectionAnswer Ok(int selected) {
    return {SelectionResult::kOk, selected};
}
SelectionAnswer Back(int selected) {
    return {SelectionResult::kGoBack, selected};
}
SelectionAnswer Extra(int selected = -1) {
    return {SelectionResult::kExtraButton, selected};
}
SelectionAnswer Cancel() {
    return {SelectionResult::kCancel, -1};
}
PartNumberAnswer PartNumber(const std::string& text,
                            PartNumberAction action = PartNumberAction::kOk) {
    return {action, text};
}

class DocumentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::unique_ptr<FontSource> fonts = CreateFreetypeFontSourceWithBundledFonts();
        ScriptedUi quiet;
        ASSERT_TRUE(fonts != nullptr && LoadFonts(*fonts, quiet));
    }
    void TearDown() override {
        document_.reset();
        fs::remove_all(folder_);
    }

    // Opens the catalogue file of `source` as start-up does and hands the document its session.
    void Open(const CatalogSource& source = DocumentSource()) {
        file_.path = (folder_ / "HTARQ.x87").string();
        cli::testing::WriteFile(file_.path, BuildCatalogFile(source));
        file_.stream.open(file_.path, std::ios::binary);
        file_.source = std::make_unique<StreamCharSource>(file_.stream);
        file_.catalog = std::make_unique<Catalog>(file_.source.get(), &file_.diagnostics);
        ASSERT_TRUE(file_.catalog->Load()) << file_.diagnostics.str();
        store_.Put("rates", "discount", 10);
        document_ = std::make_unique<CHTARQDoc>(file_, CHTARQDoc::Services{dialogs_, ui_, store_});
        document_->AddObserver(observer_);
        document_->SetLookupSession(std::make_unique<HTARQlookup>(*file_.catalog));
    }

    // The first start, with the first lookup answered by `answers`.
    void Start(std::vector<ScriptedDialogs::Answer> answers) {
        Answer(std::move(answers));
        ASSERT_TRUE(document_->OnNewDocument());
    }

    void Answer(std::vector<ScriptedDialogs::Answer> answers) {
        dialogs_ = ScriptedDialogs(std::move(answers));
    }

    // The resources of the selection dialogs shown, 135 for the category dialog.
    std::vector<int> DialogsShown() const {
        std::vector<int> shown;
        for (const ScriptedDialogs::Shown& dialog : dialogs_.ShownDialogs()) {
            if (std::holds_alternative<ScriptedDialogs::CategoryShown>(dialog))
                shown.push_back(135);
            else if (const auto* selection = std::get_if<SelectionQuestion>(&dialog))
                shown.push_back(selection->resource);
            else if (std::holds_alternative<PartNumberQuestion>(dialog))
                shown.push_back(162);
        }
        return shown;
    }

    std::string ShownListing() const {
        const HTARQlookup& session = *document_->LookupSession();
        if (document_->Presentation() == nullptr || session.chosenListing() < 0)
            return "";
        return session.chosenListings()[session.chosenListing()].description;
    }

    void ExpectScriptDone() const {
        EXPECT_EQ(dialogs_.UnexpectedQuestions(), 0);
        EXPECT_FALSE(dialogs_.HasUnusedAnswers());
        EXPECT_EQ(ui_.UnexpectedQuestions(), 0);
    }

    const fs::path folder_ = cli::testing::MakeScratchDirectory("tarq_document");
    ScriptedDialogs dialogs_;
    ScriptedUi ui_;
    MemorySettingsStore store_;
    DataFile file_;
    RecordingObserver observer_;
    std::unique_ptr<CHTARQDoc> document_;
};

TEST_F(DocumentTest, BeforeTheCatalogueTheNewDocumentStepDoesNothing) {
    DataFile file;
    CHTARQDoc document(file, {dialogs_, ui_, store_});
    EXPECT_TRUE(document.OnNewDocument());
    EXPECT_EQ(document.CurrentPage(), nullptr);
    EXPECT_TRUE(dialogs_.ShownDialogs().empty());
}

TEST_F(DocumentTest, AFullLookupShowsTheChosenListing) {
    Open();
    Start({CategoryButton::kPassengerCars, Ok(0), Ok(0), Ok(0), Ok(1)});
    ExpectScriptDone();
    EXPECT_EQ(DialogsShown(), (std::vector{135, 136, 137, 138, 139}));
    ASSERT_NE(document_->Presentation(), nullptr) << file_.diagnostics.str();
    EXPECT_EQ(document_->CurrentPage(), document_->Presentation());
    EXPECT_EQ(ShownListing(), "Sport");
    EXPECT_EQ(document_->DocumentTitle(), "   ");
    // The start page first, then the listing.
    EXPECT_EQ(observer_.updates, (std::vector<DocumentUpdate>{{}, {}}));
    EXPECT_FALSE(document_->RideControlTemplate().Extent().IsEmpty());
}

TEST_F(DocumentTest, ASingleMakeAndModelAreChosenWithoutTheirDialogs) {
    Open();
    Start({CategoryButton::kLightTrucks});
    ExpectScriptDone();
    EXPECT_EQ(DialogsShown(), std::vector{135});
    EXPECT_EQ(ShownListing(), "Base");
}

TEST_F(DocumentTest, GoBackAndResumeKeepTheChoices) {
    Open();
    Start({CategoryButton::kPassengerCars, Ok(0), Ok(0), Ok(0), Ok(1)});
    const ListingPresentation* listing = document_->Presentation();
    const HTARQlookup* session = document_->LookupSession();

    // Resume opens the deepest dialog; Go Back climbs with the earlier choices preselected,
    // and a cancel leaves the listing and its session as they were.
    Answer({Back(0), Back(1), Back(0), Cancel()});
    document_->Lookup(true);
    ExpectScriptDone();
    EXPECT_EQ(DialogsShown(), (std::vector{139, 138, 137, 136}));
    const auto questions = dialogs_.ShownOf<SelectionQuestion>();
    EXPECT_EQ(questions[0].preselected, 1);
    EXPECT_EQ(questions[1].preselected, 0);
    EXPECT_EQ(questions[2].preselected, 0);
    EXPECT_EQ(questions[3].preselected, 0);
    EXPECT_EQ(document_->Presentation(), listing);
    EXPECT_EQ(document_->LookupSession(), session);
    EXPECT_EQ(ShownListing(), "Sport");

    // A completed resume replaces the listing and the session.
    Answer({Ok(0)});
    document_->Lookup(true);
    ExpectScriptDone();
    EXPECT_NE(document_->LookupSession(), session);
    EXPECT_EQ(ShownListing(), "Base");
}

TEST_F(DocumentTest, ResumeRightAfterStartUpOpensTheCategoryDialog) {
    Open();
    Start({CategoryButton::kCancel});
    Answer({CategoryButton::kCancel});
    document_->Lookup(true);
    ExpectScriptDone();
    EXPECT_EQ(DialogsShown(), std::vector{135});
    EXPECT_EQ(document_->CurrentPage(), &document_->NumericalPage());
}

TEST_F(DocumentTest, TheLiftAndSteeringSwitches) {
    Open();
    // Lift support: the makes dialog again with the lift makes; Go Back returns to the
    // ride-control makes.
    Start({CategoryButton::kPassengerCars, Extra(), Back(-1), Extra(), Ok(0)});
    ExpectScriptDone();
    EXPECT_EQ(DialogsShown(), (std::vector{135, 136, 136, 136, 136}));
    const auto makes = dialogs_.ShownOf<SelectionQuestion>();
    EXPECT_EQ(makes[1].lines, Strings{"Birch"});
    EXPECT_EQ(makes[2].lines, (Strings{"Alder", "Birch"}));
    EXPECT_EQ(ShownListing(), "Hood");
    EXPECT_EQ(document_->LookupSession()->productGroup(), 2);
    EXPECT_EQ(document_->Presentation()->composer().Extent().IsEmpty(), false);

    // Steering stabilizers: the models dialog again; the listing is built on the other
    // template.
    Answer({CategoryButton::kPassengerCars, Ok(0), Extra(), Ok(0)});
    document_->Lookup(false);
    ExpectScriptDone();
    EXPECT_EQ(ShownListing(), "Steering");
    EXPECT_EQ(document_->LookupSession()->productGroup(), 1);
    EXPECT_TRUE(document_->OtherTemplate().Extent().IsEmpty());
}

TEST_F(DocumentTest, APartUsedInNoListingIsReportedAndTheCategoryDialogShownAgain) {
    Open();
    Start({CategoryButton::kNumericalListing, PartNumber("555"), CategoryButton::kNumericalListing,
           PartNumber("1234")});
    ExpectScriptDone();
    EXPECT_EQ(ui_.MessageTexts(), Strings{"Part 555 does not appear in any listings."});
    EXPECT_EQ(DialogsShown(), (std::vector{135, 162, 135, 162}));
    const NumericalListingPageSet& page = document_->NumericalPage();
    EXPECT_EQ(page.State(), NumericalPageState::kUsages);
    ASSERT_NE(page.ShownPart(), nullptr);
    EXPECT_EQ(page.ShownPart()->MG, "1234");
    EXPECT_EQ(document_->CurrentPage(), &page);
    EXPECT_FALSE(document_->UsageSession()->listings().empty());
    EXPECT_EQ(dialogs_.WaitsShown(), 1);

    // The dialog opens on the part shown; the vehicle choices stay for the next resume.
    Answer({CategoryButton::kNumericalListing, PartNumber("", PartNumberAction::kCancel)});
    document_->Lookup(false);
    EXPECT_EQ(dialogs_.ShownOf<PartNumberQuestion>()[0], PartNumberQuestion{"1234"});
}

TEST_F(DocumentTest, ANumericalListingReplacesAShownListingButNotItsSession) {
    Open();
    Start({CategoryButton::kPassengerCars, Ok(0), Ok(0), Ok(0), Ok(1)});
    const HTARQlookup* session = document_->LookupSession();
    Answer({CategoryButton::kNumericalListing, PartNumber("1234A")});
    document_->Lookup(false);
    ExpectScriptDone();
    EXPECT_EQ(document_->Presentation(), nullptr);
    EXPECT_EQ(document_->CurrentPage(), &document_->NumericalPage());
    EXPECT_EQ(document_->LookupSession(), session);
    EXPECT_EQ(session->chosenListing(), 1);
}

// The sweep ends where searching the parts one by one would: on the first failure, else on
// the last part with a bar code.
TEST_F(DocumentTest, TheSweepCodeWordShowsThePartTheOneByOneSearchEndsOn) {
    CatalogSource source = DocumentSource();
    // 1234A's use in the Sedan has no "a" tag: its search fails.
    source.groups[0].makes[1].models[0].listings[0] =
        ListingElement("2000", "Base", "<p mg=\"1234A\"/>\n");
    Open(source);
    Start({CategoryButton::kNumericalListing, PartNumber("PROBE SCAN"),
           PartNumber("PROBE SCAN", PartNumberAction::kCancel)});
    ExpectScriptDone();
    const NumericalListingPageSet& page = document_->NumericalPage();
    ASSERT_NE(page.ShownPart(), nullptr);
    EXPECT_EQ(page.ShownPart()->MG, "1234A");

    HTARQlookup oneByOne(*file_.catalog);
    std::ostringstream().swap(file_.diagnostics);
    EXPECT_FALSE(oneByOne.FindUsage(*page.ShownPart()));
    const std::string message = file_.diagnostics.str();
    EXPECT_EQ(ui_.MessageTexts(), (Strings{"Please enter a valid part number.",
                                           "Unexpected problem with data file:\n" + message}));
    EXPECT_EQ(document_->UsageSession()->listings(), oneByOne.listings());

    // From the part shown the sweep goes on to the last part, whose search succeeds.
    Answer({CategoryButton::kNumericalListing, PartNumber("PROBE SCAN"),
            PartNumber("PROBE SCAN", PartNumberAction::kCancel)});
    document_->Lookup(false);
    ExpectScriptDone();
    EXPECT_EQ(page.ShownPart()->MG, "7001");
    ASSERT_TRUE(oneByOne.FindUsage(*page.ShownPart()));
    EXPECT_EQ(document_->UsageSession()->listings(), oneByOne.listings());

    // After the last part nothing is searched: back to the category dialog.
    Answer({CategoryButton::kNumericalListing, PartNumber("PROBE SCAN"),
            PartNumber("PROBE SCAN", PartNumberAction::kCancel), CategoryButton::kCancel});
    document_->Lookup(false);
    ExpectScriptDone();
    EXPECT_EQ(page.ShownPart()->MG, "7001");
}

TEST_F(DocumentTest, NextStepsThroughTheCategoryToItsEnd) {
    Open();
    Start({CategoryButton::kLightTrucks});
    document_->SetDebugLevel(1);
    Answer({Extra(0), CategoryButton::kCancel});
    document_->Lookup(true);
    ExpectScriptDone();
    EXPECT_EQ(DialogsShown(), (std::vector{139, 135}));
    ASSERT_EQ(ui_.Questions().size(), 1u);
    EXPECT_EQ(ui_.Questions()[0].text, "Reached end of Light Trucks");
    EXPECT_EQ(ui_.Questions()[0].icon, MessageIcon::kWarning);
    EXPECT_EQ(ShownListing(), "Base");
}

TEST_F(DocumentTest, LoopOnNextBuildsEveryFollowingListing) {
    Open();
    Start({CategoryButton::kPassengerCars, Ok(0), Ok(0), Ok(0), Ok(0)});
    document_->SetDebugLevel(2);
    observer_.updates.clear();
    Answer({Extra(0), CategoryButton::kCancel});
    document_->Lookup(true);
    ExpectScriptDone();
    // Sport, Early, Wagon, Sedan, each built and shown in turn.
    EXPECT_EQ(observer_.updates.size(), 4u);
    EXPECT_EQ(ui_.MessageTexts(), Strings{"Reached end of Passenger Cars"});
    EXPECT_EQ(document_->LookupSession()->models().chosen, 0);
    EXPECT_EQ(ShownListing(), "Base");
    EXPECT_EQ(document_->LookupSession()->debugLevel, 2);
}

TEST_F(DocumentTest, TheQuoteCommandsRedrawWhatTheyChanged) {
    Open();
    Start({CategoryButton::kLightTrucks});
    ASSERT_TRUE(document_->CanEditQuantity());
    observer_.updates.clear();
    ui_ = ScriptedUi({ScriptedUi::QuantityAnswer{2}});
    Answer({PartNumber("1234")});
    document_->Quantity();
    ExpectScriptDone();
    EXPECT_EQ(observer_.updates, (std::vector<DocumentUpdate>{{2, true}}));
    EXPECT_FALSE(document_->ChangedArea().IsEmpty());
    EXPECT_EQ(document_->Presentation()->quote().GetLines().size(), 1u);

    Answer({DiscountAnswer{true, "25"}});
    document_->Discount();
    EXPECT_EQ(document_->Settings().discount, 25);
    ASSERT_EQ(observer_.updates.size(), 2u);
    EXPECT_TRUE(observer_.updates[1].partial);

    // With only the numerical listing shown the discount is stored with nothing to redraw.
    Answer({CategoryButton::kNumericalListing, PartNumber("1234"), DiscountAnswer{true, "30"}});
    document_->Lookup(false);
    EXPECT_FALSE(document_->CanEditQuantity());
    const std::size_t shown = observer_.updates.size();
    document_->Discount();
    EXPECT_EQ(document_->Settings().discount, 30);
    EXPECT_EQ(observer_.updates.size(), shown);
}

TEST_F(DocumentTest, TheRatesAreWrittenAtTheEndOnlyWhenChangedAfterAFirstStart) {
    Open();
    Start({CategoryButton::kCancel});
    document_->Settings().labourRate = 4500;
    document_.reset();
    EXPECT_EQ(store_.Writes(), (std::vector<MemorySettingsStore::Write>{{"rates", "labor", 4500}}));

    // A document that never started writes nothing over the stored rates.
    MemorySettingsStore untouched;
    DataFile file;
    { CHTARQDoc document(file, {dialogs_, ui_, untouched}); }
    EXPECT_TRUE(untouched.Writes().empty());
}

TEST_F(DocumentTest, TheChassisArtIsReadFromTheCatalogueAndTheListingsAfterItReadWhole) {
    CatalogSource source = DocumentSource();
    // Listing texts larger than the byte source's buffer, so a stray seek of its stream
    // would garble the next text read.
    std::string filler;
    for (int i = 0; i < 3000; ++i)
        filler += "<!-- padding line " + std::to_string(i) + " of the listing -->\n";
    std::string& wagon = source.groups[0].makes[0].models[1].listings[0];
    wagon = filler + wagon;
    Open(source);
    Start({CategoryButton::kPassengerCars, Ok(0), Ok(0), Ok(0), Ok(0)});
    ExpectScriptDone();
    EXPECT_TRUE(ui_.MessageTexts().empty());
    EXPECT_EQ(document_->RideControlTemplate().Art().Commands(), std::string("mlS"));

    Answer({CategoryButton::kPassengerCars, Ok(0), Ok(1)});
    document_->Lookup(false);
    ExpectScriptDone();
    EXPECT_EQ(ShownListing(), "Base") << file_.diagnostics.str();
    ASSERT_NE(document_->LookupSession()->listingText(), nullptr);
    EXPECT_EQ(*document_->LookupSession()->listingText(), wagon);
}

TEST_F(DocumentTest, AMissingArtFileIsAskedForAndTheListingShowsWithoutIt) {
    CatalogSource source = DocumentSource();
    source.art.clear();
    Open(source);
    const fs::path previous = fs::current_path();
    fs::current_path(folder_);
    Start({CategoryButton::kLightTrucks, OpenFileAnswer{}});
    fs::current_path(previous);
    ExpectScriptDone();
    EXPECT_EQ(ui_.MessageTexts(),
              Strings{"Unable to open chassis_blk: filename or path not found."});
    EXPECT_EQ(dialogs_.ShownOf<OpenFileQuestion>(),
              (std::vector{OpenFileQuestion{"All Files (*.*)|*.*||", true, "chassis_blk"}}));
    EXPECT_EQ(ShownListing(), "Base");
}

// A step that fails with a message shows it at once, not in a later, unrelated report.
TEST_F(DocumentTest, AFailedWizardStepShowsWhatItWroteToTheDiagnostics) {
    CatalogSource source = DocumentSource();
    std::string& pickup = source.groups[1].makes[0].models[0].listings[0];
    pickup = std::string(200000, ' ') + pickup;
    Open(source);
    // The pickup's text lies beyond what the catalogue has buffered; it can no longer be read.
    file_.stream.close();
    fs::resize_file(file_.path, 1000);
    file_.stream.open(file_.path, std::ios::binary);
    Start({CategoryButton::kLightTrucks, Cancel()});
    ExpectScriptDone();
    EXPECT_EQ(DialogsShown(), (std::vector{135, 137}));
    ASSERT_EQ(ui_.Questions().size(), 1u);
    EXPECT_TRUE(
        ui_.Questions()[0].text.starts_with("Unexpected problem with data file:\nError reading "))
        << ui_.Questions()[0].text;
    EXPECT_EQ(ui_.Questions()[0].icon, MessageIcon::kWarning);
    EXPECT_EQ(file_.diagnostics.str(), "");
}

} // namespace
} // namespace tarq
