// The least a Qt Widgets program does to show a window like the
// calculator's: one fixed 505 x 383 window with the same flags and one
// label, built with the same flags. startup_harness compares the
// calculator's start-up with this one's.
#include "FirstPaint.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    const double entered = monotonicMilliseconds();
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window.setFixedSize(505, 383);
    window.setWindowTitle(QStringLiteral("Calcolo del codice fiscale"));
    QLabel label(QStringLiteral("Calcolo del codice fiscale"), &window);
    label.move(8, 8);
    FirstPaint watcher(entered, &window, 0);
    application.installEventFilter(&watcher);
    window.show();
    return QApplication::exec();
}
