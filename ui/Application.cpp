#include "Application.h"

#include "ErrorReport.h"
#include "Installation.h"

#include <QIcon>

#include <exception>

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // The name of the configuration folder, whatever the executable is called.
    setApplicationName(QStringLiteral(CALCOD_COMMAND));
    setApplicationVersion(QStringLiteral(CALCOD_VERSION));
    // Lets the desktop match the window to its menu entry and icon.
    setDesktopFileName(ApplicationId());
    // The installed icon, where the icon theme has it; Qt's own elsewhere.
    setWindowIcon(QIcon::fromTheme(ApplicationId(), windowIcon()));
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    // The window's handlers report their own errors; this catches what an
    // event override lets through.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        ReportErrorLater(error);
        return false;
    }
}
