#include "CaptionOnFrameStyle.h"

#include <QPainter>
#include <QStyleOptionGroupBox>

namespace {

constexpr int TitleIndent = 6;

} // namespace

QRect CaptionOnFrameStyle::subControlRect(
    ComplexControl control, const QStyleOptionComplex *option, SubControl part, const QWidget *widget) const
{
    QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (control != CC_GroupBox || box == nullptr || box->text.isEmpty())
        return rect;
    // The title a little in from the corner, the frame's top at its middle.
    if (part == SC_GroupBoxLabel && rect.left() == option->rect.left())
        rect.translate(TitleIndent, 0);
    if (part == SC_GroupBoxFrame)
        rect.setTop(QProxyStyle::subControlRect(control, option, SC_GroupBoxLabel, widget).center().y());
    return rect;
}

void CaptionOnFrameStyle::drawComplexControl(
    ComplexControl control, const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (control != CC_GroupBox || box == nullptr || box->text.isEmpty()) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The frame drawn here from the palette, not by the style, which may
    // move it below the title (Fusion does); broken where the title goes.
    if (box->subControls & SC_GroupBoxFrame) {
        const QRect label = subControlRect(control, option, SC_GroupBoxLabel, widget);
        const int gap = box->fontMetrics.horizontalAdvance(QLatin1Char(' ')) / 2 + 1;
        const QRect frame = subControlRect(control, option, SC_GroupBoxFrame, widget);
        painter->save();
        painter->setClipRegion(QRegion(option->rect).subtracted(label.adjusted(-gap, 0, gap, 0)));
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(box->palette.color(QPalette::Window).darker(130));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        painter->restore();
    }
    QStyleOptionGroupBox title = *box;
    title.subControls = box->subControls & ~SC_GroupBoxFrame;
    QProxyStyle::drawComplexControl(control, &title, painter, widget);
}
