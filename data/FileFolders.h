#pragma once

#include <filesystem>

// The folders in which the program keeps its two files; an empty path is the
// working directory, where the files are opened by bare name.
struct TFileFolders
{
    std::filesystem::path Register; // holds cdcmn.cff, only ever read
    std::filesystem::path Position; // holds config.ini
    std::filesystem::path Places;   // holds a list of places taken in by the user, if any
    bool Portable = false;          // a copy of the program in the working directory

    friend bool operator==(const TFileFolders &, const TFileFolders &) = default;
};

// A working directory that holds a register is a portable copy, or the
// launch command's build folder: both files stay there, as they always have.
// Otherwise the program is installed and was most likely started from the
// menu in the home folder, which must not collect a config.ini: the register
// comes from the installed data folder and the position goes to the user's
// configuration folder. A register missing there too is then reported as
// missing from the data folder.
// A register in userDataFolder is one the user took in from a newer list,
// and is read instead of the installed one.
TFileFolders ChooseFileFolders(const std::filesystem::path &installedDataFolder,
    const std::filesystem::path &configFolder, const std::filesystem::path &workingFolder = {},
    const std::filesystem::path &userDataFolder = {});

// The folder of this user's own data of the program: $XDG_DATA_HOME/calcod,
// else ~/.local/share/calcod; on Windows %LOCALAPPDATA%\calcod. Empty when
// none of these is set. A relative XDG_DATA_HOME is ignored, as the XDG Base
// Directory rules say.
std::filesystem::path UserDataFolder();

// Removes a relative XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME or
// XDG_STATE_HOME from the environment, so that libraries that read them as
// given (Qt's QStandardPaths) ignore them too. Nothing on Windows.
void IgnoreRelativeXdgFolders();
