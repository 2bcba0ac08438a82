/*
 * Arrow clicks and, when enabled, the Up and Down keys all lead to Step, which updates the
 * attached edit if there is one and then emits stepped.
 */
#include "app/qt/up_down_control.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

namespace tarq {
namespace {

QToolButton* ArrowButton(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    // While an arrow is held down, clicked is emitted repeatedly, so the steps continue until it
    // is released.
    button->setAutoRepeat(true);
    // The control itself takes the focus, so the arrow keys work on it.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

UpDownControl::UpDownControl(QWidget* parent)
    : QWidget(parent), up_(ArrowButton(this, Qt::UpArrow)),
      down_(ArrowButton(this, Qt::DownArrow)) {
    setFocusPolicy(Qt::NoFocus);
    connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDownControl::SetRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

// The edit is held as a plain pointer and not owned, so it must outlive the control or be detached
// with null first.
void UpDownControl::SetBuddy(QLineEdit* edit, bool setsInteger) {
    buddy_ = edit;
    setsBuddyInteger_ = setsInteger;
}

void UpDownControl::SetArrowKeys(bool enabled) {
    arrowKeys_ = enabled;
    setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
}

void UpDownControl::Step(int delta) {
    if (buddy_ && setsBuddyInteger_) {
        // The step starts from the integer the user typed; from the last position otherwise.
        bool isNumber = false;
        const int shown = buddy_->text().trimmed().toInt(&isNumber);
        // With the range 0 to 100, a typed 250 stepped up gives 251 and is clamped to 100;
        // unreadable text with position_ at 7 gives 8. The minimum must not exceed the maximum, as
        // std::clamp requires.
        position_ = std::clamp((isNumber ? shown : position_) + delta, minimum_, maximum_);
        buddy_->setText(QString::number(position_));
    }
    // Sent after the edit has its new text, and also when there is no edit or the clamp left the
    // number as it was.
    emit stepped(delta);
}

void UpDownControl::keyPressEvent(QKeyEvent* event) {
    if (arrowKeys_ && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        Step(event->key() == Qt::Key_Up ? 1 : -1);
        return;
    }
    QWidget::keyPressEvent(event);
}

void UpDownControl::resizeEvent(QResizeEvent*) {
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    // The lower button takes the odd pixel: a height of 15 splits into 7 and 8.
    down_->setGeometry(0, half, width(), height() - half);
}

} // namespace tarq
