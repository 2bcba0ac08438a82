#include "cli/listing_fonts.h"

#include "page/fonts.h"
#include "platform/data_directory.h"
#include "platform/freetype/freetype_font_source.h"
#include "platform/ui_services.h"

#include <optional>

namespace tarq::cli {
namespace {

// Answers the font check without a user: every offer to exit is taken, a substitute face is
// refused and the font chooser is cancelled, so the loading ends at the first face it cannot
// have as asked. The last message shown is the one that ended it.
class UnattendedUi : public UiServices {
public:
    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons,
                              MessageIcon) override {
        lastMessage = text;
        if (buttons == MessageButtons::kOk)
            return MessageAnswer::kOk;
        return text.ends_with("Is this satisfactory?") ? MessageAnswer::kNo : MessageAnswer::kYes;
    }
    std::optional<FontChoice> ChooseFont() override { return std::nullopt; }
    std::optional<std::int32_t> AskQuantity(const std::string&, std::int32_t) override {
        return std::nullopt;
    }

    std::string lastMessage;
};

// The statement of a message box on one line: the question that follows it is for a user at
// the desktop, and the line breaks are the box's.
std::string OneLine(const std::string& message) {
    std::string statement = message.substr(0, message.find("\nDo you wish"));
    std::string line;
    for (const char c : statement) {
        const bool blank = c == '\n' || c == ' ';
        if (blank && (line.empty() || line.back() == ' '))
            continue;
        line += blank ? ' ' : c;
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

std::string DataFolderNote() {
    const std::optional<std::filesystem::path> data = DataDirectory();
    if (!data)
        return "No data folder was found: set TARQ_DATA_DIR, or install share/halvern-tarq "
               "beside the program's bin folder.";
    return "Data folder: " + data->string();
}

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
    const std::string statement =
        ui.lastMessage.empty() ? "The fonts could not be loaded." : OneLine(ui.lastMessage);
    reason = statement + " " + DataFolderNote();
    return false;
}

} // namespace tarq::cli
