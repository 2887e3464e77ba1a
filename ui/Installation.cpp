#include "Installation.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

QString ApplicationId() { return QStringLiteral(CALCOD_APP_ID); }

TFileFolders FileFoldersForThisRun()
{
    const QString dataFolder
        = QDir::cleanPath(QCoreApplication::applicationDirPath() + u'/' + QStringLiteral(CALCOD_DATA_FROM_BINARY));
    const QString configFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    TFileFolders folders
        = ChooseFileFolders(dataFolder.toStdString(), configFolder.toStdString(), {}, UserDataFolder());
    // A folder that cannot be made shows up as the position file's own error.
    if (!folders.Position.empty())
        QDir().mkpath(configFolder);
    return folders;
}
