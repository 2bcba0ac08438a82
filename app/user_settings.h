#pragma once

// The user's settings kept from one run to the next: the rates, the currency and the print
// header texts, with their sections, keys and defaults in one place. The rates are read once,
// at the first start with a catalogue, and written back at exit when they changed; the
// currency and the header texts are written at once when the user changes them.

#include "page/quote_settings.h"
#include "platform/settings_store.h"

#include <cstdint>
#include <string>

namespace tarq {

inline constexpr const char* kRatesSection = "rates";
inline constexpr const char* kDiscountKey = "discount";
inline constexpr const char* kLabourKey = "labor";
inline constexpr const char* kUserSection = "user";
inline constexpr const char* kCanadianKey = "isCanadian";
inline constexpr const char* kNameKey = "name";
inline constexpr const char* kAddressKey = "address";
inline constexpr const char* kCityKey = "city";
inline constexpr const char* kStateZipKey = "stateZip";
inline constexpr const char* kPhoneKey = "phone";

// An absent discount reads as 100, which is "never set up".
inline constexpr std::int32_t kDiscountDefault = 100;
inline constexpr std::int32_t kLabourDefault = 0;

// A discount from 0 to 99 was set up by the user; anything else (the default 100 included)
// means the new-user introduction has never been run to its end.
bool IsDiscountSetUp(std::int32_t discount);

// The print header texts; stateZip is the state or province, one blank, the zip or postal code.
struct UserInfo {
    std::string name;
    std::string address;
    std::string city;
    std::string stateZip;
    std::string phone;
    friend bool operator==(const UserInfo&, const UserInfo&) = default;
};

class UserSettings {
public:
    explicit UserSettings(SettingsStore& store) : store_(store) {}

    // Reads the discount, the labour rate and the currency into `settings` (with the
    // catalogue's `canadianRate` as the Canadian factor) and remembers the rates as read. A
    // value of the wrong kind or out of range reads as never set: a "labor" below 0 as 0, an
    // "isCanadian" other than 0 and 1 as 0. A discount that was never set up becomes 0; the
    // result is then true, and the introduction is to run.
    bool ReadAtFirstStart(QuoteSettings& settings, double canadianRate);
    // Writes each rate that differs from the value read at the first start.
    void WriteAtExit(const QuoteSettings& settings);

    // The discount and labour rate as read; -1 and 0 before the first start.
    std::int32_t discountAsRead() const { return discountAsRead_; }
    std::int32_t labourRateAsRead() const { return labourRateAsRead_; }

    // Writes "isCanadian" at once.
    void WriteCanadian(bool canadian);
    // The five header texts, empty when absent.
    UserInfo ReadUserInfo();
    // Writes one header text at once (`key` is one of the five keys above).
    void WriteUserText(const char* key, const std::string& value);

private:
    SettingsStore& store_;
    std::int32_t discountAsRead_ = -1;
    std::int32_t labourRateAsRead_ = 0;
};

} // namespace tarq
