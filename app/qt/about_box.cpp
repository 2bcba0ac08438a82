#include "app/qt/about_box.h"

namespace tarq {

void ShowAboutBox(QWidget*, const std::string&) {}

} // namespace tarq
