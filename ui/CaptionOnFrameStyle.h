#pragma once

#include <QProxyStyle>

// Group boxes as the window was drawn for: the title on the frame's top
// line, the line broken behind it. Styles such as Fusion draw the line below
// the title instead, where it runs through the first row of the box.
class CaptionOnFrameStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
        const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
        const QWidget *widget) const override;
};
