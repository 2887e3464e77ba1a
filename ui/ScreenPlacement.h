#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QScreen;

// A screen as Qt lays it out: with a scale factor its top-left corner stays
// where the screen's pixels put it, and everything on it is that factor
// smaller than in the screen's pixels.
struct ScreenArea
{
    QRect geometry;  // in Qt's scaled pixels
    QRect available; // the part windows may use (no panels), in the same units
    qreal devicePixelRatio = 1;
};

ScreenArea screenArea(const QScreen *screen);
QList<ScreenArea> availableScreens();

// A window's position in the screen's pixels, the unit of the position file,
// and back: the file means the same place at any scale.
QPoint toScreenPixels(QPoint position, const ScreenArea &screen);
QPoint fromScreenPixels(QPoint pixels, const QList<ScreenArea> &screens);

// Height of the window's top area, the part it is dragged by.
inline constexpr int TopAreaHeight = 24;
// How much of the top area's width is enough to grab it: this much, or a
// quarter of a narrower window's width.
inline constexpr int GrabWidth = 100;

// The window's position for one stored in screen pixels, or nothing when not
// enough of its top area to grab (its full height, GrabWidth wide) would be
// on one screen: there the window could hardly be seen or dragged back.
std::optional<QPoint> placeOnScreens(QPoint stored, QSize windowSize, const QList<ScreenArea> &screens);
