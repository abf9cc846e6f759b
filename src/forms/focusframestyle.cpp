/*
 * Draws the Fusion style with a visible focus marker: a proxy style replaces Fusion's focus
 * rectangle with a rounded frame in the palette's highlight colour and draws the same frame again
 * over push buttons that have focus.
 */
#include "forms/focusframestyle.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

void drawFocusFrame(const QRect &rect, const QPalette &palette, QPainter *painter)
{
    // save and restore keep the pen, brush and antialiasing from leaking into whatever the style
    // draws next.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(palette.color(QPalette::Highlight), 2);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // Half of the 2-pixel pen lies outside the path, so shrinking the rectangle by 1 on each side
    // keeps the whole frame inside the option's rectangle.
    painter->drawRoundedRect(QRectF(rect).adjusted(1, 1, -1, -1), 2, 2);
    painter->restore();
}

} // namespace

FocusFrameStyle::FocusFrameStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void FocusFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const
{
    // Fusion's own focus rectangle is not drawn at all for this element.
    if (element == PE_FrameFocusRect) {
        drawFocusFrame(option->rect, option->palette, painter);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FocusFrameStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const
{
    // The base button is drawn first so the frame lies on top of it.
    QProxyStyle::drawControl(element, option, painter, widget);
    // Fusion marks a focused button only faintly.
    if (element == CE_PushButton && (option->state & State_HasFocus))
        drawFocusFrame(option->rect, option->palette, painter);
}
