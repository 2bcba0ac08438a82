#include "app/qt/edit_characters.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

namespace tarq {
namespace {

constexpr const char* kDigitsFilterName = "typedDigitsOnly";

// Turns every letter of the edit's text into a capital as it is typed.
class UpperCase : public QValidator {
public:
    explicit UpperCase(QObject* parent) : QValidator(parent) {}

    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

// Swallows typed characters other than the ASCII digits; editing keys and shortcuts, which
// carry no printable text, pass.
class TypedDigitsOnly : public QObject {
public:
    explicit TypedDigitsOnly(QObject* parent) : QObject(parent) {
        setObjectName(kDigitsFilterName);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        for (QChar ch : static_cast<QKeyEvent*>(event)->text()) {
            if (ch.isPrint() && (ch < u'0' || ch > u'9'))
                return true;
        }
        return false;
    }
};

} // namespace

void SetEditCharacters(QLineEdit& edit, bool digitsOnly, bool upperCase) {
    if (upperCase)
        edit.setValidator(new UpperCase(&edit));
    SetDigitsOnly(edit, digitsOnly);
}

void SetDigitsOnly(QLineEdit& edit, bool digitsOnly) {
    QObject* filter = edit.findChild<QObject*>(kDigitsFilterName, Qt::FindDirectChildrenOnly);
    if (digitsOnly && !filter) {
        edit.installEventFilter(new TypedDigitsOnly(&edit));
        return;
    }
    if (!digitsOnly && filter)
        delete filter; // a deleted filter is taken off the edit
}

} // namespace tarq
