#pragma once

// The document's Edit and Help commands that change the quote settings and the print header:
// discount, labour, manual quantity, user info and the new-user introduction. They keep the
// user's settings in `QuoteSettings` and the settings store and pass each change to the page
// shown through a small seam, so they run without the document.

#include "app/user_settings.h"
#include "catalogue/parts_list.h"
#include "page/quote_settings.h"
#include "page/text_element.h"
#include "platform/dialog_questions.h"
#include "platform/ui_services.h"

#include <cstdint>
#include <optional>

namespace tarq {

// Quote change hints passed to the page shown.
enum QuoteChangeHint : int {
    kCurrencyChanged = 1,
    kDiscountChanged = 2,
    kLabourChanged = 3,
    kManualQuantity = 4,
};

// What the commands need of the document and the page it shows.
class QuoteCommandTarget {
public:
    virtual ~QuoteCommandTarget() = default;
    // Whether a page (the start page, a numerical listing or a listing) is shown.
    virtual bool HasPage() const = 0;
    // The labour hours (tenths) of the shown listing's quote; empty when no listing is shown.
    virtual std::optional<std::int32_t> ListingLabourHours() const = 0;
    virtual void SetListingLabourHours(std::int32_t hours) = 0;
    // Passes a quote change to the page shown, which redraws what it changed.
    virtual void RefreshQuote(int hint) = 0;
    // Sets the lookup session's debug level (0, 1 or 2).
    virtual void SetDebugLevel(int level) = 0;
};

// How EditUserInfo is called: before printing (only make sure the header exists), from the
// User info command, or from the introduction.
enum class UserInfoMode : int { kForPrinting = 0, kCommand = 1, kIntroduction = 2 };

class QuoteCommands {
public:
    struct Services {
        DialogQuestions& dialogs;
        UiServices& ui;
        UserSettings& userSettings;
    };

    // `printHeader` is the document's print header block; `canadianRate` the catalogue's.
    QuoteCommands(QuoteSettings& settings, double canadianRate, Services services,
                  QuoteCommandTarget& target, TextElement& printHeader);

    void Discount();
    void Labour();
    // The part-number dialog over `parts`: OK leaves the part at the current part position
    // and asks the page for its manual quantity. A cancel after a "PROBE " code word with the
    // digit 0, 1 or 2 sets the debug level.
    void Quantity(const PartsList& parts);
    // Shows the currency and print header dialog when asked to or when the stored state and
    // zip were never given (no blank), stores what changed, and in kForPrinting mode builds
    // the print header block when it is empty.
    void EditUserInfo(UserInfoMode mode);
    // The two introduction pages, the user info, the labour rate, the discount.
    void RunIntroduction();

private:
    // Stores one header text when it changed; true when it did.
    bool StoreChanged(const char* key, const std::string& stored, const std::string& value);

    QuoteSettings& settings_;
    double canadianRate_;
    Services services_;
    QuoteCommandTarget& target_;
    TextElement& printHeader_;
};

} // namespace tarq
