// The lock-key states learnt from the keys pressed in the program's windows.

#include "app/qt/lock_key_watcher.h"
#include "tests/platform/widgets/qt_widgets_fixture.h"

#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace tarq {
namespace {

// The defaults give a key that types no text, as the lock keys do; letter and digit cases must
// pass the text, since the expected states turn on its case and on where the digit came from.
struct Press {
    int key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text = {};
};

// The presses are sent in order to a new watcher, and the three flags are the states expected
// after the last one. Two Scroll Lock presses, for example, end at off again.
struct LockCase {
    const char* name;
    std::vector<Press> presses;
    bool caps;
    bool num;
    bool scroll;
};

using LockKeyWatcherTest = QtWidgetsTest;

TEST_F(LockKeyWatcherTest, StatesFollowTheKeysPressed) {
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    const std::vector<LockCase> cases = {
        {"nothing pressed yet: all off", {}, false, false, false},
        {"each lock key toggles",
         {{Qt::Key_CapsLock}, {Qt::Key_NumLock}, {Qt::Key_ScrollLock}, {Qt::Key_ScrollLock}},
         true,
         true,
         false},
        {"an upper-case letter without Shift: caps on", {{Qt::Key_A, {}, "A"}}, true, false, false},
        {"a lower-case letter with Shift: caps on",
         {{Qt::Key_A, Qt::ShiftModifier, "a"}},
         true,
         false,
         false},
        {"a letter as typed corrects a toggle",
         {{Qt::Key_CapsLock}, {Qt::Key_B, {}, "b"}},
         false,
         false,
         false},
        {"a keypad digit: num on", {{Qt::Key_7, keypad, "7"}}, false, true, false},
        {"a keypad cursor key: num off",
         {{Qt::Key_NumLock}, {Qt::Key_Home, keypad}},
         false,
         false,
         false},
        {"digits above the letters say nothing", {{Qt::Key_7, {}, "7"}}, false, false, false},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        // The window has to be shown first: a widget has no windowHandle() until its native window
        // exists.
        window.show();
        // A new watcher for each case starts with all three states off, so nothing carries over
        // from the case before.
        LockKeyWatcher watcher;
        for (const Press& press : c.presses) {
            QKeyEvent event(QEvent::KeyPress, press.key, press.modifiers, press.text);
            // Sent to the QWindow rather than the widget, because that is the level at which a
            // press counts.
            QCoreApplication::sendEvent(window.windowHandle(), &event);
        }
        EXPECT_EQ(watcher.IsOn(LockKey::kCaps), c.caps);
        EXPECT_EQ(watcher.IsOn(LockKey::kNum), c.num);
        EXPECT_EQ(watcher.IsOn(LockKey::kScroll), c.scroll);
    }
}

// A press passed on from the window to its widgets counts once.
TEST_F(LockKeyWatcherTest, APressDeliveredToAWidgetDoesNotCountAgain) {
    QWidget window;
    window.show();
    LockKeyWatcher watcher;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_ScrollLock, Qt::NoModifier);
    QCoreApplication::sendEvent(window.windowHandle(), &press);
    QKeyEvent passedOn(QEvent::KeyPress, Qt::Key_ScrollLock, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &passedOn);
    // One counted press leaves Scroll Lock on; had the widget's delivery toggled it too, it would
    // be off again.
    EXPECT_TRUE(watcher.IsOn(LockKey::kScroll));
}

} // namespace
} // namespace tarq
