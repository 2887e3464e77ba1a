#include "ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

ScreenArea screenArea(const QScreen *screen)
{
    return {screen->geometry(), screen->availableGeometry(), screen->devicePixelRatio()};
}

QList<ScreenArea> availableScreens()
{
    QList<ScreenArea> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screenArea(screen));
    return screens;
}

QPoint toScreenPixels(QPoint position, const ScreenArea &screen)
{
    const QPoint origin = screen.geometry.topLeft();
    return origin + (position - origin) * screen.devicePixelRatio;
}

QPoint fromScreenPixels(QPoint pixels, const QList<ScreenArea> &screens)
{
    if (screens.isEmpty())
        return pixels;
    // The screen whose pixels hold the point; elsewhere the first screen's
    // scale is as good as any.
    const ScreenArea *holder = &screens.first();
    for (const ScreenArea &screen : screens) {
        const QRect pixelArea(screen.geometry.topLeft(), screen.geometry.size() * screen.devicePixelRatio);
        if (pixelArea.contains(pixels)) {
            holder = &screen;
            break;
        }
    }
    const QPoint origin = holder->geometry.topLeft();
    return origin + (pixels - origin) / holder->devicePixelRatio;
}

std::optional<QPoint> placeOnScreens(QPoint stored, QSize windowSize, const QList<ScreenArea> &screens)
{
    const QPoint position = fromScreenPixels(stored, screens);
    const QRect topArea(position, QSize(windowSize.width(), TopAreaHeight));
    const int enough = std::min(GrabWidth, windowSize.width() / 4);
    for (const ScreenArea &screen : screens) {
        const QRect shown = screen.available & topArea;
        if (shown.width() >= enough && shown.height() >= TopAreaHeight)
            return position;
    }
    return std::nullopt;
}
