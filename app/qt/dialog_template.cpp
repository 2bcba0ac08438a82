/*
 * Turns a dialog's JSON resource into a DialogTemplate, all or nothing: one control that ControlOf
 * refuses discards the whole template. LoadDialogTemplate fetches the bytes and
 * ParseDialogTemplate checks the frame, then converts the controls one by one. Absent texts,
 * images and lists simply become empty, because Qt's JSON getters return defaults. Measurements
 * stay in dialog units here.
 */
#include "app/qt/dialog_template.h"

#include "app/qt/resource_data.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>
#include <utility>

namespace tarq {
namespace {

// Keep the array size equal to the number of entries: a spare slot would hold a null name, which a
// control without a kind would match.
constexpr std::array<std::pair<const char*, ControlKind>, 7> kKinds{{
    {"label", ControlKind::kLabel},
    {"button", ControlKind::kButton},
    {"edit", ControlKind::kEdit},
    {"list", ControlKind::kList},
    {"combo", ControlKind::kDropDownList},
    {"updown", ControlKind::kUpDown},
    {"picture", ControlKind::kPicture},
}};

// Two names give kRightAligned, whose meaning depends on the kind of control that carries it.
constexpr std::array<std::pair<const char*, ControlStyle>, 13> kStyles{{
    {"centre", kCentred},
    {"right", kRightAligned},
    {"default", kDefaultButton},
    {"digits", kDigitsOnly},
    {"uppercase", kUpperCase},
    {"autoscroll", kAutoScroll},
    {"hidden", kHidden},
    {"buddy", kBuddy},
    {"alignright", kRightAligned},
    {"setbuddyint", kSetsBuddyInt},
    {"arrowkeys", kArrowKeys},
    {"single", kSingleSelection},
    {"notify", kNotify},
}};

std::optional<ControlKind> KindNamed(const QString& name) {
    for (const auto& [kindName, kind] : kKinds) {
        if (name == QLatin1String(kindName))
            return kind;
    }
    return std::nullopt;
}

std::optional<ControlStyle> StyleNamed(const QString& name) {
    for (const auto& [styleName, style] : kStyles) {
        if (name == QLatin1String(styleName))
            return style;
    }
    return std::nullopt;
}

// Expects x, y, width and height in that order. A missing or non-array value reads as an empty
// array and is refused by the count.
std::optional<QRect> RectOf(const QJsonValue& value) {
    const QJsonArray numbers = value.toArray();
    if (numbers.size() != 4)
        return std::nullopt;
    return QRect(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt());
}

std::optional<DialogControl> ControlOf(const QJsonObject& object) {
    DialogControl control;
    const std::optional<ControlKind> kind = KindNamed(object.value("kind").toString());
    const std::optional<QRect> rect = RectOf(object.value("rect"));
    if (!kind || !rect)
        return std::nullopt;
    control.kind = *kind;
    control.rect = *rect;
    // A control without an id gets kNoControlNumber, which keeps it out of the map of numbered
    // controls.
    control.number = object.value("id").toInt(kNoControlNumber);
    control.text = object.value("text").toString();
    control.image = object.value("image").toString();
    for (const QJsonValue& style : object.value("style").toArray()) {
        const std::optional<ControlStyle> flag = StyleNamed(style.toString());
        if (!flag)
            return std::nullopt;
        // Flags add up as bits: "digits" with "uppercase" gives 8 | 16 = 24.
        control.style |= *flag;
    }
    for (const QJsonValue& item : object.value("items").toArray())
        control.items.append(item.toString());
    return control;
}

} // namespace

std::optional<DialogTemplate> ParseDialogTemplate(const QByteArray& json) {
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // Malformed JSON yields a null document, so this one test refuses both a syntax error and a
    // top level that is not an object.
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    const QJsonArray size = root.value("size").toArray();
    const QJsonObject font = root.value("font").toObject();
    if (size.size() != 2 || !font.contains("face") || !font.contains("points"))
        return std::nullopt;

    DialogTemplate dialog;
    dialog.caption = root.value("caption").toString();
    dialog.size = QSize(size[0].toInt(), size[1].toInt());
    dialog.fontFace = font.value("face").toString();
    dialog.pointSize = font.value("points").toInt();
    // The order of the array is kept, since the builder relies on it for tab order, for an
    // up-down's buddy and for the control a label's mnemonic leads to.
    for (const QJsonValue& value : root.value("controls").toArray()) {
        std::optional<DialogControl> control = ControlOf(value.toObject());
        if (!control)
            return std::nullopt;
        dialog.controls.push_back(std::move(*control));
    }
    return dialog;
}

std::optional<DialogTemplate> LoadDialogTemplate(int resource) {
    const std::optional<QByteArray> json =
        ReadResource(QStringLiteral("dialogs/%1.json").arg(resource));
    if (!json)
        return std::nullopt;
    return ParseDialogTemplate(*json);
}

} // namespace tarq
