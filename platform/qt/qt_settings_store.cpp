#include "platform/qt/qt_settings_store.h"

#include "platform/qt/qt_windows1252.h"

#include <QSettings>
#include <limits>
#include <memory>

namespace tarq {
namespace {

QString KeyPath(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + u'/' + QString::fromStdString(key);
}

// A fresh QSettings for each call: its error status starts clean, and every instance shares
// QSettings' one cached copy of the file, so this costs no extra reading.
std::unique_ptr<QSettings> OpenSettings() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       kSettingsOrganisation, kSettingsApplication);
}

} // namespace

QVariant QtSettingsStore::Read(const std::string& section, const std::string& key) {
    return OpenSettings()->value(KeyPath(section, key));
}

std::optional<std::int32_t> QtSettingsStore::ReadInteger(const std::string& section,
                                                         const std::string& key) {
    const QVariant value = Read(section, key);
    const int type = value.typeId();
    if (type != QMetaType::QString && type != QMetaType::Int && type != QMetaType::LongLong &&
        type != QMetaType::UInt && type != QMetaType::ULongLong)
        return std::nullopt;
    bool ok = false;
    const qlonglong number =
        type == QMetaType::QString ? value.toString().toLongLong(&ok, 10) : value.toLongLong(&ok);
    if (!ok || number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(number);
}

std::optional<std::string> QtSettingsStore::ReadText(const std::string& section,
                                                     const std::string& key) {
    const QVariant value = Read(section, key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return QStringToWindows1252(value.toString());
}

bool QtSettingsStore::WriteInteger(const std::string& section, const std::string& key,
                                   std::int32_t value) {
    return Write(section, key, QVariant(static_cast<int>(value)));
}

bool QtSettingsStore::WriteText(const std::string& section, const std::string& key,
                                const std::string& value) {
    return Write(section, key, Windows1252ToQString(value));
}

bool QtSettingsStore::Write(const std::string& section, const std::string& key,
                            const QVariant& value) {
    const std::unique_ptr<QSettings> settings = OpenSettings();
    const QString path = KeyPath(section, key);
    const QVariant before = settings->value(path);
    settings->setValue(path, value);
    settings->sync();
    if (settings->status() == QSettings::NoError)
        return true;
    // QSettings keeps an unsaved change pending and would write it with the next successful
    // sync of any key; putting the old value back makes the failed write leave no trace.
    if (before.isValid())
        settings->setValue(path, before);
    else
        settings->remove(path);
    settings->sync();
    return false;
}

} // namespace tarq
