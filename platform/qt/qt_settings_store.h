#pragma once

// The settings store on QSettings, per user, under organisation "Varnholt Automotive" and
// application "Halvern TARQ" (on Linux the file ~/.config/Varnholt Automotive/Halvern
// TARQ.conf), each section a group. Texts are kept as Unicode in the store and converted from
// and to the core's Windows-1252 here.

#include "platform/settings_store.h"

#include <QVariant>

namespace tarq {

inline constexpr const char* kSettingsOrganisation = "Varnholt Automotive";
inline constexpr const char* kSettingsApplication = "Halvern TARQ";

class QtSettingsStore : public SettingsStore {
public:
    // An integer also reads from a text of decimal digits (the file format keeps every value
    // as text); anything else, or a number outside 32 bits, is not an integer.
    std::optional<std::int32_t> ReadInteger(const std::string& section,
                                            const std::string& key) override;
    // A list of texts (a hand-edited line with commas) is not a text. A character that
    // Windows-1252 cannot hold reads as "?".
    std::optional<std::string> ReadText(const std::string& section,
                                        const std::string& key) override;
    bool WriteInteger(const std::string& section, const std::string& key,
                      std::int32_t value) override;
    bool WriteText(const std::string& section, const std::string& key,
                   const std::string& value) override;

private:
    static QVariant Read(const std::string& section, const std::string& key);
    static bool Write(const std::string& section, const std::string& key, const QVariant& value);
};

} // namespace tarq
