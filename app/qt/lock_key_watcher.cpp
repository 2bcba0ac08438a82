/*
 * Keeps a best guess of the three lock states by listening to key presses across the application.
 * The event filter turns a press into a toggle or into outright evidence, Set stores the state and
 * emits lockKeysChanged, and IsOn reads it back.
 */
#include "app/qt/lock_key_watcher.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace tarq {
namespace {

bool IsKeypadCursorKey(int key) {
    switch (key) {
    case Qt::Key_Insert:
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Clear:
        return true;
    default:
        return false;
    }
}

} // namespace

LockKeyWatcher::LockKeyWatcher(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

LockKeyWatcher::~LockKeyWatcher() {
    // The application object may already be gone when the watcher dies, and there is then nothing
    // to unregister from.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool LockKeyWatcher::IsOn(LockKey key) const {
    switch (key) {
    case LockKey::kCaps:
        return caps_;
    case LockKey::kNum:
        return num_;
    case LockKey::kScroll:
        return scroll_;
    }
    return false;
}

void LockKeyWatcher::Set(LockKey key, bool on) {
    bool& state = key == LockKey::kCaps ? caps_ : key == LockKey::kNum ? num_ : scroll_;
    // Every letter typed may lead here, so listeners hear only of real changes.
    if (state == on)
        return;
    state = on;
    emit lockKeysChanged();
}

bool LockKeyWatcher::eventFilter(QObject* watched, QEvent* event) {
    // A key press reaches its window first and then each widget it is passed on to; only the
    // window's delivery is counted, so a press toggles once.
    if (event->type() != QEvent::KeyPress || !watched->isWindowType())
        return false;
    const auto* press = static_cast<const QKeyEvent*>(event);
    if (press->isAutoRepeat())
        return false;
    const bool shift = press->modifiers().testFlag(Qt::ShiftModifier);
    const int key = press->key();
    if (key == Qt::Key_CapsLock)
        Set(LockKey::kCaps, !caps_);
    else if (key == Qt::Key_NumLock)
        Set(LockKey::kNum, !num_);
    else if (key == Qt::Key_ScrollLock)
        Set(LockKey::kScroll, !scroll_);
    else if (press->modifiers().testFlag(Qt::KeypadModifier) && !shift) {
        // Presses with Shift are kept out, since Shift can swap the keypad's digits and cursor
        // keys.
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            Set(LockKey::kNum, true);
        else if (IsKeypadCursorKey(key))
            Set(LockKey::kNum, false);
    } else if (press->text().size() == 1 && press->text()[0].isLetter()) {
        const QChar letter = press->text()[0];
        // Letters without case are skipped. "A" with Shift gives true != true, so off; "a" with
        // Shift gives false != true, so on.
        if (letter.isUpper() != letter.isLower())
            Set(LockKey::kCaps, letter.isUpper() != shift);
    }
    // The press is only observed; returning false lets it go on to its widget.
    return false;
}

} // namespace tarq
