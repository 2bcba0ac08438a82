#pragma once

// What the program knows of the Caps Lock, Num Lock and Scroll Lock states, for the status
// bar's indicators. Qt reports no lock state, so it is learnt from the keys the user presses
// in any of the program's windows: each press of a lock key toggles its state, a letter typed
// tells Caps Lock outright (upper case without Shift, or lower case with it, means on), and a
// keypad key tells Num Lock (a digit means on, a cursor key off). Scroll Lock is known only
// from its presses and taken as off at start; the others too until a key tells.

#include <QObject>

namespace tarq {

enum class LockKey { kCaps, kNum, kScroll };

class LockKeyWatcher : public QObject {
    Q_OBJECT
public:
    // Watches the key presses of the whole application.
    explicit LockKeyWatcher(QObject* parent = nullptr);
    ~LockKeyWatcher() override;

    bool IsOn(LockKey key) const;

signals:
    void lockKeysChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Set(LockKey key, bool on);

    bool caps_ = false;
    bool num_ = false;
    bool scroll_ = false;
};

} // namespace tarq
