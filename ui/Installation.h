#pragma once

#include "FileFolders.h"

#include <QString>

// The id that names the desktop entry, the icon and the AppStream metadata.
QString ApplicationId();

// Where this run keeps its two files. Started in a folder that holds a
// register, there, as always. Otherwise the register of the installation,
// found from the executable's own folder so that a moved installation still
// finds its own, and the user's configuration folder, made when missing.
TFileFolders FileFoldersForThisRun();
