/*
 * Moves the user's settings between the store and `QuoteSettings`. The rates as read are
 * remembered, so that the write at exit can tell which changed; ReadAtFirstStart therefore has to
 * run before WriteAtExit.
 */
#include "app/user_settings.h"

namespace tarq {

bool IsDiscountSetUp(std::int32_t discount) {
    return discount >= 0 && discount <= 99;
}

bool UserSettings::ReadAtFirstStart(QuoteSettings& settings, double canadianRate) {
    discountAsRead_ = store_.ReadInteger(kRatesSection, kDiscountKey).value_or(kDiscountDefault);
    const std::int32_t labour =
        store_.ReadInteger(kRatesSection, kLabourKey).value_or(kLabourDefault);
    // The corrected rate is the one remembered, so a stored -5 reads as 0 and is not rewritten at
    // exit unless the rate changes.
    labourRateAsRead_ = labour < 0 ? kLabourDefault : labour;
    const std::int32_t canadian = store_.ReadInteger(kUserSection, kCanadianKey).value_or(0);

    settings.labourRate = labourRateAsRead_;
    settings.SetCanadian(canadian == 1, canadianRate);
    settings.discount = discountAsRead_;
    if (IsDiscountSetUp(settings.discount))
        return false;
    // `discountAsRead_` keeps the value read: 100 there against 0 here counts as a change at exit.
    settings.discount = 0;
    return true;
}

void UserSettings::WriteAtExit(const QuoteSettings& settings) {
    if (settings.discount != discountAsRead_)
        store_.WriteInteger(kRatesSection, kDiscountKey, settings.discount);
    if (settings.labourRate != labourRateAsRead_)
        store_.WriteInteger(kRatesSection, kLabourKey, settings.labourRate);
}

void UserSettings::WriteCanadian(bool canadian) {
    store_.WriteInteger(kUserSection, kCanadianKey, canadian ? 1 : 0);
}

UserInfo UserSettings::ReadUserInfo() {
    const auto read = [this](const char* key) {
        return store_.ReadText(kUserSection, key).value_or(std::string());
    };
    // The order must match the fields of `UserInfo`, which are filled by position.
    return {read(kNameKey), read(kAddressKey), read(kCityKey), read(kStateZipKey), read(kPhoneKey)};
}

void UserSettings::WriteUserText(const char* key, const std::string& value) {
    store_.WriteText(kUserSection, key, value);
}

} // namespace tarq
