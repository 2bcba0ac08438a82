#pragma once

// The one document of the desktop program. It owns the lookup session (replaced by the
// session of each completed vehicle lookup), the usage session of the numerical listing, the
// page shown (the numerical listing page set, which is also the start page, or a listing), the
// two page templates and the print header. It runs each lookup through the wizard, builds and
// shows its page, and carries the lookup, quote and header commands. Views learn of changes
// through DocumentObserver.

#include "app/data_file.h"
#include "app/data_file_locator.h"
#include "app/document_observer.h"
#include "app/quote_commands.h"
#include "app/user_settings.h"
#include "listing/listing_presentation.h"
#include "lookup/htarq_lookup.h"
#include "page/art_drawing.h"
#include "page/numerical_listing_page_set.h"
#include "page/page_template.h"
#include "page/quote_settings.h"
#include "page/text_element.h"
#include "platform/dialog_questions.h"
#include "platform/settings_store.h"
#include "platform/ui_services.h"

#include <memory>
#include <string>
#include <vector>

namespace tarq {

inline constexpr const char* kChassisArtName = "chassis_blk";

class CHTARQDoc : public DataFileTarget, public QuoteCommandTarget {
public:
    struct Services {
        DialogQuestions& dialogs;
        UiServices& ui;
        SettingsStore& settingsStore;
    };

    // `file` is the catalogue file of the run; its catalogue is loaded before the lookup
    // session is handed over.
    CHTARQDoc(DataFile& file, Services services);
    // Writes each rate that changed since the first start.
    ~CHTARQDoc() override;
    CHTARQDoc(const CHTARQDoc&) = delete;
    CHTARQDoc& operator=(const CHTARQDoc&) = delete;

    // The new-document step. Without a lookup session (before the catalogue is open) there is
    // nothing to do. At the first start with one it shows the start page, reads the settings,
    // runs the introduction for a new user; then it runs a new lookup. Always true.
    bool OnNewDocument();

    // New Lookup (false) and Resume Lookup (true).
    void Lookup(bool resume);
    // Reads the art `name` into `art`: from the catalogue's art section, else from the file
    // of that name, asking for another while it does not open. False when it was not read.
    bool LoadArt(const std::string& name, ArtDrawing& art);

    // The quote and header commands.
    void Discount();
    void Labour();
    // Only while a listing is shown.
    bool CanEditQuantity() const { return presentation_ != nullptr; }
    void Quantity();
    void EditUserInfo(UserInfoMode mode);
    void RunIntroduction();

    void AddObserver(DocumentObserver& observer) { observers_.push_back(&observer); }
    void RemoveObserver(DocumentObserver& observer);

    // DataFileTarget
    void SetTitle(const std::string& title) override { title_ = title; }
    void SetLookupSession(std::unique_ptr<HTARQlookup> session) override {
        lookupSession_ = std::move(session);
    }

    // QuoteCommandTarget
    bool HasPage() const override { return currentPage_ != nullptr; }
    std::optional<std::int32_t> ListingLabourHours() const override;
    void SetListingLabourHours(std::int32_t hours) override;
    // Passes the change to the page shown and tells the views what to redraw.
    void RefreshQuote(int hint) override;
    void SetDebugLevel(int level) override;

    // The page shown; null before the first start.
    const Page* CurrentPage() const { return currentPage_; }
    // The listing shown; null while the start page or a numerical listing is shown.
    ListingPresentation* Presentation() const { return presentation_.get(); }
    const NumericalListingPageSet& NumericalPage() const { return numericalPage_; }
    HTARQlookup* LookupSession() const { return lookupSession_.get(); }
    HTARQlookup* UsageSession() const { return usageSession_.get(); }
    const PageTemplate& RideControlTemplate() const { return rideControlTemplate_; }
    const PageTemplate& OtherTemplate() const { return otherTemplate_; }
    const PageRect& ChangedArea() const { return changedArea_; }
    const TextElement& PrintHeader() const { return printHeader_; }
    const std::string& Title() const { return title_; }
    // The document's title as the frame shows it, set by the new-document step.
    const std::string& DocumentTitle() const { return documentTitle_; }
    QuoteSettings& Settings() { return settings_; }
    const QuoteSettings& Settings() const { return settings_; }

private:
    Catalog& catalog() const { return *file_.catalog; }
    QuoteCommands Commands();
    void UpdateAllViews(const DocumentUpdate& update);
    // Shows `listing`, or the numerical page set when it is null; a listing shown before is
    // deleted.
    void ShowPage(std::unique_ptr<ListingPresentation> listing);

    // The numerical listing: the part-number dialog, then the part's usages shown. False when
    // the wizard is to be shown again (no part, or a part used in no listing).
    bool NumericalListing();
    // Builds the chosen listing of `session`; false (reported) when it did not build.
    std::unique_ptr<ListingPresentation> BuildListing(HTARQlookup& session);

    DataFile& file_;
    Services services_;
    QuoteSettings settings_;
    UserSettings userSettings_;
    std::vector<DocumentObserver*> observers_;

    TextElement printHeader_;
    PageRect changedArea_;
    PageTemplate rideControlTemplate_;
    PageTemplate otherTemplate_;
    // Points at numericalPage_ or at *presentation_; null before the first start.
    Page* currentPage_ = nullptr;
    NumericalListingPageSet numericalPage_;
    std::unique_ptr<ListingPresentation> presentation_;
    std::string title_ = "   ";
    std::string documentTitle_;
    std::unique_ptr<HTARQlookup> usageSession_;
    std::unique_ptr<HTARQlookup> lookupSession_;
};

} // namespace tarq
