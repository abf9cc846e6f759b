#pragma once

#include <QProxyStyle>

// The program's look (Fusion) with a focus frame that can be seen: the
// control that takes the keys is framed in the highlight colour, so that
// working with the keyboard alone one always knows where one is.
class FocusFrameStyle : public QProxyStyle {
public:
    FocusFrameStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
};
