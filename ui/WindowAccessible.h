#pragma once

#include <QAccessibleWidget>

// A top-level QWidget is a "filler" to Qt's accessibility, which a screen
// reader does not take for a window; installed for a window class, it is
// told as one.
class WindowAccessible : public QAccessibleWidget
{
public:
    explicit WindowAccessible(QWidget *window)
        : QAccessibleWidget(window, QAccessible::Window)
    {
    }
};
