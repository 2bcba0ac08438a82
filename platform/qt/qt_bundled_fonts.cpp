#include "platform/qt/qt_bundled_fonts.h"

#include "platform/data_directory.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QString>

namespace tarq {

int RegisterBundledFonts() {
    // Application fonts belong to the application object; a new one needs them again.
    static const QCoreApplication* registeredFor = nullptr;
    static int accepted = 0;
    if (registeredFor == QCoreApplication::instance())
        return accepted;
    registeredFor = QCoreApplication::instance();
    accepted = 0;
    for (const std::filesystem::path& file : BundledFontFiles()) {
        if (QFontDatabase::addApplicationFont(QString::fromStdString(file.string())) >= 0)
            ++accepted;
    }
    return accepted;
}

} // namespace tarq
