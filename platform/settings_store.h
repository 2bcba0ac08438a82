#pragma once

// The per-user settings store: integer and text values by section and key, kept from one run
// of the program to the next. The desktop program keeps them in its platform's per-user
// store, tests in memory.

#include <cstdint>
#include <optional>
#include <string>

namespace tarq {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The stored integer; empty when the key is absent or holds something that is not one.
    virtual std::optional<std::int32_t> ReadInteger(const std::string& section,
                                                    const std::string& key) = 0;
    // The stored text; empty when the key is absent or holds something that is not a text.
    virtual std::optional<std::string> ReadText(const std::string& section,
                                                const std::string& key) = 0;

    // Each write is flushed to lasting storage before it returns. False when the value could
    // not be stored; the value stored before is then kept as it was, never half written.
    virtual bool WriteInteger(const std::string& section, const std::string& key,
                              std::int32_t value) = 0;
    virtual bool WriteText(const std::string& section, const std::string& key,
                           const std::string& value) = 0;
};

} // namespace tarq
