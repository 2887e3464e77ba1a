#pragma once

#include <QApplication>
#include <QList>

class QLocale;
class QTranslator;

// The application: an exception that escapes an event handler is shown in the
// error box and the program carries on.
class TApplication : public QApplication
{
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);

    // The windows' texts from a compiled catalogue (a .qm file), and Qt's own
    // in the catalogue's language; false, and nothing changed, when the file
    // does not load.
    bool UseTranslation(const QString &file);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void useQtTexts(const QLocale &language);
    void takeInstalledIcon();

    QList<QTranslator *> m_translators;
    bool m_iconAsked = false;
    bool m_iconTaken = false;
};
