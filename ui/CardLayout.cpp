#include "CardLayout.h"

#include "CardCells.h"

#include <QFontMetricsF>

#include <cmath>

namespace {

// Room between a text and its cell's edges, in picture pixels.
constexpr qreal SideMargin = 2;
constexpr qreal EndMargin = 1;
// A text shrinks to no less than this share of its size.
constexpr qreal SmallestShare = 0.6;

QRectF inside(const CardCell &cell)
{
    return QRectF(cell.left, cell.top, cell.right - cell.left + 1, cell.bottom - cell.top + 1)
        .adjusted(SideMargin, EndMargin, -SideMargin, -EndMargin);
}

QRectF row(int index)
{
    const QRectF rows = inside(CardRowsCell);
    const qreal height = rows.height() / 3;
    return QRectF(rows.left(), rows.top() + height * index, rows.width(), height);
}

qreal sizeOf(const QFont &font) { return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF(); }

void setSize(QFont &font, qreal size, bool pixels)
{
    if (pixels)
        font.setPixelSize(static_cast<int>(size));
    else
        font.setPointSizeF(size);
}

// The width the text takes, its ink included where a glyph reaches past its
// advance.
qreal widthOf(const QFontMetricsF &metrics, const QString &text)
{
    return std::max(metrics.horizontalAdvance(text), metrics.tightBoundingRect(text).right());
}

} // namespace

QRectF cardTextBox(CardField field)
{
    switch (field) {
    case CardField::Code:
        return inside(CardCodeCell);
    case CardField::Surname:
        return row(0);
    case CardField::GivenName:
        return row(1);
    case CardField::Municipality:
        return row(2);
    case CardField::Province:
        return inside(CardProvinceCell);
    case CardField::Sex:
        return inside(CardSexCell);
    case CardField::Date:
        return inside(CardDateCell);
    }
    return {};
}

FittedText fitCardText(const QString &text, const QFont &font, const QSizeF &box, const QPaintDevice *device)
{
    FittedText fitted{font, text, 0};
    const bool pixels = font.pixelSize() > 0;
    // Pixel sizes are whole; point sizes go down by half a point.
    const qreal step = pixels ? 1 : 0.5;
    const qreal smallest = std::ceil(sizeOf(font) * SmallestShare / step) * step;
    const auto metrics = [&] { return device ? QFontMetricsF(fitted.font, device) : QFontMetricsF(fitted.font); };
    for (qreal size = sizeOf(font); widthOf(metrics(), text) > box.width() && size - step >= smallest;) {
        size -= step;
        setSize(fitted.font, size, pixels);
    }
    const QFontMetricsF finalMetrics = metrics();
    if (widthOf(finalMetrics, text) > box.width())
        fitted.text = finalMetrics.elidedText(text, Qt::ElideRight, box.width());
    fitted.baseline = (box.height() + finalMetrics.capHeight()) / 2;
    return fitted;
}
