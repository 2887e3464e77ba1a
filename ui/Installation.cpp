#include "Installation.h"

#include "ComuneRegister.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString ApplicationId() { return QStringLiteral(CALCOD_APP_ID); }

TFileFolders FileFoldersForThisRun()
{
    IgnoreRelativeXdgFolders();
    const QString dataFolder
        = QDir::cleanPath(QCoreApplication::applicationDirPath() + u'/' + QStringLiteral(CALCOD_DATA_FROM_BINARY));
    const QString configFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // From UTF-16: a path made of a narrow string is in the ANSI code page on
    // Windows, which cannot spell every user's name.
    // The working folder, or on Windows the program's own: a copy unpacked
    // with its register beside it is portable however it is started.
    std::filesystem::path portableFolder;
#ifdef Q_OS_WIN
    const QString programFolder = QCoreApplication::applicationDirPath();
    if (QFileInfo::exists(programFolder + u'/' + QString::fromLatin1(ComuneRegisterFileName)))
        portableFolder = programFolder.toStdU16String();
#endif
    TFileFolders folders = ChooseFileFolders(
        dataFolder.toStdU16String(), configFolder.toStdU16String(), portableFolder, UserDataFolder());
    // A folder that cannot be made shows up as the position file's own error.
    if (!folders.Position.empty())
        QDir().mkpath(configFolder);
    return folders;
}
