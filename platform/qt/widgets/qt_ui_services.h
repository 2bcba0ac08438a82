#pragma once

// The user questions answered with Qt's standard dialogs: message boxes captioned with the
// program's name, the font chooser, the quantity question. Needs a QApplication.

#include "platform/ui_services.h"

namespace tarq {

inline constexpr const char* kMessageCaption = "Halvern TARQ";

class QtUiServices : public UiServices {
public:
    // The text is shown as plain text (a "<" in a diagnostic line is no markup); a Yes/No box
    // closed without an answer answers No.
    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons,
                              MessageIcon icon) override;
    std::optional<FontChoice> ChooseFont() override;
    // A spin box from -8 to 9 under the message.
    std::optional<std::int32_t> AskQuantity(const std::string& message,
                                            std::int32_t quantity) override;
};

} // namespace tarq
