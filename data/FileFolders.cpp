#include "FileFolders.h"

#include "ComuneRegister.h"

TFileFolders ChooseFileFolders(const std::filesystem::path &installedDataFolder,
    const std::filesystem::path &configFolder, const std::filesystem::path &workingFolder)
{
    // Whatever stands there under that name (even one that cannot be read)
    // makes the folder a copy of the program: a broken copy is reported as
    // it always was, not quietly replaced by the installed register.
    std::error_code unknown;
    if (std::filesystem::exists(workingFolder / ComuneRegisterFileName, unknown))
        return {workingFolder, workingFolder};
    return {installedDataFolder, configFolder};
}
