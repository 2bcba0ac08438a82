/*
 * Fits label and button texts to the room a dialog template gave them. RememberDesignedRect stores
 * a control's geometry as a property on the widget, and it must run before SetLabelText, which
 * measures against that rectangle and not the label's present one. Buttons keep their geometry and
 * are measured as they stand.
 */
#include "app/qt/dialog_control_text.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <algorithm>

namespace tarq {
namespace {

// The rectangle the template gave a control, kept for the texts set after it is built.
constexpr const char* kDesignedRect = "designedRect";

// The words of `text` set into lines no wider than `width`, greedily.
QString WrappedAtBlanks(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        // The first word of a line is taken whatever its width, so a word too wide by itself gets
        // its own line and is not cut.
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
    // An odd surplus puts the extra pixel on the right: growing by 5 moves the left edge by 2 and
    // the right edge by 3.
    if (alignment & Qt::AlignHCenter)
        rect.adjust(-grow / 2, 0, grow - grow / 2, 0);
    else if (alignment & Qt::AlignRight)
        rect.setLeft(rect.left() - grow);
    else
        rect.setRight(rect.right() + grow);
    // The bounds borrow the rectangle's own top and height, so only the sides can be trimmed.
    return rect.intersected(QRect(bounds.left(), rect.top(), bounds.width(), rect.height()));
}

} // namespace

QString DisplayText(const QString& text) {
    QString display = text;
    return display.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString WithoutMnemonic(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the "&" and takes the next character unexamined, so "A&&B" gives "A&B". A lone "&"
        // at the very end stays.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        plain.append(text[i]);
    }
    return plain;
}

void RememberDesignedRect(QWidget& control) {
    control.setProperty(kDesignedRect, control.geometry());
}

void SetLabelText(QLabel& label, const QString& text) {
    const QRect designed = label.property(kDesignedRect).toRect();
    const QFontMetrics metrics(label.font());
    const QStringList lines = DisplayText(text).split(u'\n');
    label.setText(lines.join(u'\n'));
    // Whole lines that fit: 30 pixels at 13 a line give 2, so a one-line text wraps and a two-line
    // text does not.
    const int room = designed.height() / std::max(1, metrics.height());
    label.setWordWrap(lines.size() < room);
    if (label.wordWrap()) {
        // An earlier text may have widened the label, so the designed rectangle is put back.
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

} // namespace tarq
