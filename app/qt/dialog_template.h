#pragma once

// A dialog's template as data: caption, size and controls in dialog units, and the font the
// units are measured in. Read from the compiled-in resource "dialogs/<number>.json".

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tarq {

enum class ControlKind { kLabel, kButton, kEdit, kList, kDropDownList, kUpDown, kPicture };

// Style flags of a control, combined as bits.
enum ControlStyle : unsigned {
    kCentred = 1u << 0,      // text centred (labels, edits)
    kRightAligned = 1u << 1, // text right-aligned (labels); an up-down on its buddy's right
    kDefaultButton = 1u << 2,
    kDigitsOnly = 1u << 3,   // an edit that takes typed digits only
    kUpperCase = 1u << 4,    // an edit that turns typed letters into capitals
    kAutoScroll = 1u << 5,   // an edit that scrolls its text (every Qt line edit does)
    kHidden = 1u << 6,       // not shown until the dialog shows it
    kBuddy = 1u << 7,        // an up-down attached to the control before it
    kSetsBuddyInt = 1u << 8, // an up-down that writes its position into its buddy
    kArrowKeys = 1u << 9,    // an up-down that steps on the Up and Down keys
    kSingleSelection = 1u << 10,
    kNotify = 1u << 11, // a list that reports double-clicks (every Qt list does)
};

inline constexpr int kNoControlNumber = -1;

struct DialogControl {
    ControlKind kind = ControlKind::kLabel;
    int number = kNoControlNumber;
    QString text;
    QRect rect; // dialog units
    unsigned style = 0;
    QString image;     // a picture's resource path
    QStringList items; // a drop-down list's entries

    bool Has(ControlStyle flag) const { return (style & flag) != 0; }
};

struct DialogTemplate {
    QString caption;
    QSize size; // dialog units
    QString fontFace;
    int pointSize = 8;
    std::vector<DialogControl> controls;
};

// The template in `json`, or none when it is not a well-formed template (an unknown kind or
// style flag included, so a typing slip in a resource fails instead of dropping a control).
std::optional<DialogTemplate> ParseDialogTemplate(const QByteArray& json);

// The template of dialog `resource`, or none when the program has no such dialog.
std::optional<DialogTemplate> LoadDialogTemplate(int resource);

} // namespace tarq
