/*
 * Goes through UTF-8 one way and code points the other.
 */
#include "platform/qt/qt_windows1252.h"

#include "platform/windows1252.h"

#include <QList>

namespace tarq {

QString Windows1252ToQString(std::string_view text) {
    const std::string utf8 = Windows1252ToUtf8(text);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string QStringToWindows1252(const QString& text) {
    std::string result;
    // UTF-16 would split a character beyond U+FFFF into two surrogates and so give two question
    // marks instead of one.
    for (const char32_t codePoint : text.toUcs4())
        result += static_cast<char>(UnicodeToWindows1252(codePoint).value_or('?'));
    return result;
}

} // namespace tarq
