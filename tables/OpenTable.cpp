#include "DelimitedReader.h"
#include "SheetReaders.h"
#include "SystemErrorText.h"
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
    throw TableError(path, 0, "apertura non riuscita: " + SystemErrorText(error));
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
        throw TableError(path, 0, "è una cartella, non una tabella");
    }
    char magic[4] = {};
    const bool regular = S_ISREG(status.st_mode);
    const ssize_t got = regular ? pread(descriptor, magic, sizeof magic, 0) : 0;
    if (got < 0) {
        const int error = errno;
        close(descriptor);
        throw TableError(path, 0, "lettura non riuscita: " + SystemErrorText(error));
    }
    const std::string_view start(magic, static_cast<std::size_t>(got));
    const bool workbookName = endsWith(path, ".xlsx") || endsWith(path, ".ods");
    if (start == ZipMagic || (workbookName && regular)) {
        close(descriptor);
        if (start != ZipMagic)
            throw TableError(path, 0,
                "non è una cartella di lavoro: una cartella di lavoro è un archivio zip, e questo file non lo è");
        return OpenWorkbook(path, options);
    }
    if (!regular && workbookName) {
        close(descriptor);
        throw TableError(path, 0, "una cartella di lavoro deve essere un file normale, non una pipe o un dispositivo");
    }
    if (start == OleMagic) {
        close(descriptor);
        throw TableError(path, 0,
            "una vecchia cartella di lavoro di Excel (.xls), che non si legge: salvarla come .xlsx, .ods o CSV");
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
