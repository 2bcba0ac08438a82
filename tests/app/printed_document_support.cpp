/*
 * Builds a small catalogue in memory, writes it to a scratch folder and opens a document on it,
 * which the Show methods then drive to the page a test wants printed. Each step first scripts the
 * answers to the dialogs it will open and then runs the document's command, so an answer must be
 * queued before its call. Start comes before the Show methods in the tests.
 */
#include "catalogue/catalog_builder.h"
#include "page/fonts.h"
#include "platform/freetype/freetype_font_source.h"
#include "tests/app/printed_document_fixture.h"
#include "tests/cli/scratch_files.h"
#include "tests/lookup/lookup_fixture.h"

#include <gtest/gtest.h>
#include <string>

namespace tarq::testing {
namespace {

constexpr const char* kChassisArt =
    "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Vexeldraw v1.0\n%VexeldrawStats: 3 4 0\n"
    "%%HiResBoundingBox: 0 0 100 50\n%%EndProlog\n1 2 m\n3 4 l\nS\n";

std::string UsesOf1234() {
    return ListingElement("2001", "Base", Application("FRONT", "", {"1234"}));
}

// Each model gets one listing that uses part 1234, and the Cedar Pickup adds one more, so 40 Alder
// models give a numerical listing of 41 vehicles.
CatalogSource PrintedSource(int alderModels) {
    MakeSource alder{"Alder", {}};
    for (int model = 1; model <= alderModels; ++model)
        alder.models.push_back({"Model " + std::to_string(model), {UsesOf1234(), "", ""}});
    return {LookupHeaderText(),
            {{"Passenger Cars", 0, {alder}},
             {"Light Trucks", 1, {{"Cedar", {{"Pickup", {UsesOf1234(), "", ""}}}}}}},
            kChassisArt};
}

void LoadFontsOnce() {
    // The static initialiser runs on the first call only; later fixtures reuse its result, so a
    // failed load is reported for each of them.
    static const bool loaded = [] {
        const std::unique_ptr<FontSource> fonts = CreateFreetypeFontSourceWithBundledFonts();
        ScriptedUi quiet;
        return fonts != nullptr && LoadFonts(*fonts, quiet);
    }();
    ASSERT_TRUE(loaded);
}

} // namespace

PrintedDocument::PrintedDocument(int alderModels)
    : folder_(cli::testing::MakeScratchDirectory("tarq_printing")) {
    LoadFontsOnce();
    store.Put(kRatesSection, kDiscountKey, 10);
    store.Put(kUserSection, kNameKey, "Lakeside Garage");
    store.Put(kUserSection, kAddressKey, "12 Shore Road");
    store.Put(kUserSection, kCityKey, "Port Elm");
    store.Put(kUserSection, kStateZipKey, "OH 44101");
    store.Put(kUserSection, kPhoneKey, "555-0100");

    file_.path = (folder_ / "HTARQ.x87").string();
    cli::testing::WriteFile(file_.path, BuildCatalogFile(PrintedSource(alderModels)));
    // Binary mode keeps the bytes as the builder wrote them. The stream, the character source and
    // the catalogue are set up in this order because each reads through the one before.
    file_.stream.open(file_.path, std::ios::binary);
    file_.source = std::make_unique<StreamCharSource>(file_.stream);
    file_.catalog = std::make_unique<Catalog>(file_.source.get(), &file_.diagnostics);
    EXPECT_TRUE(file_.catalog->Load()) << file_.diagnostics.str();
    document_ = std::make_unique<CHTARQDoc>(file_, CHTARQDoc::Services{dialogs, ui, store});
    document_->SetLookupSession(std::make_unique<HTARQlookup>(*file_.catalog));
}

PrintedDocument::~PrintedDocument() {
    document_.reset();
    std::filesystem::remove_all(folder_);
}

void PrintedDocument::Start() {
    Answer({CategoryButton::kCancel});
    document_->OnNewDocument();
}

void PrintedDocument::ShowListing(bool quoted) {
    Answer({CategoryButton::kLightTrucks});
    document_->Lookup(false);
    ASSERT_NE(document_->Presentation(), nullptr) << file_.diagnostics.str();
    if (!quoted)
        return;
    // The new script is assigned into the same member because the document was given that object;
    // it holds one quantity answer, 2.
    ui = ScriptedUi({ScriptedUi::QuantityAnswer{2}});
    Answer({PartNumberAnswer{PartNumberAction::kOk, "1234"}});
    document_->Quantity();
    ASSERT_GT(document_->Presentation()->QuoteHeight(), 0);
}

void PrintedDocument::ShowNumericalListing() {
    Answer({CategoryButton::kNumericalListing, PartNumberAnswer{PartNumberAction::kOk, "1234"}});
    document_->Lookup(false);
    ASSERT_EQ(document_->NumericalPage().State(), NumericalPageState::kUsages);
}

// Replacing the script also empties the record of dialogs shown, so a test can check what opened
// since its last Answer.
void PrintedDocument::Answer(std::vector<ScriptedDialogs::Answer> answers) {
    dialogs = ScriptedDialogs(std::move(answers));
}

} // namespace tarq::testing
