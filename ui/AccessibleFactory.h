#pragma once

#include <QAccessible>

// Gives every Widget the accessible interface Accessible, from the first call on.
template <typename Widget, typename Accessible>
void installAccessible()
{
    static const bool installed
        = (QAccessible::installFactory([](const QString &, QObject *object) -> QAccessibleInterface * {
              auto *widget = qobject_cast<Widget *>(object);
              return widget ? new Accessible(widget) : nullptr;
          }),
            true);
    Q_UNUSED(installed);
}
