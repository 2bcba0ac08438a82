#pragma once

// A dialog's up-down control: two small arrow buttons. Each press reports a step of +1 (up)
// or -1 (down); attached to an edit that shows an integer, it also moves that integer within
// its range.

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace tarq {

class UpDownControl : public QWidget {
    Q_OBJECT
public:
    explicit UpDownControl(QWidget* parent);

    void SetRange(int minimum, int maximum);
    void SetPosition(int position) { position_ = position; }
    // `edit` shows the position and takes each step when `setsInteger`; null for none.
    void SetBuddy(QLineEdit* edit, bool setsInteger);
    // Lets the Up and Down keys step while the control has the focus.
    void SetArrowKeys(bool enabled);

    // Steps as a press of the up (`delta` > 0) or down arrow does.
    void Step(int delta);

signals:
    void stepped(int delta);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
    QLineEdit* buddy_ = nullptr;
    bool setsBuddyInteger_ = false;
    bool arrowKeys_ = false;
    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
};

} // namespace tarq
