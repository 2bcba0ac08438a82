#pragma once

// The few questions the core asks the user: modal message boxes, the font chooser and the
// manual quantity of a quoted part. The desktop program answers them with dialogs, tests with
// a script.

#include <cstdint>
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
    // Asks for a part's manual quantity (−8 to 9): `message` names the part and what was
    // picked from the listing, the field starts at `quantity`. Empty when the user cancels.
    virtual std::optional<std::int32_t> AskQuantity(const std::string& message,
                                                    std::int32_t quantity) = 0;
};

} // namespace tarq
