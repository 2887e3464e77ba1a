#pragma once

#include <QApplication>

// The application: an exception that escapes an event handler is shown in the
// error box and the program carries on.
class TApplication : public QApplication
{
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
