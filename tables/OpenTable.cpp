#include "DelimitedReader.h"
#include "FileSignatures.h"
#include "OdsReader.h"
#include "Portable.h"
#include "SystemErrorText.h"
#include "TableReader.h"
#include "TableWording.h"
#include "XlsxReader.h"
#if defined(CALCOD_WORKBOOKS)
#include "Workbooks.h"
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>

#if defined(_WIN32)
#include <filesystem>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tables {

namespace {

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
    throw TableError(path, 0, said(CALCOD_WORDING("tables", "apertura non riuscita: %1"), {SystemErrorText(error)}));
}

} // namespace

std::size_t WidestRow(const std::string &path, const TableReader &reader, const Options &options)
{
    if (reader.format() == Format::Delimited) {
        if (const auto widest = DelimitedReader::WidestRecord(path, reader.dialect().delimiter, reader.headerLine()))
            return *widest;
    }
    auto quiet = options;
    quiet.notice = nullptr;
    const auto again = OpenTable(path, quiet);
    std::size_t widest = 0;
    Row row;
    try {
        while (again->next(row))
            widest = std::max(widest, row.blank ? 0 : row.cells.size());
    } catch (const TableError &) {
        // Told by the reading that writes the copy, after the rows before it.
    }
    return widest;
}

#if defined(_WIN32)

// Windows has no FIFO to wait on. A build without libzip reads no workbook.
std::unique_ptr<TableReader> OpenTable(const std::string &path, const Options &options)
{
    std::error_code unknown;
    if (std::filesystem::is_directory(std::filesystem::path(std::u8string(path.begin(), path.end())), unknown))
        throw TableError(path, 0, said(CALCOD_WORDING("tables", "è una cartella, non una tabella")));
    std::FILE *file = OpenForReading(path);
    if (file == nullptr)
        failOpening(path, errno);
    char magic[4] = {};
    const std::size_t got = std::fread(magic, 1, sizeof magic, file);
    if (std::ferror(file) || std::fseek(file, 0, SEEK_SET) != 0) {
        const int error = errno;
        std::fclose(file);
        throw TableError(path, 0, said(CALCOD_WORDING("tables", "lettura non riuscita: %1"), {SystemErrorText(error)}));
    }
    const std::string_view start(magic, got);
#if defined(CALCOD_WORKBOOKS)
    if (start == ZipMagic || endsWith(path, ".xlsx") || endsWith(path, ".ods")) {
        std::fclose(file);
        if (start != ZipMagic)
            throw TableError(path, 0,
                said(CALCOD_WORDING("tables",
                    "non è una cartella di lavoro: una cartella di lavoro è un archivio zip, e questo file non lo è")));
        return Workbooks(path).open(path, options);
    }
    if (start == OleMagic) {
        std::fclose(file);
        throw TableError(path, 0,
            said(CALCOD_WORDING("tables",
                "una vecchia cartella di lavoro di Excel (.xls), che non si legge: salvarla come .xlsx, .ods o CSV")));
    }
#else
    if (start == ZipMagic || start == OleMagic || endsWith(path, ".xlsx") || endsWith(path, ".ods")
        || endsWith(path, ".xls")) {
        std::fclose(file);
        throw TableError(path, 0,
            said(CALCOD_WORDING("tables",
                "un foglio di calcolo, che questa versione per Windows non legge: legge soltanto file CSV e TSV. "
                "Salvalo come CSV.")));
    }
#endif
    return std::make_unique<DelimitedReader>(file, path, options);
}

#else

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
        throw TableError(path, 0, said(CALCOD_WORDING("tables", "è una cartella, non una tabella")));
    }
    // A FIFO whose writer opens it a moment later would read as empty at
    // once, and leave the writer waiting: it is opened again, waiting for the
    // writer as any reader of a pipe does.
    if (S_ISFIFO(status.st_mode)) {
        close(descriptor);
        const int waiting = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (waiting < 0)
            failOpening(path, errno);
        std::FILE *file = fdopen(waiting, "rb");
        if (file == nullptr) {
            const int error = errno;
            close(waiting);
            failOpening(path, error);
        }
        return std::make_unique<DelimitedReader>(file, path, options);
    }
    char magic[4] = {};
    const bool regular = S_ISREG(status.st_mode);
    const ssize_t got = regular ? pread(descriptor, magic, sizeof magic, 0) : 0;
    if (got < 0) {
        const int error = errno;
        close(descriptor);
        throw TableError(path, 0, said(CALCOD_WORDING("tables", "lettura non riuscita: %1"), {SystemErrorText(error)}));
    }
    const std::string_view start(magic, static_cast<std::size_t>(got));
    const bool workbookName = endsWith(path, ".xlsx") || endsWith(path, ".ods");
    if (start == ZipMagic || (workbookName && regular)) {
        close(descriptor);
        if (start != ZipMagic)
            throw TableError(path, 0,
                said(CALCOD_WORDING("tables",
                    "non è una cartella di lavoro: una cartella di lavoro è un archivio zip, e questo file non lo è")));
        return Workbooks(path).open(path, options);
    }
    if (!regular && workbookName) {
        close(descriptor);
        throw TableError(path, 0,
            said(CALCOD_WORDING(
                "tables", "una cartella di lavoro deve essere un file normale, non una pipe o un dispositivo")));
    }
    if (start == OleMagic) {
        close(descriptor);
        throw TableError(path, 0,
            said(CALCOD_WORDING("tables",
                "una vecchia cartella di lavoro di Excel (.xls), che non si legge: salvarla come .xlsx, .ods o CSV")));
    }
    std::FILE *file = fdopen(descriptor, "rb");
    if (file == nullptr) {
        const int error = errno;
        close(descriptor);
        failOpening(path, error);
    }
    return std::make_unique<DelimitedReader>(file, path, options);
}

#endif

#if !defined(CALCOD_WORKBOOKS)
std::vector<std::string> SheetNames(const std::string &) { return {}; }
#else
std::vector<std::string> SheetNames(const std::string &path)
{
    std::FILE *file = OpenForReading(path);
    if (file == nullptr)
        failOpening(path, errno);
    char magic[4] = {};
    const std::size_t got = std::fread(magic, 1, sizeof magic, file);
    std::fclose(file);
    if (std::string_view(magic, got) != ZipMagic)
        return {};
    return Workbooks(path).sheetNames(path);
}
#endif

std::unique_ptr<TableReader> OpenTable(std::FILE *file, const std::string &name, const Options &options)
{
    return std::make_unique<DelimitedReader>(file, name, options);
}

NameFilter FormatNameFilter(Format format)
{
    switch (format) {
    case Format::Xlsx:
        return XlsxNameFilter;
    case Format::Ods:
        return OdsNameFilter;
    case Format::Delimited:
        break;
    }
    return DelimitedReader::NameFilter;
}

std::vector<Format> ReadFormats()
{
#if defined(_WIN32) && !defined(CALCOD_WORKBOOKS)
    return {Format::Delimited};
#else
    return {Format::Delimited, Format::Xlsx, Format::Ods};
#endif
}

} // namespace tables
