#include "app/qt/dialog_template_builder.h"

#include "app/qt/resource_data.h"
#include "app/qt/up_down_control.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>
#include <QValidator>

namespace tarq {
namespace {

// What an edit lets the user type: digits only, and typed letters made capitals.
class EditCharacters : public QValidator {
public:
    EditCharacters(QObject* parent, bool digitsOnly, bool upperCase)
        : QValidator(parent), digitsOnly_(digitsOnly), upperCase_(upperCase) {}

    State validate(QString& input, int&) const override {
        if (upperCase_)
            input = input.toUpper();
        if (!digitsOnly_)
            return Acceptable;
        for (QChar ch : input) {
            if (!ch.isDigit())
                return Invalid;
        }
        return Acceptable;
    }

    bool upperCase() const { return upperCase_; }

private:
    bool digitsOnly_;
    bool upperCase_;
};

// Windows-style line breaks in the templates' texts are Qt's single line feed.
QString DisplayText(const QString& text) {
    QString display = text;
    return display.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A mnemonic's "&" taken out, "&&" left as one "&": for a label with no control to focus.
QString WithoutMnemonic(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        plain.append(text[i]);
    }
    return plain;
}

Qt::Alignment TextAlignment(const DialogControl& control) {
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

// The rectangle the template gave a control, kept for the texts set after it is built.
constexpr const char* kDesignedRect = "designedRect";

QLabel* MakeLabel(QWidget& dialog, const DialogControl& control) {
    auto* label = new QLabel(&dialog);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(TextAlignment(control) | Qt::AlignTop);
    return label;
}

QPushButton* MakeButton(QWidget& dialog, const DialogControl& control) {
    auto* button = new QPushButton(&dialog);
    button->setDefault(control.Has(kDefaultButton));
    return button;
}

// The words of `text` set into lines no wider than `width`, greedily.
QString WrappedAtBlanks(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(WithoutMnemonic(longer)) > width) {
            lines.append(line);
            line = word;
        } else {
            line = longer;
        }
    }
    lines.append(line);
    return lines.join(u'\n');
}

// `rect` widened to `width` about the label's alignment, kept within `bounds`.
QRect WidenedAbout(QRect rect, int width, Qt::Alignment alignment, const QRect& bounds) {
    const int grow = width - rect.width();
    if (grow <= 0)
        return rect;
    if (alignment & Qt::AlignHCenter)
        rect.adjust(-grow / 2, 0, grow - grow / 2, 0);
    else if (alignment & Qt::AlignRight)
        rect.setLeft(rect.left() - grow);
    else
        rect.setRight(rect.right() + grow);
    return rect.intersected(QRect(bounds.left(), rect.top(), bounds.width(), rect.height()));
}

QLineEdit* MakeEdit(QWidget& dialog, const DialogControl& control) {
    auto* edit = new QLineEdit(&dialog);
    edit->setAlignment(TextAlignment(control) | Qt::AlignVCenter);
    if (control.Has(kDigitsOnly) || control.Has(kUpperCase))
        edit->setValidator(
            new EditCharacters(edit, control.Has(kDigitsOnly), control.Has(kUpperCase)));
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
    QPixmap pixmap(size * ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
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
    if (!control.Has(kBuddy) || !edit)
        return;
    upDown.SetBuddy(edit, control.Has(kSetsBuddyInt));
    if (!control.Has(kRightAligned))
        return;
    QRect editRect = edit->geometry();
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
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(pointSize);
    return font;
}

DialogBaseUnits BaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int alphabet = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The average over both cases, rounded, as dialog base units are defined.
    return {(alphabet / 26 + 1) / 2, metrics.height()};
}

QRect DialogUnitsToPixels(const QRect& rect, DialogBaseUnits units) {
    const auto across = [&units](int value) { return (value * units.x + 2) / 4; };
    const auto down = [&units](int value) { return (value * units.y + 4) / 8; };
    return QRect(across(rect.x()), down(rect.y()), across(rect.width()), down(rect.height()));
}

QSize TemplatePixelSize(const DialogTemplate& dialog, int pointSize) {
    const DialogBaseUnits units = BaseUnitsOf(DialogFont(dialog.fontFace, pointSize));
    return DialogUnitsToPixels(QRect(QPoint(0, 0), dialog.size), units).size();
}

std::map<int, QWidget*> BuildDialogControls(QWidget& dialog, const DialogTemplate& layout,
                                            int pointSize) {
    const QFont font = DialogFont(layout.fontFace, pointSize);
    const DialogBaseUnits units = BaseUnitsOf(font);
    dialog.setWindowTitle(layout.caption);
    dialog.setFont(font);
    dialog.setFixedSize(TemplatePixelSize(layout, pointSize));

    std::map<int, QWidget*> numbered;
    std::vector<QWidget*> widgets;
    for (const DialogControl& control : layout.controls) {
        const QRect designed = DialogUnitsToPixels(control.rect, units);
        QWidget* widget = MakeControl(dialog, control, designed);
        widget->setGeometry(ControlPixels(control, *widget, units));
        widget->setHidden(control.Has(kHidden));
        widget->setProperty(kDesignedRect, widget->geometry());
        if (auto* label = qobject_cast<QLabel*>(widget))
            SetLabelText(*label, DisplayText(control.text));
        else if (auto* button = qobject_cast<QPushButton*>(widget))
            SetButtonText(*button, DisplayText(control.text));
        if (control.kind == ControlKind::kUpDown && !widgets.empty())
            AttachUpDown(*static_cast<UpDownControl*>(widget), control, widgets.back());
        widgets.push_back(widget);
        if (control.number != kNoControlNumber)
            numbered.emplace(control.number, widget);
    }
    ConnectMnemonics(layout, widgets);
    return numbered;
}

void SetLabelText(QLabel& label, const QString& text) {
    const QRect designed = label.property(kDesignedRect).toRect();
    const QFontMetrics metrics(label.font());
    const QStringList lines = DisplayText(text).split(u'\n');
    label.setText(lines.join(u'\n'));
    const int room = designed.height() / std::max(1, metrics.height());
    label.setWordWrap(lines.size() < room);
    if (label.wordWrap()) {
        label.setGeometry(designed);
        return;
    }
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const QRect bounds = label.parentWidget() ? label.parentWidget()->rect() : designed;
    label.setGeometry(WidenedAbout(designed, widest, label.alignment(), bounds));
}

void SetButtonText(QPushButton& button, const QString& text) {
    const QFontMetrics metrics(button.font());
    // The room a push button leaves around its text: about a character's width each side.
    const int width = button.width() - 2 * metrics.averageCharWidth();
    const bool tallEnough = button.height() >= 2 * metrics.height();
    if (!tallEnough || metrics.horizontalAdvance(WithoutMnemonic(text)) <= width) {
        button.setText(text);
        return;
    }
    button.setText(WrappedAtBlanks(text, metrics, width));
}

void SetDigitsOnly(QLineEdit& edit, bool digitsOnly) {
    const auto* current = dynamic_cast<const EditCharacters*>(edit.validator());
    const bool upperCase = current && current->upperCase();
    edit.setValidator(new EditCharacters(&edit, digitsOnly, upperCase));
    delete current;
}

} // namespace tarq
