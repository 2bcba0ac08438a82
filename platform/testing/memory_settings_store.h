#pragma once

// A SettingsStore in memory, for tests: values can be put in of either kind (so a key can hold
// the wrong kind), writes are counted and can be made to fail.

#include "platform/settings_store.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tarq {

class MemorySettingsStore : public SettingsStore {
public:
    using Value = std::variant<std::int32_t, std::string>;

    // One write as the store received it.
    struct Write {
        std::string section;
        std::string key;
        Value value;
        friend bool operator==(const Write&, const Write&) = default;
    };

    std::optional<std::int32_t> ReadInteger(const std::string& section,
                                            const std::string& key) override;
    std::optional<std::string> ReadText(const std::string& section,
                                        const std::string& key) override;
    bool WriteInteger(const std::string& section, const std::string& key,
                      std::int32_t value) override;
    bool WriteText(const std::string& section, const std::string& key,
                   const std::string& value) override;

    // Stores a value without counting it as a write.
    void Put(const std::string& section, const std::string& key, Value value);
    // The stored value; empty when absent.
    std::optional<Value> Stored(const std::string& section, const std::string& key) const;
    // Every successful write, in order.
    const std::vector<Write>& Writes() const { return writes_; }
    // While set, every write fails and changes nothing.
    void SetWritesFail(bool fail) { writesFail_ = fail; }

private:
    bool Store(const std::string& section, const std::string& key, Value value);

    std::map<std::pair<std::string, std::string>, Value> values_;
    std::vector<Write> writes_;
    bool writesFail_ = false;
};

} // namespace tarq
