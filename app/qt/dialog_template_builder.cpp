/*
 * Lays out a DialogTemplate as child widgets of a dialog, converting dialog units to pixels with
 * the metrics of the dialog's font. BuildDialogControls drives the work: it sets the font, then
 * makes, places and fills the controls in template order, and links label mnemonics last. Its list
 * of widgets runs parallel to the template's controls, so one index serves both. The dialog is the
 * parent of the widgets and so owns them.
 */
#include "app/qt/dialog_template_builder.h"

#include "app/qt/dialog_control_text.h"
#include "app/qt/edit_characters.h"
#include "app/qt/resource_data.h"
#include "app/qt/up_down_control.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>

namespace tarq {
namespace {

Qt::Alignment TextAlignment(const DialogControl& control) {
    // Centring wins when a control carries both flags.
    if (control.Has(kCentred))
        return Qt::AlignHCenter;
    if (control.Has(kRightAligned))
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

bool TakesFocus(ControlKind kind) {
    return kind == ControlKind::kButton || kind == ControlKind::kEdit ||
           kind == ControlKind::kList || kind == ControlKind::kDropDownList;
}

QLabel* MakeLabel(QWidget& dialog, const DialogControl& control) {
    auto* label = new QLabel(&dialog);
    // Plain text keeps Qt from treating a label that looks like markup as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(TextAlignment(control) | Qt::AlignTop);
    return label;
}

QPushButton* MakeButton(QWidget& dialog, const DialogControl& control) {
    auto* button = new QPushButton(&dialog);
    button->setDefault(control.Has(kDefaultButton));
    return button;
}

QLineEdit* MakeEdit(QWidget& dialog, const DialogControl& control) {
    auto* edit = new QLineEdit(&dialog);
    edit->setAlignment(TextAlignment(control) | Qt::AlignVCenter);
    if (control.Has(kDigitsOnly) || control.Has(kUpperCase))
        SetEditCharacters(*edit, control.Has(kDigitsOnly), control.Has(kUpperCase));
    return edit;
}

QListWidget* MakeList(QWidget& dialog) {
    auto* list = new QListWidget(&dialog);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QComboBox* MakeDropDownList(QWidget& dialog, const DialogControl& control) {
    auto* list = new QComboBox(&dialog);
    list->addItems(control.items);
    return list;
}

// The picture drawn to fill `size` (device pixels included), or nothing when it is missing.
QLabel* MakePicture(QWidget& dialog, const DialogControl& control, QSize size) {
    auto* picture = new QLabel(&dialog);
    const std::optional<QByteArray> image = ReadResource(control.image);
    QSvgRenderer renderer(image.value_or(QByteArray()));
    if (!renderer.isValid())
        return picture;
    const qreal ratio = dialog.devicePixelRatioF();
    // The pixmap is sized in device pixels and told its ratio only after painting. At a ratio of
    // 2, a 100 by 50 picture is painted on 200 by 100 pixels and still shows as 100 by 50.
    QPixmap pixmap(size * ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // Where the image's proportions differ from the rectangle's, the remainder keeps the
    // transparent fill.
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    picture->setPixmap(pixmap);
    return picture;
}

// An up-down attached to the control before it, on its right edge: the edit gives up the room.
void AttachUpDown(UpDownControl& upDown, const DialogControl& control, QWidget* before) {
    auto* edit = qobject_cast<QLineEdit*>(before);
    // Without the buddy flag, or with no line edit just before it, the up-down stays where the
    // template put it.
    if (!control.Has(kBuddy) || !edit)
        return;
    upDown.SetBuddy(edit, control.Has(kSetsBuddyInt));
    if (!control.Has(kRightAligned))
        return;
    QRect editRect = edit->geometry();
    // The pair keeps the edit's original outline. An edit at x 10, 60 wide, with an up-down 16
    // wide, shrinks to 44 and ends at pixel 53; the up-down then covers 54 to 69.
    editRect.setWidth(editRect.width() - upDown.width());
    edit->setGeometry(editRect);
    upDown.move(editRect.right() + 1, editRect.top());
    upDown.resize(upDown.width(), editRect.height());
}

QWidget* MakeControl(QWidget& dialog, const DialogControl& control, const QRect& pixels) {
    switch (control.kind) {
    case ControlKind::kLabel:
        return MakeLabel(dialog, control);
    case ControlKind::kButton:
        return MakeButton(dialog, control);
    case ControlKind::kEdit:
        return MakeEdit(dialog, control);
    case ControlKind::kList:
        return MakeList(dialog);
    case ControlKind::kDropDownList:
        return MakeDropDownList(dialog, control);
    case ControlKind::kUpDown: {
        auto* upDown = new UpDownControl(&dialog);
        upDown->SetArrowKeys(control.Has(kArrowKeys));
        return upDown;
    }
    case ControlKind::kPicture:
        // A picture is rendered as it is made, so it needs its pixel size before its geometry is
        // set.
        return MakePicture(dialog, control, pixels.size());
    }
    return nullptr;
}

QRect ControlPixels(const DialogControl& control, QWidget& widget, DialogBaseUnits units) {
    QRect pixels = DialogUnitsToPixels(control.rect, units);
    // A drop-down list's height in the template is that of its open list; closed it is one
    // line high.
    if (control.kind == ControlKind::kDropDownList)
        pixels.setHeight(std::min(pixels.height(), widget.sizeHint().height()));
    return pixels;
}

// A label with a mnemonic moves the focus to the next control that takes it, as a dialog's
// static text does; with none to move to, its "&" would only show, so it is taken out.
void ConnectMnemonics(const DialogTemplate& layout, const std::vector<QWidget*>& widgets) {
    for (std::size_t i = 0; i < layout.controls.size(); ++i) {
        const DialogControl& control = layout.controls[i];
        if (control.kind != ControlKind::kLabel || !control.text.contains(u'&'))
            continue;
        auto* label = static_cast<QLabel*>(widgets[i]);
        QWidget* buddy = nullptr;
        // Stops at the first control that takes the focus, passing over labels, pictures and
        // up-downs in between.
        for (std::size_t next = i + 1; next < layout.controls.size() && !buddy; ++next) {
            if (TakesFocus(layout.controls[next].kind))
                buddy = widgets[next];
        }
        if (buddy)
            label->setBuddy(buddy);
        else
            SetLabelText(*label, WithoutMnemonic(label->text()));
    }
}

} // namespace

QFont DialogFont(const QString& face, int pointSize) {
    QFont font(face == QLatin1String("MS Sans Serif") ? QStringLiteral("Sans Serif") : face);
    // The hint steers Qt to another sans-serif face when the named one is not installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(pointSize);
    return font;
}

DialogBaseUnits BaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    // An alphabet 338 pixels wide gives 338 / 26 = 13, then (13 + 1) / 2 = 7, the average of 6.5
    // rounded up.
    const int alphabet = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The average over both cases, rounded, as dialog base units are defined.
    return {(alphabet / 26 + 1) / 2, metrics.height()};
}

QRect DialogUnitsToPixels(const QRect& rect, DialogBaseUnits units) {
    // Adding half the divisor rounds to the nearest pixel: 50 units at a base of 7 give (350 + 2)
    // / 4 = 88, and 14 units down at a base of 13 give (182 + 4) / 8 = 23.
    const auto across = [&units](int value) { return (value * units.x + 2) / 4; };
    const auto down = [&units](int value) { return (value * units.y + 4) / 8; };
    return QRect(across(rect.x()), down(rect.y()), across(rect.width()), down(rect.height()));
}

// Needs no widgets, so a size can be worked out for a point size before anything is built with it.
QSize TemplatePixelSize(const DialogTemplate& dialog, int pointSize) {
    const DialogBaseUnits units = BaseUnitsOf(DialogFont(dialog.fontFace, pointSize));
    return DialogUnitsToPixels(QRect(QPoint(0, 0), dialog.size), units).size();
}

std::map<int, QWidget*> BuildDialogControls(QWidget& dialog, const DialogTemplate& layout,
                                            int pointSize) {
    const QFont font = DialogFont(layout.fontFace, pointSize);
    const DialogBaseUnits units = BaseUnitsOf(font);
    dialog.setWindowTitle(layout.caption);
    // Must come before the controls are made: they inherit this font, and the text fitting and a
    // closed drop-down list's height are measured with it.
    dialog.setFont(font);
    dialog.setFixedSize(TemplatePixelSize(layout, pointSize));

    std::map<int, QWidget*> numbered;
    std::vector<QWidget*> widgets;
    for (const DialogControl& control : layout.controls) {
        const QRect designed = DialogUnitsToPixels(control.rect, units);
        QWidget* widget = MakeControl(dialog, control, designed);
        widget->setGeometry(ControlPixels(control, *widget, units));
        widget->setHidden(control.Has(kHidden));
        // Has to follow setGeometry and precede the texts, because SetLabelText fits to the
        // rectangle stored here.
        RememberDesignedRect(*widget);
        if (auto* label = qobject_cast<QLabel*>(widget))
            SetLabelText(*label, DisplayText(control.text));
        else if (auto* button = qobject_cast<QPushButton*>(widget))
            SetButtonText(*button, DisplayText(control.text));
        // The new widget is not in the list yet, so the last entry is the control before it. An
        // up-down that opens the template has none and is left alone.
        if (control.kind == ControlKind::kUpDown && !widgets.empty())
            AttachUpDown(*static_cast<UpDownControl*>(widget), control, widgets.back());
        widgets.push_back(widget);
        // If a number occurs twice, emplace keeps the first widget; controls without a number are
        // reachable only as the dialog's children.
        if (control.number != kNoControlNumber)
            numbered.emplace(control.number, widget);
    }
    // Waits for the whole list, since a label's target comes after it in the template.
    ConnectMnemonics(layout, widgets);
    return numbered;
}

} // namespace tarq
