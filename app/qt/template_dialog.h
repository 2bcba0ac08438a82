#pragma once

// A modal dialog laid out from its template: it ends with a number (1 OK, 2 Cancel, or the
// number of the button that ended it), its buttons report their numbers to OnCommand, and
// its controls are found by number.

#include "app/qt/dialog_template.h"

#include <QDialog>
#include <map>

namespace tarq {

inline constexpr int kDialogOk = 1;
inline constexpr int kDialogCancel = 2;

class TemplateDialog : public QDialog {
    Q_OBJECT
public:
    TemplateDialog(int resource, QWidget* parent);

    // Lays the template out, fills the dialog and shows it modally; returns the number it
    // ended with. A missing template is reported in a plain box and ends as Cancel.
    int ShowModal();

    int resource() const { return resource_; }
    // The control with `number`, or null.
    QWidget* Control(int number) const;
    template <typename Widget> Widget* ControlAs(int number) const {
        return qobject_cast<Widget*>(Control(number));
    }

    // Escape and closing the window end the dialog as Cancel.
    void reject() override { done(kDialogCancel); }

protected:
    // The point size to lay the template out at: its own.
    virtual int ChoosePointSize(const DialogTemplate& layout) const { return layout.pointSize; }
    // Fills the controls once they are placed, before the dialog shows.
    virtual void OnInitDialog() {}
    // A button was pressed: OK runs OnOk, Cancel ends the dialog; others do nothing here.
    virtual void OnCommand(int number);
    virtual void OnOk() { done(kDialogOk); }

    // Places the template's controls; false when the template is missing (reported).
    bool Build();

private:
    int resource_;
    std::map<int, QWidget*> controls_;
};

} // namespace tarq
