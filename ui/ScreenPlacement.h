#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QScreen;
class QWidget;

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

// The frame a window manager draws around a window (title bar, borders),
// taken from a window it framed already when the one given has none yet, or
// a usual one.
QMargins windowFrame(const QWidget *window, const QWidget *framed);

// The client area of a window that would be clientSize big, centred on
// centre, with frame around it: moved, and cut where it is bigger, so that
// the whole of it, frame included, lies in available.
QRect fitOnScreen(QSize clientSize, QPoint centre, QMargins frame, const QRect &available);

// Shows window, at its size or as much of it as the screen holds, centred on
// near's window (on near's screen) or on the screen.
void showOnScreen(QWidget *window, const QWidget *near);

// A window of fixed size that, with its frame, would not fit in available
// takes the size that does and scrolls its content; true when it does.
bool scrollWhenTooBig(QWidget *window, const QRect &available);
