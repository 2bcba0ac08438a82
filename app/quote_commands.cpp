/*
 * Carries out the commands that change a quote: discount, labour, manual quantity, and the user's
 * details with the currency. Each asks through the dialogs service; accepted values go into
 * settings_, the user settings or the target, and only then is the target told to refresh, with
 * the reason. EditUserInfo also keeps the print header in step with the details, and
 * RunIntroduction runs several of the commands in a row.
 */
#include "app/quote_commands.h"

#include "app/part_number_entry.h"
#include "app/print_header.h"
#include "app/quote_dialogs.h"

#include <cstdio>
#include <string_view>

namespace tarq {
namespace {

constexpr std::string_view kDebugCodeWord = "PROBE ";

// The debug level of a code word: "PROBE " and one digit 0, 1 or 2; -1 for any other text.
int DebugLevelOf(const std::string& typed) {
    // Only seven characters can pass, so "PROBE 2" gives 2 and "PROBE 12" is refused, and back()
    // is not reached with an empty string.
    if (typed.size() != kDebugCodeWord.size() + 1 || !typed.starts_with(kDebugCodeWord))
        return -1;
    const char digit = typed.back();
    return digit >= '0' && digit <= '2' ? digit - '0' : -1;
}

// The form's state and zip from the stored text: before and after its first blank. Without a
// blank the whole text is taken for the zip.
void SplitStateZip(const std::string& stateZip, HeaderForm& form) {
    // "CA 90210" gives the state "CA" and the zip "90210"; with a blank in front, the state is
    // left unset.
    const std::size_t blank = stateZip.find(' ');
    if (blank != std::string::npos && blank > 0)
        form.state = stateZip.substr(0, blank);
    form.zip = blank == std::string::npos ? stateZip : stateZip.substr(blank + 1);
}

} // namespace

QuoteCommands::QuoteCommands(QuoteSettings& settings, double canadianRate, Services services,
                             QuoteCommandTarget& target, TextElement& printHeader)
    : settings_(settings), canadianRate_(canadianRate), services_(services), target_(target),
      printHeader_(printHeader) {}

void QuoteCommands::Discount() {
    const std::optional<std::int32_t> discount =
        AskDiscountDialog(services_.dialogs, services_.ui, settings_.discount);
    if (!discount || *discount == settings_.discount)
        return;
    settings_.discount = *discount;
    // Without a page the new discount is still kept in the settings; there is just nothing to
    // refresh.
    if (target_.HasPage())
        target_.RefreshQuote(kDiscountChanged);
}

void QuoteCommands::Labour() {
    const std::optional<std::int32_t> hours = target_.ListingLabourHours();
    // The hours are passed as -1 when the target has no labour hours to offer.
    const std::optional<LabourValues> values =
        AskLabourDialog(services_.dialogs, services_.ui, hours.value_or(-1), settings_.labourRate,
                        settings_.canadian);
    if (!values)
        return;
    // With no hours to change, only the rate is taken over, without a message or a refresh.
    if (!hours) {
        settings_.labourRate = values->rate;
        return;
    }
    // New hours alone refresh the quote without the message, which concerns the rate only.
    const bool rateChanged = values->rate != settings_.labourRate;
    if (!rateChanged && values->hours == *hours)
        return;
    if (rateChanged)
        services_.ui.ShowMessage("Labor Rate will be permanently modified.", MessageButtons::kOk,
                                 MessageIcon::kNone);
    settings_.labourRate = values->rate;
    target_.SetListingLabourHours(values->hours);
    target_.RefreshQuote(kLabourChanged);
}

void QuoteCommands::Quantity(const PartsList& parts) {
    PartNumberEntry entry(parts, settings_.currentPart, false);
    if (AskPartNumberDialog(services_.dialogs, services_.ui, entry)) {
        target_.RefreshQuote(kManualQuantity);
        return;
    }
    // When the dialog returns false, the text left in the entry may still be a debug code word;
    // any other text changes nothing.
    const int level = DebugLevelOf(entry.typed());
    if (level < 0)
        return;
    target_.SetDebugLevel(level);
    char message[64];
    std::snprintf(message, sizeof message, "Setting debug level to %d.", level);
    services_.ui.ShowMessage(message, MessageButtons::kOk, MessageIcon::kNone);
}

bool QuoteCommands::StoreChanged(const char* key, const std::string& stored,
                                 const std::string& value) {
    // An unchanged value is not written, and the result tells EditUserInfo whether the print
    // header is out of date.
    if (value == stored)
        return false;
    services_.userSettings.WriteUserText(key, value);
    return true;
}

// A blank in the stored state and zip doubles as the mark that the details were given. Printing
// asks for them only while that mark is absent; the other modes ask each time.
void QuoteCommands::EditUserInfo(UserInfoMode mode) {
    UserInfo info = services_.userSettings.ReadUserInfo();
    const bool stateZipGiven = info.stateZip.find(' ') != std::string::npos;
    if (mode != UserInfoMode::kForPrinting || !stateZipGiven) {
        HeaderForm form;
        form.canadian = settings_.canadian;
        form.name = info.name;
        form.address = info.address;
        form.city = info.city;
        SplitStateZip(info.stateZip, form);
        form.phone = info.phone;

        const std::optional<HeaderForm> answer =
            AskHeaderDialog(services_.dialogs, services_.ui, form);
        bool textsChanged = false;
        if (answer) {
            // The joining blank is added even when state and zip are empty, so an accepted form
            // always leaves the mark that later printing looks for.
            const UserInfo entered{answer->name, answer->address, answer->city,
                                   answer->state + " " + answer->zip, answer->phone};
            // Unlike a chain of ||, |= runs its right side each time, so every changed field is
            // written and not just the first.
            textsChanged |= StoreChanged(kNameKey, info.name, entered.name);
            textsChanged |= StoreChanged(kAddressKey, info.address, entered.address);
            textsChanged |= StoreChanged(kCityKey, info.city, entered.city);
            textsChanged |= StoreChanged(kStateZipKey, info.stateZip, entered.stateZip);
            textsChanged |= StoreChanged(kPhoneKey, info.phone, entered.phone);
            info = entered;
            if (answer->canadian != settings_.canadian) {
                settings_.SetCanadian(answer->canadian, canadianRate_);
                services_.userSettings.WriteCanadian(answer->canadian);
                if (target_.HasPage()) {
                    target_.RefreshQuote(kCurrencyChanged);
                    // The rate is in the other currency now. The introduction asks for the
                    // labour rate next anyway.
                    if (mode == UserInfoMode::kCommand)
                        Labour();
                }
            }
        } else {
            // Printing never gets here with the blank stored, so this return ends only the other
            // modes and leaves details and header alone.
            if (stateZipGiven)
                return;
            // Given once, even as a blank, the header no longer forces the dialog.
            info.stateZip += ' ';
            services_.userSettings.WriteUserText(kStateZipKey, info.stateZip);
        }
        // Clearing the text makes the next printing build the header anew. A change of currency
        // alone does not clear it.
        if (!answer || textsChanged)
            printHeader_.ClearText();
        if (mode != UserInfoMode::kForPrinting)
            return;
    }
    // Only printing reaches this point, either straight away or after the dialog; a header that
    // still has its text is used as it is.
    if (!printHeader_.HasText())
        BuildPrintHeader(info, printHeader_);
}

// The details come before the labour rate because they can switch the currency the rate is given
// in. The kIntroduction mode stops EditUserInfo from opening the labour dialog itself, which would
// ask for it twice.
void QuoteCommands::RunIntroduction() {
    services_.dialogs.ShowIntroductionPage(0);
    services_.dialogs.ShowIntroductionPage(1);
    EditUserInfo(UserInfoMode::kIntroduction);
    Labour();
    Discount();
}

} // namespace tarq
