#pragma once

// The quote options of `tarq show`: the desktop program's settings, clicks and Edit commands,
// applied to the listing page in a fixed order whatever their order on the command line:
//   1. ApplyQuoteSettings, before the listing is built: --canadian, --discount PERCENT (0 to
//      95), --labor-rate AMOUNT (money, rounded to cents).
//   2. ApplyQuoteActions, after: each --pick SIDE:ROW:ITEM in order, one click (pointer moved
//      to the centre of the item's drawn rectangle, button pressed, released); then each
//      --quantity PART=N (the part's manual quantity, −8 to 9); then --hours AMOUNT (labour
//      hours, rounded to tenths).
// A value the matching dialog refuses prints that dialog's message and gives kUsageError; a
// rounding notice is printed and the rounded value used. An unknown part gives kRejectedInput.

#include "catalogue/catalog.h"
#include "listing/listing_presentation.h"
#include "page/quote_settings.h"
#include "platform/ui_services.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tarq::cli {

struct QuoteOptions {
    bool canadian = false;
    std::optional<std::string> discount;
    std::optional<std::string> labourRate;
    std::vector<std::string> picks;
    std::vector<std::string> quantities;
    std::optional<std::string> hours;
};

// Adds --canadian, --discount, --labor-rate, --pick, --quantity and --hours to `show`.
void AddQuoteOptions(CLI::App& show, QuoteOptions& options);

// Answers the quantity question with the quantity the command line gives; asks nothing else.
class CommandLineUi : public UiServices {
public:
    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons,
                              MessageIcon icon) override;
    std::optional<FontChoice> ChooseFont() override { return std::nullopt; }
    std::optional<std::int32_t> AskQuantity(const std::string& message,
                                            std::int32_t quantity) override;

    std::optional<std::int32_t> quantity;
};

// Step 1; returns an ExitStatus, messages on `err`.
int ApplyQuoteSettings(const QuoteOptions& options, const Catalog& catalog, QuoteSettings& settings,
                       std::ostream& err);

// Step 2 on the built page, whose quantity questions `ui` answers; returns an ExitStatus.
int ApplyQuoteActions(const QuoteOptions& options, const Catalog& catalog,
                      ListingPresentation& page, QuoteSettings& settings, CommandLineUi& ui,
                      std::ostream& err);

} // namespace tarq::cli
