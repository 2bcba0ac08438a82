#pragma once

// Places a dialog template's controls as Qt widgets. Dialog units are measured from the
// dialog font's base units (a quarter of its average character width across, an eighth of
// its height down), so the same template laid out at another point size scales as a whole.

#include "app/qt/dialog_template.h"

#include <QFont>
#include <map>

class QWidget;

namespace tarq {

struct DialogBaseUnits {
    int x = 0; // average character width, pixels
    int y = 0; // character height, pixels
};

// The template's face at `pointSize`; "MS Sans Serif" is served by the system's sans face.
QFont DialogFont(const QString& face, int pointSize);
DialogBaseUnits BaseUnitsOf(const QFont& font);
QRect DialogUnitsToPixels(const QRect& rect, DialogBaseUnits units);

// The template's client area in pixels with its font at `pointSize`.
QSize TemplatePixelSize(const DialogTemplate& dialog, int pointSize);

// Gives `dialog` the template's caption, font at `pointSize` and fixed size, and places its
// controls in template order (which is also the tab order). Returns the numbered controls.
std::map<int, QWidget*> BuildDialogControls(QWidget& dialog, const DialogTemplate& layout,
                                            int pointSize);

} // namespace tarq
