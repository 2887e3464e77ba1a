#include "Application.h"

#include "ErrorReport.h"

#include <exception>

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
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
