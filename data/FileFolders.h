#pragma once

#include <filesystem>

// The folders in which the program keeps its two files; an empty path is the
// working directory, where the files are opened by bare name.
struct TFileFolders
{
    std::filesystem::path Register; // holds cdcmn.cff, only ever read
    std::filesystem::path Position; // holds config.ini

    friend bool operator==(const TFileFolders &, const TFileFolders &) = default;
};

// A working directory that holds a register is a portable copy, or the
// launch command's build folder: both files stay there, as they always have.
// Otherwise the program is installed and was most likely started from the
// menu in the home folder, which must not collect a config.ini: the register
// comes from the installed data folder and the position goes to the user's
// configuration folder. A register missing there too is then reported as
// missing from the data folder.
TFileFolders ChooseFileFolders(const std::filesystem::path &installedDataFolder,
    const std::filesystem::path &configFolder, const std::filesystem::path &workingFolder = {});
