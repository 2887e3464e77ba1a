#include "DelimitedReader.h"
#include "SheetReaders.h"
#include "TableReader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tables {

namespace {

constexpr std::string_view ZipMagic = "PK\x03\x04";
constexpr std::string_view OleMagic = "\xD0\xCF\x11\xE0";

bool endsWith(const std::string &path, std::string_view extension)
{
    if (path.size() < extension.size())
        return false;
    for (std::size_t i = 0; i < extension.size(); ++i) {
        const char c = path[path.size() - extension.size() + i];
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != extension[i])
            return false;
    }
    return true;
}

[[noreturn]] void failOpening(const std::string &path, int error)
{
    throw TableError(path, 0, std::string("cannot open: ") + std::strerror(error));
}

} // namespace

std::unique_ptr<TableReader> OpenTable(const std::string &path, const Options &options)
{
    // Without O_NONBLOCK a FIFO nobody writes to would hold the open forever;
    // with it, reading one finds the end at once.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        failOpening(path, errno);
    struct stat status
    {
    };
    if (fstat(descriptor, &status) != 0 || fcntl(descriptor, F_SETFL, 0) != 0) {
        const int error = errno;
        close(descriptor);
        failOpening(path, error);
    }
    if (S_ISDIR(status.st_mode)) {
        close(descriptor);
        throw TableError(path, 0, "a folder, not a table");
    }
    char magic[4] = {};
    const bool regular = S_ISREG(status.st_mode);
    const ssize_t got = regular ? pread(descriptor, magic, sizeof magic, 0) : 0;
    if (got < 0) {
        const int error = errno;
        close(descriptor);
        throw TableError(path, 0, std::string("cannot read: ") + std::strerror(error));
    }
    const std::string_view start(magic, static_cast<std::size_t>(got));
    const bool workbookName = endsWith(path, ".xlsx") || endsWith(path, ".ods");
    if (start == ZipMagic || (workbookName && regular)) {
        close(descriptor);
        if (start != ZipMagic)
            throw TableError(path, 0, "not a workbook: a workbook is a zip archive, and this file is not one");
        return OpenWorkbook(path, options);
    }
    if (!regular && workbookName) {
        close(descriptor);
        throw TableError(path, 0, "a workbook must be a regular file, not a pipe or a device");
    }
    if (start == OleMagic) {
        close(descriptor);
        throw TableError(path, 0, "an old Excel workbook (.xls), which is not read: save it as .xlsx, .ods or CSV");
    }
    std::FILE *file = fdopen(descriptor, "rb");
    if (file == nullptr) {
        const int error = errno;
        close(descriptor);
        failOpening(path, error);
    }
    return std::make_unique<DelimitedReader>(file, path, options);
}

std::unique_ptr<TableReader> OpenTable(std::FILE *file, const std::string &name, const Options &options)
{
    return std::make_unique<DelimitedReader>(file, name, options);
}

} // namespace tables
