#pragma once

#include <QImage>
#include <QRect>
#include <QString>

// Where a text of the card puts its ink: the card drawn with the text alone
// against the card drawn bare.
namespace cardink {

// The pixels where shown differs from bare, as one rectangle; empty when none.
inline QRect InkOf(const QImage &shown, const QImage &bare)
{
    QRect ink;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) != bare.pixel(x, y))
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// The first pixel of ink that is not on the white box the text belongs in,
// as onWhite(x, y) tells, worded for a failed test; empty when there is none.
template <typename OnWhite>
QString InkOffWhite(const QString &name, const QRect &ink, OnWhite onWhite)
{
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        for (int x = ink.left(); x <= ink.right(); ++x) {
            if (!onWhite(x, y))
                return QStringLiteral("%1: ink %2,%3 %4x%5 leaves its white box at %6,%7")
                    .arg(name)
                    .arg(ink.x())
                    .arg(ink.y())
                    .arg(ink.width())
                    .arg(ink.height())
                    .arg(x)
                    .arg(y);
        }
    }
    return {};
}

} // namespace cardink
