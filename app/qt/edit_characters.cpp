#include "app/qt/edit_characters.h"

#include <QLineEdit>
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
        // The ASCII digits alone: the program's texts are in a single-byte code page.
        for (QChar ch : input) {
            if (ch < u'0' || ch > u'9')
                return Invalid;
        }
        return Acceptable;
    }

    bool upperCase() const { return upperCase_; }

private:
    const bool digitsOnly_;
    const bool upperCase_;
};

} // namespace

void SetEditCharacters(QLineEdit& edit, bool digitsOnly, bool upperCase) {
    const QValidator* current = edit.validator();
    edit.setValidator(new EditCharacters(&edit, digitsOnly, upperCase));
    delete current;
}

void SetDigitsOnly(QLineEdit& edit, bool digitsOnly) {
    const auto* current = dynamic_cast<const EditCharacters*>(edit.validator());
    const bool upperCase = current && current->upperCase();
    SetEditCharacters(edit, digitsOnly, upperCase);
}

} // namespace tarq
