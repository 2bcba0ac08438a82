#pragma once

// The texts of a dialog's labels and buttons, fitted to the rectangles their template gave
// them: the system's face may set a line wider than the face the template was drawn for.

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace tarq {

// Windows-style line breaks (CR LF) as Qt's single line feed.
QString DisplayText(const QString& text);

// A mnemonic's "&" taken out, "&&" left as one "&".
QString WithoutMnemonic(const QString& text);

// Keeps `control`'s present geometry as the rectangle its texts are fitted to.
void RememberDesignedRect(QWidget& control);

// Sets a label's text within its rectangle. Words wrap when the rectangle has room for more
// lines than the text breaks into; otherwise the lines stay as written and the label widens
// about its alignment, within the dialog, rather than clip a line.
void SetLabelText(QLabel& label, const QString& text);

// Sets a button's text, broken at blanks into lines when the button is tall enough for more
// than one and the text is too wide for it.
void SetButtonText(QPushButton& button, const QString& text);

} // namespace tarq
