#pragma once

#include <QAccessible>
#include <QAccessibleWidget>

// A top-level QWidget is a "filler" to Qt's accessibility, which a screen
// reader does not take for a window; every Window is told as one, from the
// first call on.
template <typename Window>
void installWindowAccessible()
{
    static const bool installed
        = (QAccessible::installFactory([](const QString &, QObject *object) -> QAccessibleInterface * {
              auto *window = qobject_cast<Window *>(object);
              return window ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
          }),
            true);
    Q_UNUSED(installed);
}
