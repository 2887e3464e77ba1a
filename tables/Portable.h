#pragma once

#include <cstdio>
#include <string>
#include <sys/stat.h>

// What Windows does differently from POSIX systems, each behind one function.
namespace tables {

// Opens a file named in UTF-8 for reading in binary mode, or returns null with
// errno set. On Windows a narrow name would be read in the ANSI code page,
// which cannot spell most names; there the name goes as UTF-16.
std::FILE *OpenForReading(const std::string &utf8Path);

// Whether a file's size or modification time moved between two statuses: to
// the nanosecond where the system keeps it, to the second on Windows.
bool ChangedBetween(const struct stat &before, const struct stat &after);

} // namespace tables
