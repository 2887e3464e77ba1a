#pragma once

#include <QByteArray>
#include <QString>

#include <filesystem>

// A file's name as the system holds it. On Linux a name is bytes and need not
// be UTF-8: no QString keeps such a name whole, so the list window carries
// the bytes, and a QString only to show.

// The name tables::OpenTable takes for path: the file system's bytes on
// Linux, UTF-8 on Windows.
QByteArray SystemFileName(const QString &path);
// The name shown for it; bytes that are not UTF-8 show as U+FFFD.
QString ShownFileName(const QByteArray &name);
// The same name for the standard library's file functions.
std::filesystem::path FileSystemPath(const QByteArray &name);
