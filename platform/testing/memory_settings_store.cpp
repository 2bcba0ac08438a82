/*
 * Holds settings in a map from section and key to a value that is either an integer or a text.
 * Both typed reads go through Stored and then check the kind. Both typed writes go through Store,
 * which also logs them, while Put changes the map alone.
 */
#include "platform/testing/memory_settings_store.h"

namespace tarq {

std::optional<std::int32_t> MemorySettingsStore::ReadInteger(const std::string& section,
                                                             const std::string& key) {
    const std::optional<Value> value = Stored(section, key);
    // A value of the other kind reads as absent and is not converted: a key holding the text "12"
    // has no integer.
    if (!value || !std::holds_alternative<std::int32_t>(*value))
        return std::nullopt;
    return std::get<std::int32_t>(*value);
}

std::optional<std::string> MemorySettingsStore::ReadText(const std::string& section,
                                                         const std::string& key) {
    const std::optional<Value> value = Stored(section, key);
    if (!value || !std::holds_alternative<std::string>(*value))
        return std::nullopt;
    return std::get<std::string>(*value);
}

bool MemorySettingsStore::WriteInteger(const std::string& section, const std::string& key,
                                       std::int32_t value) {
    return Store(section, key, value);
}

bool MemorySettingsStore::WriteText(const std::string& section, const std::string& key,
                                    const std::string& value) {
    return Store(section, key, value);
}

void MemorySettingsStore::Put(const std::string& section, const std::string& key, Value value) {
    values_[{section, key}] = std::move(value);
}

std::optional<MemorySettingsStore::Value>
MemorySettingsStore::Stored(const std::string& section, const std::string& key) const {
    const auto found = values_.find({section, key});
    if (found == values_.end())
        return std::nullopt;
    return found->second;
}

bool MemorySettingsStore::Store(const std::string& section, const std::string& key, Value value) {
    // Tested before anything is touched, so a failed write leaves no log entry and the old value
    // in place.
    if (writesFail_)
        return false;
    // The log takes its copy first, because the next line moves the value away.
    writes_.push_back({section, key, value});
    values_[{section, key}] = std::move(value);
    return true;
}

} // namespace tarq
