#pragma once

// The application's style for a toolbar, with its panel drawn cheaply. The panel of a
// horizontal toolbar is the same in every pixel column (a gradient from top to bottom, with
// translucent lines along its edges), but a translucent line across the whole window costs the
// raster engine far more than the rest of the window's first paint together. So the style
// draws one column of the panel and stretches it to the toolbar's width, pixel for pixel what
// the application's style draws. Everything else, a vertical toolbar's panel included, is the
// application's style's own.

#include <QProxyStyle>

namespace tarq {

class ToolBarPanelStyle : public QProxyStyle {
    Q_OBJECT
public:
    // A style of the application's own kind.
    ToolBarPanelStyle();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

} // namespace tarq
