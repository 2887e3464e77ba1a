#include "Portable.h"

#if defined(_WIN32)
#include <filesystem>
#endif

namespace tables {

#if defined(_WIN32)

std::FILE *OpenForReading(const std::string &utf8Path)
{
    const std::filesystem::path path(std::u8string(utf8Path.begin(), utf8Path.end()));
    return ::_wfopen(path.c_str(), L"rb");
}

bool ChangedBetween(const struct stat &before, const struct stat &after)
{
    return after.st_size != before.st_size || after.st_mtime != before.st_mtime;
}

#else

std::FILE *OpenForReading(const std::string &utf8Path) { return std::fopen(utf8Path.c_str(), "rb"); }

bool ChangedBetween(const struct stat &before, const struct stat &after)
{
    return after.st_size != before.st_size || after.st_mtim.tv_sec != before.st_mtim.tv_sec
        || after.st_mtim.tv_nsec != before.st_mtim.tv_nsec;
}

#endif

} // namespace tables
