#include "cli/listing_fonts.h"

#include "page/fonts.h"
#include "platform/freetype/freetype_font_source.h"
#include "platform/ui_services.h"

#include <optional>

namespace tarq::cli {
namespace {

// Answers the font check without a user: a substitute face is accepted (the bundled faces
// stand in for the program's fonts by design), every offer to exit is declined, and the font
// chooser is cancelled, so a face that cannot be had ends the loading with its question as
// the reason.
class UnattendedUi : public UiServices {
public:
    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons,
                              MessageIcon) override {
        if (buttons == MessageButtons::kYesNo && text.ends_with("Is this satisfactory?"))
            return MessageAnswer::kYes;
        if (firstMessage.empty())
            firstMessage = text;
        return buttons == MessageButtons::kOk ? MessageAnswer::kOk : MessageAnswer::kNo;
    }
    std::optional<FontChoice> ChooseFont() override { return std::nullopt; }

    std::string firstMessage;
};

} // namespace

bool LoadListingFonts(std::string& reason) {
    auto source = CreateFreetypeFontSourceWithBundledFonts();
    if (source == nullptr) {
        reason = "The font library could not be started.";
        return false;
    }
    UnattendedUi ui;
    if (LoadFonts(*source, ui))
        return true;
    reason = ui.firstMessage.empty() ? "The fonts could not be loaded." : ui.firstMessage;
    return false;
}

} // namespace tarq::cli
