/*
 * Runs each question as a modal Qt dialog without a parent window and turns the result into the
 * core's types, converting texts at the edge. Nothing is kept between calls.
 */
#include "platform/qt/widgets/qt_ui_services.h"

#include "platform/qt/qt_windows1252.h"

#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace tarq {

MessageAnswer QtUiServices::ShowMessage(const std::string& text, MessageButtons buttons,
                                        MessageIcon icon) {
    const bool yesNo = buttons == MessageButtons::kYesNo;
    QMessageBox box(icon == MessageIcon::kWarning ? QMessageBox::Warning : QMessageBox::NoIcon,
                    QString::fromUtf8(kMessageCaption), QString(),
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    // The messages break lines with CR LF; a lone LF is Qt's line break.
    box.setText(Windows1252ToQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    if (!yesNo) {
        box.exec();
        return MessageAnswer::kOk;
    }
    // Enter answers Yes, while Escape or closing the box counts as the No button.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes ? MessageAnswer::kYes : MessageAnswer::kNo;
}

std::optional<FontChoice> QtUiServices::ChooseFont() {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok);
    // A cancelled dialog still returns a font, so only the flag tells it from a choice.
    if (!ok)
        return std::nullopt;
    // Qt's weights use the same 100 to 900 scale as the core's.
    return FontChoice{QStringToWindows1252(font.family()), font.weight(), font.italic()};
}

std::optional<std::int32_t> QtUiServices::AskQuantity(const std::string& message,
                                                      std::int32_t quantity) {
    bool ok = false;
    // A starting quantity outside the range is brought to its nearest end: 12 starts as 9. On
    // cancel the call returns the starting value, which is why the flag decides.
    const int chosen = QInputDialog::getInt(nullptr, QString::fromUtf8(kMessageCaption),
                                            Windows1252ToQString(message), quantity, -8, 9, 1, &ok);
    if (!ok)
        return std::nullopt;
    return chosen;
}

} // namespace tarq
