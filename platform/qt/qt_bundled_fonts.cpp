/*
 * Registers the bundled font files with Qt and remembers the outcome. Both public functions go
 * through RegisterOnce, whose static state holds the last result together with the application
 * object and file list it was made for. Either function may therefore be called first, and a
 * repeated call returns the stored result.
 */
#include "platform/qt/qt_bundled_fonts.h"

#include "platform/data_directory.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace tarq {
namespace {

struct Registration {
    int accepted = 0;
    // Empty when every bundled family is known to Qt.
    std::string fault;
};

Registration RegisterFiles(const std::vector<std::filesystem::path>& files) {
    Registration registration;
    if (files.empty()) {
        registration.fault = "no bundled font files were found in the data folder";
        return registration;
    }
    for (const std::filesystem::path& file : files) {
        const int id = QFontDatabase::addApplicationFont(QString::fromStdString(file.string()));
        // A refused file does not stop the loop, so the others still get registered. With three
        // files and one refused, accepted is 2 and fault is set; after several problems fault
        // names the last.
        if (id < 0) {
            registration.fault = "the font file " + file.string() + " could not be read";
            continue;
        }
        ++registration.accepted;
        for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
            if (!QFontDatabase::hasFamily(family))
                registration.fault = "the font family " + family.toStdString() + " of " +
                                     file.string() + " is not available";
        }
    }
    return registration;
}

const Registration& RegisterOnce() {
    // Application fonts belong to the application object; a new one needs them again, and so
    // does a data folder with other files.
    static const QCoreApplication* registeredFor = nullptr;
    static std::vector<std::filesystem::path> registeredFiles;
    static Registration registration;
    std::vector<std::filesystem::path> files = BundledFontFiles();
    if (registeredFor != QCoreApplication::instance() || files != registeredFiles) {
        registeredFor = QCoreApplication::instance();
        registration = RegisterFiles(files);
        // Moved only after RegisterFiles has read the list.
        registeredFiles = std::move(files);
    }
    return registration;
}

} // namespace

int RegisterBundledFonts() {
    return RegisterOnce().accepted;
}

// Overwrites reason in either case, leaving it empty on success.
bool BundledFontsReady(std::string& reason) {
    reason = RegisterOnce().fault;
    return reason.empty();
}

} // namespace tarq
