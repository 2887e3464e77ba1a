#include "FileNames.h"

#include <QFile>

#if defined(Q_OS_WIN)

// QFile::encodeName would give the ANSI code page, which cannot spell most
// names and is not what the tables library reads.
QByteArray SystemFileName(const QString &path) { return path.toUtf8(); }

QString ShownFileName(const QByteArray &name) { return QString::fromUtf8(name); }

std::filesystem::path FileSystemPath(const QByteArray &name)
{
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

#else

QByteArray SystemFileName(const QString &path) { return QFile::encodeName(path); }

QString ShownFileName(const QByteArray &name) { return QFile::decodeName(name); }

std::filesystem::path FileSystemPath(const QByteArray &name) { return std::filesystem::path(name.toStdString()); }

#endif
