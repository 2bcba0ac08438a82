/*
 * Replaces the drawing of a horizontal toolbar's panel with a stretched one-pixel column and hands
 * other drawing to the wrapped style.
 */
#include "app/qt/toolbar_panel_style.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <cmath>

namespace tarq {

// A QProxyStyle takes ownership of the style it wraps, so a new one is created by name instead of
// wrapping the application's own object.
ToolBarPanelStyle::ToolBarPanelStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void ToolBarPanelStyle::drawControl(ControlElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
    const auto* toolBar = qstyleoption_cast<const QStyleOptionToolBar*>(option);
    const qreal ratio = painter->device()->devicePixelRatio();
    // A column drawn at a fractional scale would not meet the device's pixels as the whole
    // panel does.
    if (element != CE_ToolBar || toolBar == nullptr || !(toolBar->state & State_Horizontal) ||
        option->rect.width() <= 1 || ratio != std::floor(ratio)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    QStyleOptionToolBar column(*toolBar);
    column.rect = QRect(0, 0, 1, option->rect.height());
    // At ratio 2, a toolbar 40 high gets a strip of 2 by 80 device pixels, which counts as 1 by 40
    // once the ratio is set.
    QImage strip(column.rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    strip.setDevicePixelRatio(ratio);
    strip.fill(Qt::transparent);
    {
        QPainter stripPainter(&strip);
        QProxyStyle::drawControl(element, &column, &stripPainter, widget);
    }
    painter->drawImage(option->rect, strip);
}

} // namespace tarq
