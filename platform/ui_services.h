#pragma once

// The few questions the core asks the user: modal message boxes and the font chooser. The
// desktop program answers them with dialogs, tests with a script.

#include <optional>
#include <string>

namespace tarq {

enum class MessageButtons { kOk, kYesNo };
enum class MessageIcon { kNone, kWarning };
enum class MessageAnswer { kOk, kYes, kNo };

// A face chosen in the font chooser.
struct FontChoice {
    std::string faceName;
    int weight = 400;
    bool italic = false;
    friend bool operator==(const FontChoice&, const FontChoice&) = default;
};

class UiServices {
public:
    virtual ~UiServices() = default;

    // Shows `text` in a modal box and returns the button pressed (kOk for an OK box).
    virtual MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons,
                                      MessageIcon icon) = 0;
    // Offers the installed screen fonts; empty when the user cancels.
    virtual std::optional<FontChoice> ChooseFont() = 0;
};

} // namespace tarq
