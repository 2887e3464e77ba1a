#include "FileFolders.h"

#include "ComuneRegister.h"

#include <cstdlib>

TFileFolders ChooseFileFolders(const std::filesystem::path &installedDataFolder,
    const std::filesystem::path &configFolder, const std::filesystem::path &workingFolder,
    const std::filesystem::path &userDataFolder)
{
    // Whatever stands there under that name (even one that cannot be read)
    // makes the folder a copy of the program: a broken copy is reported as
    // it always was, not quietly replaced by the installed register.
    std::error_code unknown;
    if (std::filesystem::exists(workingFolder / ComuneRegisterFileName, unknown))
        return {workingFolder, workingFolder, workingFolder, true};
    const bool imported
        = !userDataFolder.empty() && std::filesystem::exists(userDataFolder / ComuneRegisterFileName, unknown);
    return {imported ? userDataFolder : installedDataFolder, configFolder, userDataFolder, false};
}

namespace {

// Only an absolute path counts; anything else would put files under
// whichever folder the program was started in.
[[maybe_unused]] bool isXdgFolder(const std::filesystem::path &path) { return path.is_absolute(); }

} // namespace

std::filesystem::path UserDataFolder()
{
#ifdef _WIN32
    // By its wide form: the ANSI code page cannot spell every user's name.
    const wchar_t *local = _wgetenv(L"LOCALAPPDATA");
    const std::filesystem::path base = local && *local ? std::filesystem::path(local) : std::filesystem::path();
#else
    const auto variable = [](const char *name) {
        const char *value = std::getenv(name);
        return value && *value ? std::filesystem::path(value) : std::filesystem::path();
    };
    std::filesystem::path base = variable("XDG_DATA_HOME");
    if (!isXdgFolder(base))
        base.clear();
    if (base.empty() && !variable("HOME").empty())
        base = variable("HOME") / ".local" / "share";
#endif
    return base.empty() ? base : base / "calcod";
}

void IgnoreRelativeXdgFolders()
{
#ifndef _WIN32
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        const char *value = std::getenv(name);
        if (value != nullptr && *value != '\0' && !isXdgFolder(value))
            ::unsetenv(name);
    }
#endif
}
