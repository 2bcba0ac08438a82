/*
 * Each page has its own dialog template: page 0 opens number 149 and page 1 number 150.
 */
#include "app/qt/introduction_dialog.h"

#include "app/qt/help_viewer.h"

namespace tarq {
namespace {

constexpr int kFirstPageDialog = 149;

} // namespace

IntroductionDialog::IntroductionDialog(int page, QWidget* parent)
    : TemplateDialog(kFirstPageDialog + page, parent) {
    InstallHelpKey(*this, "introduction");
}

} // namespace tarq
