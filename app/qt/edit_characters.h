#pragma once

// What a dialog's edit lets the user type: digits only, and typed letters made capitals. As in
// a dialog's number edit, only typing is held back: a text set by the program (a negative
// quantity from the arrows) or pasted stays as it is, and digits can be typed into it.

class QLineEdit;

namespace tarq {

void SetEditCharacters(QLineEdit& edit, bool digitsOnly, bool upperCase);

// Switches an edit between typed digits only and any character.
void SetDigitsOnly(QLineEdit& edit, bool digitsOnly);

} // namespace tarq
