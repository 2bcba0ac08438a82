/*
 * Carries the document from the new-document step to a lookup, from a lookup to a built page, and
 * from a quote command to a redraw. Lookup() repeats the wizard until a listing builds, the
 * numerical listing is done or the user cancels; ShowPage() then swaps the page in and tells the
 * views. Quote commands run through QuoteCommands, which reaches the document as its target, and
 * RefreshQuote() turns the page's answer into an update. A lookup needs the catalogue loaded and a
 * lookup session set first.
 */
#include "app/htarq_doc.h"

#include "app/catalogue_art.h"
#include "app/error_log.h"
#include "app/lookup_wizard.h"
#include "app/part_number_entry.h"
#include "app/probe_scan.h"
#include "app/quote_dialogs.h"
#include "listing/unit_heading_table.h"
#include "page/art_reader.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace tarq {
namespace {

constexpr const char* kDataProblemMessage = "Unexpected problem with data file:\n";
constexpr const char* kArtFileFilter = "All Files (*.*)|*.*||";

void ShowPlain(UiServices& ui, const std::string& text) {
    ui.ShowMessage(text, MessageButtons::kOk, MessageIcon::kNone);
}

} // namespace

CHTARQDoc::CHTARQDoc(DataFile& file, Services services)
    : file_(file), services_(services), userSettings_(services.settingsStore) {}

CHTARQDoc::~CHTARQDoc() {
    // Before the first start nothing was read, so nothing is written over the stored rates.
    if (numericalPage_.State() != NumericalPageState::kNeverBuilt)
        userSettings_.WriteAtExit(settings_);
}

void CHTARQDoc::RemoveObserver(DocumentObserver& observer) {
    // Matches by address and erases every entry found, so an observer added twice is gone after
    // one call.
    observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer),
                     observers_.end());
}

void CHTARQDoc::UpdateAllViews(const DocumentUpdate& update) {
    // An observer must not add or remove observers from inside this call, because changing the
    // vector invalidates the loop.
    for (DocumentObserver* observer : observers_)
        observer->OnDocumentUpdate(update);
}

bool CHTARQDoc::OnNewDocument() {
    if (lookupSession_ == nullptr)
        return true;
    // The page set's kNeverBuilt state doubles as the mark of the first start, here and in the
    // destructor.
    if (numericalPage_.State() == NumericalPageState::kNeverBuilt) {
        UnitHeadingTable::Instance();
        numericalPage_.Build();
        // Set before the introduction runs, because RefreshQuote() does nothing while there is no
        // current page.
        currentPage_ = &numericalPage_;
        UpdateAllViews({});
        if (userSettings_.ReadAtFirstStart(settings_, catalog().canadianRate()))
            RunIntroduction();
    }
    documentTitle_ = title_;
    Lookup(false);
    return true;
}

void CHTARQDoc::ShowPage(std::unique_ptr<ListingPresentation> listing) {
    // This deletes the previous listing, to which currentPage_ may still point, so the pointer is
    // reset before the views are told.
    presentation_ = std::move(listing);
    currentPage_ = presentation_ != nullptr ? static_cast<Page*>(presentation_.get())
                                            : static_cast<Page*>(&numericalPage_);
    UpdateAllViews({});
}

void CHTARQDoc::Lookup(bool resume) {
    int mode = resume ? kWizardResume : kWizardNew;
    const WizardServices wizard{services_.dialogs, services_.ui, file_.diagnostics,
                                [this] { RunIntroduction(); }};
    for (;;) {
        // While a listing is shown the wizard works on a copy, so that a cancel leaves the
        // listing with its own session.
        std::unique_ptr<HTARQlookup> copy;
        if (presentation_ != nullptr)
            copy = std::make_unique<HTARQlookup>(*lookupSession_);
        // Without a listing on screen there is nothing to protect, so the wizard changes the
        // document's own session directly.
        HTARQlookup& working = copy != nullptr ? *copy : *lookupSession_;

        std::unique_ptr<ListingPresentation> listing;
        while (listing == nullptr) {
            if (!RunWizard(working, mode, wizard))
                return;
            if (mode == kWizardNumerical) {
                // If the numerical listing returns false, the wizard starts again as a new lookup
                // rather than reopening the numerical choice.
                mode = kWizardNew;
                if (NumericalListing())
                    return;
                continue;
            }
            listing = BuildListing(working);
            // The failure has already been reported by BuildListing(), so the wizard resumes on
            // the same working session and the user can choose again.
            if (listing == nullptr)
                mode = kWizardResume;
        }
        // The copy replaces the document's session only once its listing has built; a cancel
        // returns earlier and drops the copy.
        if (copy != nullptr)
            lookupSession_ = std::move(copy);
        ShowPage(std::move(listing));
        // At debug level 2 the listings dialog's "Loop on next" builds listing after listing.
        if (mode > kWizardNextListing || lookupSession_->debugLevel < 2)
            return;
    }
}

std::unique_ptr<ListingPresentation> CHTARQDoc::BuildListing(HTARQlookup& session) {
    PageTemplate* pageTemplate = &otherTemplate_;
    if (session.productGroup() == 0) {
        pageTemplate = &rideControlTemplate_;
        // The chassis art is read on first use.
        if (rideControlTemplate_.Extent().IsEmpty()) {
            // The result is not checked, so a cancelled art dialog does not stop the listing from
            // being built.
            LoadArt(kChassisArtName, rideControlTemplate_.Art());
            rideControlTemplate_.ShowLabels(true);
        }
    } else {
        otherTemplate_.ShowLabels(false);
    }
    auto listing = std::make_unique<ListingPresentation>(pageTemplate, settings_, services_.ui);
    if (listing->Build(catalog(), session))
        return listing;
    ShowErrorLog(services_.ui, file_.diagnostics, kDataProblemMessage);
    return nullptr;
}

bool CHTARQDoc::NumericalListing() {
    // Usage searches have their own session, made on first use and then kept, so they leave the
    // vehicle lookup's session alone.
    if (usageSession_ == nullptr)
        usageSession_ = std::make_unique<HTARQlookup>(catalog());
    PartNumberEntry entry(catalog().partsList(), settings_.currentPart, true);
    const Part* shown = numericalPage_.State() == NumericalPageState::kUsages
                            ? numericalPage_.ShownPart()
                            : nullptr;
    // The part on the page becomes the current part again. If it is still current after the
    // dialog, the search and rebuild below are skipped.
    if (shown != nullptr)
        settings_.currentPart = shown;

    bool found = true;
    bool searched = false; // the usage session holds the rows of the current part
    if (!AskPartNumberDialog(services_.dialogs, services_.ui, entry)) {
        // An ordinary cancel returns true, which ends Lookup() with the present page kept; only
        // the code word goes on to the scan.
        if (entry.typed() != kProbeScanCodeWord)
            return true;
        const WaitIndication wait(services_.dialogs);
        const ProbeScanOutcome outcome = ProbeScan(catalog(), shown, *usageSession_);
        if (outcome.part != nullptr) {
            // Without a part in the outcome, the current part stays as it was and is handled like
            // one chosen in the dialog.
            settings_.currentPart = outcome.part;
            found = outcome.found;
            searched = true;
        }
    }
    const Part* part = settings_.currentPart;
    // A sweep that searched no part leaves no part to show.
    if (part == nullptr)
        return false;
    if (part->BC.empty()) {
        char message[256];
        // snprintf cuts the text to 255 characters and a terminator, so a long string cannot
        // overrun the buffer.
        std::snprintf(message, sizeof message, "Part %s does not appear in any listings.",
                      part->MG.c_str());
        ShowPlain(services_.ui, message);
        return false;
    }
    if (part != shown) {
        // After a scan the usage session already holds this part's rows, so a second search is
        // skipped, also when the scan reported a failure.
        if (found && !searched) {
            const WaitIndication wait(services_.dialogs);
            found = usageSession_->FindUsage(*part);
        }
        // The page is built even if the search failed, from what the session holds; the error box
        // follows once the page is shown.
        numericalPage_.Build(catalog(), *part, usageSession_->listings(), false);
    }
    // Needed even for an unchanged part, since a vehicle listing may be covering the numerical
    // page.
    ShowPage(nullptr);
    if (!found)
        ShowErrorLog(services_.ui, file_.diagnostics, kDataProblemMessage);
    return true;
}

bool CHTARQDoc::LoadArt(const std::string& name, ArtDrawing& art) {
    if (catalog().artOffset() != 0) {
        std::ostringstream reason;
        if (ReadCatalogueArt(catalog(), reason, art))
            return true;
        ShowPlain(services_.ui, "Problem with art file format in xml.");
    }
    std::string path = name;
    std::ifstream file;
    // Only opening is retried. A file that opens but does not hold readable art ends the call with
    // false.
    while (!OpenBinaryFile(file, path)) {
        ShowPlain(services_.ui, "Unable to open " + path + ": " + OpenFailureReason(path));
        const OpenFileAnswer answer = services_.dialogs.AskOpenFile({kArtFileFilter, true, name});
        if (!answer.ok)
            return false;
        path = answer.path;
        file.clear();
    }
    std::ostringstream reason;
    if (ReadArt(file, reason, art))
        return true;
    ShowPlain(services_.ui, "Problem with art file format.");
    return false;
}

QuoteCommands CHTARQDoc::Commands() {
    // Made afresh for each command, with the document itself as the target. It reads the
    // catalogue's rate, so the catalogue must exist by then.
    return QuoteCommands(settings_, catalog().canadianRate(),
                         {services_.dialogs, services_.ui, userSettings_}, *this, printHeader_);
}

void CHTARQDoc::Discount() {
    Commands().Discount();
}

void CHTARQDoc::Labour() {
    Commands().Labour();
}

void CHTARQDoc::Quantity() {
    if (CanEditQuantity())
        Commands().Quantity(catalog().partsList());
}

void CHTARQDoc::EditUserInfo(UserInfoMode mode) {
    Commands().EditUserInfo(mode);
}

void CHTARQDoc::RunIntroduction() {
    Commands().RunIntroduction();
}

std::optional<std::int32_t> CHTARQDoc::ListingLabourHours() const {
    // No value means that no listing is shown, which callers can tell apart from a listing with 0
    // hours.
    if (presentation_ == nullptr)
        return std::nullopt;
    return presentation_->quote().LabourHours();
}

void CHTARQDoc::SetListingLabourHours(std::int32_t hours) {
    if (presentation_ != nullptr)
        presentation_->quote().SetLabourHours(hours);
}

void CHTARQDoc::RefreshQuote(int hint) {
    if (currentPage_ == nullptr)
        return;
    // The page is handed changedArea_ before the views are told, since a partial update sends them
    // to that area.
    const int code = currentPage_->ApplyQuoteChange(hint, changedArea_);
    if (code == 0)
        return;
    // Code 2 sends {2, true}, a partial redraw; another nonzero code, such as 3, sends the default
    // {0, false}, a full one.
    if (code == 1 || code == 2)
        UpdateAllViews({code, true});
    else
        UpdateAllViews({});
}

void CHTARQDoc::SetDebugLevel(int level) {
    if (lookupSession_ != nullptr)
        lookupSession_->debugLevel = level;
}

} // namespace tarq
