#pragma once

// What a dialog's edit lets the user type: digits only, and typed letters made capitals.

class QLineEdit;

namespace tarq {

void SetEditCharacters(QLineEdit& edit, bool digitsOnly, bool upperCase);

// Switches an edit between digits only and any character, keeping its upper-case setting.
void SetDigitsOnly(QLineEdit& edit, bool digitsOnly);

} // namespace tarq
