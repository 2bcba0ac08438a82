/*
 * Turns four JSON resources into one FrameTables value and answers lookups in its string table.
 * ReadFrameTables fetches and parses each resource through ReadTable, and the converters run once
 * all four have given an object, so the caller gets a complete set or nothing. Past that point no
 * field is checked: one that is absent or of the wrong type becomes 0, an empty text or false.
 */
#include "app/qt/frame_tables.h"

#include "app/qt/resource_data.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tarq {
namespace {

std::optional<QJsonObject> ReadTable(const QString& path, QString& error) {
    // When ReadResource gives no bytes a null document stands in, so bad JSON, a top-level array
    // and an absent resource all end in the same error branch.
    const std::optional<QByteArray> bytes = ReadResource(path);
    const QJsonDocument json = bytes ? QJsonDocument::fromJson(*bytes) : QJsonDocument();
    if (!json.isObject()) {
        error = "the frame's table " + path + " is missing or not a JSON object";
        return std::nullopt;
    }
    return json.object();
}

std::vector<MenuPopup> MenuFrom(const QJsonObject& table) {
    std::vector<MenuPopup> menu;
    for (const QJsonValue popupValue : table["menus"].toArray()) {
        const QJsonObject popup = popupValue.toObject();
        MenuPopup read{popup["text"].toString(), {}};
        for (const QJsonValue itemValue : popup["items"].toArray()) {
            const QJsonObject item = itemValue.toObject();
            // An item without an id gets 0 from toInt(), the value that marks a separator.
            read.items.push_back(
                {item["id"].toInt(), item["text"].toString(), item["checkable"].toBool()});
        }
        menu.push_back(std::move(read));
    }
    return menu;
}

std::vector<Accelerator> AcceleratorsFrom(const QJsonObject& table) {
    std::vector<Accelerator> accelerators;
    for (const QJsonValue keyValue : table["keys"].toArray()) {
        const QJsonObject key = keyValue.toObject();
        // PortableText reads key names the same way whatever the user's language.
        accelerators.push_back(
            {QKeySequence::fromString(key["key"].toString(), QKeySequence::PortableText),
             key["id"].toInt()});
    }
    return accelerators;
}

ToolbarTable ToolbarFrom(const QJsonObject& table) {
    ToolbarTable toolbar{QSize(table["buttonWidth"].toInt(), table["buttonHeight"].toInt()), {}};
    for (const QJsonValue buttonValue : table["buttons"].toArray()) {
        const QJsonObject button = buttonValue.toObject();
        toolbar.buttons.push_back({button["id"].toInt(), button["icon"].toString()});
    }
    return toolbar;
}

std::map<int, QString> StringsFrom(const QJsonObject& table) {
    std::map<int, QString> strings;
    // The JSON keys are numbers written as text: "57345" is filed under 57345, and a key that is
    // no number under 0.
    for (auto entry = table.begin(); entry != table.end(); ++entry)
        strings[entry.key().toInt()] = entry.value().toString();
    return strings;
}

} // namespace

QString FrameTables::String(int id) const {
    const auto found = strings.find(id);
    return found != strings.end() ? found->second : QString();
}

CommandPrompt FrameTables::Prompt(int command) const {
    const QString prompt = String(command);
    // The first line break splits the prompt; later ones stay in the tooltip.
    const qsizetype lineBreak = prompt.indexOf('\n');
    if (lineBreak < 0)
        return {prompt, {}};
    return {prompt.left(lineBreak), prompt.mid(lineBreak + 1)};
}

std::optional<FrameTables> ReadFrameTables(QString& error) {
    // All four are read before the check, so after several failures the error names the last table
    // that failed.
    const std::optional<QJsonObject> menu = ReadTable("frame/menu.json", error);
    const std::optional<QJsonObject> keys = ReadTable("frame/accelerators.json", error);
    const std::optional<QJsonObject> toolbar = ReadTable("frame/toolbar.json", error);
    const std::optional<QJsonObject> strings = ReadTable("frame/strings.json", error);
    if (!menu || !keys || !toolbar || !strings)
        return std::nullopt;
    return FrameTables{MenuFrom(*menu), AcceleratorsFrom(*keys), ToolbarFrom(*toolbar),
                       StringsFrom(*strings)};
}

} // namespace tarq
