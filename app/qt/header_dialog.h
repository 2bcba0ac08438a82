#pragma once

// The currency and print header dialog: the quote's currency, and the name, address and
// telephone printed at the top of every page. The state and zip labels follow the currency.

#include "app/qt/template_dialog.h"
#include "platform/dialog_questions.h"

namespace tarq {

class HeaderDialog : public TemplateDialog {
    Q_OBJECT
public:
    HeaderDialog(const HeaderForm& question, QWidget* parent);

    HeaderAnswer Ask();

protected:
    void OnInitDialog() override;

private:
    void ShowLabelsFor(bool canadian);
    HeaderForm Read() const;

    const HeaderForm& question_;
    bool canadian_ = false;
};

} // namespace tarq
