#include "platform/qt/qt_bundled_fonts.h"

#include "platform/data_directory.h"

#include <QFontDatabase>
#include <QString>

namespace tarq {

int RegisterBundledFonts() {
    static const int registered = [] {
        int accepted = 0;
        for (const std::filesystem::path& file : BundledFontFiles()) {
            if (QFontDatabase::addApplicationFont(QString::fromStdString(file.string())) >= 0)
                ++accepted;
        }
        return accepted;
    }();
    return registered;
}

} // namespace tarq
