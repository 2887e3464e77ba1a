#include "ScreenPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>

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

QMargins windowFrame(const QWidget *window, const QWidget *framed)
{
    for (const QWidget *candidate : {window, framed}) {
        if (candidate == nullptr || !candidate->isVisible())
            continue;
        const QRect outer = candidate->frameGeometry();
        const QRect inner = candidate->geometry();
        if (outer != inner)
            return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                outer.bottom() - inner.bottom()};
    }
    // Before the window manager has framed any window of ours: a title bar
    // and thin borders, as most draw them.
    return {4, TopAreaHeight + 8, 4, 4};
}

QRect fitOnScreen(QSize clientSize, QPoint centre, QMargins frame, const QRect &available)
{
    const QSize room = available.marginsRemoved(frame).size().expandedTo(QSize(1, 1));
    const QSize size = clientSize.boundedTo(room);
    const QSize outer = size.grownBy(frame);
    // The top-left corner wins where nothing would fit.
    const int left
        = std::max(available.left(), std::min(centre.x() - outer.width() / 2, available.right() + 1 - outer.width()));
    const int top
        = std::max(available.top(), std::min(centre.y() - outer.height() / 2, available.bottom() + 1 - outer.height()));
    return {QPoint(left + frame.left(), top + frame.top()), size};
}

void showOnScreen(QWidget *window, const QWidget *near)
{
    const QWidget *nearWindow = near != nullptr ? near->window() : nullptr;
    const QScreen *screen = nearWindow != nullptr ? nearWindow->screen() : window->screen();
    if (screen == nullptr) {
        window->show();
        return;
    }
    const QRect available = screen->availableGeometry();
    const QMargins frame = windowFrame(window, nearWindow);
    const QPoint centre
        = nearWindow != nullptr && nearWindow->isVisible() ? nearWindow->frameGeometry().center() : available.center();
    const QRect client = fitOnScreen(window->size(), centre, frame, available);
    window->resize(client.size());
    // A window's position is its frame's.
    window->move(client.topLeft() - QPoint(frame.left(), frame.top()));
    window->show();
}

bool scrollWhenTooBig(QWidget *window, const QRect &available)
{
    const QSize room = available.marginsRemoved(windowFrame(window, nullptr)).size();
    const QSize design = window->size();
    if (design.width() <= room.width() && design.height() <= room.height())
        return false;
    const QList<QWidget *> content = window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    QWidget *focus = window->focusWidget();
    auto *scroller = new QScrollArea(window);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    auto *page = new QWidget;
    page->setFixedSize(design);
    // In the window before the controls move in, so that they stay in its
    // order of Tab.
    scroller->setWidget(page);
    for (QWidget *child : content) {
        const bool hidden = child->isHidden();
        const QRect place = child->geometry();
        child->setParent(page);
        child->setGeometry(place);
        child->setHidden(hidden);
    }
    // Whatever takes the focus comes into sight whole (Qt's own scrolling on
    // Tab looks at a field's text cursor only, and may leave its edge cut).
    QObject::connect(qApp, &QApplication::focusChanged, scroller, [scroller, page](QWidget *, QWidget *now) {
        if (now == nullptr || !page->isAncestorOf(now))
            return;
        const QRect area(now->mapTo(page, QPoint(0, 0)), now->size());
        scroller->ensureVisible(area.center().x(), area.center().y(), area.width() / 2 + 4, area.height() / 2 + 4);
    });
    const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller);
    QSize size = design;
    if (size.height() > room.height())
        size = QSize(size.width() + bar, room.height());
    if (size.width() > room.width())
        size = QSize(room.width(), std::min(size.height() + bar, room.height()));
    window->setFixedSize(size);
    scroller->setGeometry(window->rect());
    scroller->show();
    if (focus != nullptr)
        focus->setFocus();
    return true;
}
