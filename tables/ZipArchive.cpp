#include "ZipArchive.h"

#include "TableReader.h"

#include <zip.h>

namespace tables {

namespace {

std::string sizeText(std::uint64_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

} // namespace

ZipArchive::ZipArchive(std::string path)
    : m_path(std::move(path))
{
    int error = 0;
    m_archive = zip_open(m_path.c_str(), ZIP_RDONLY, &error);
    if (m_archive == nullptr) {
        zip_error_t text;
        zip_error_init_with_code(&text, error);
        const std::string message = zip_error_strerror(&text);
        zip_error_fini(&text);
        throw TableError(m_path, 0, "cartella di lavoro illeggibile: " + message);
    }
}

ZipArchive::~ZipArchive() { zip_discard(m_archive); }

bool ZipArchive::has(const std::string &entry) const { return zip_name_locate(m_archive, entry.c_str(), 0) >= 0; }

std::string ZipArchive::read(const std::string &entry, std::uint64_t limit) const
{
    Stream stream(*this, entry, limit);
    std::string text(static_cast<std::size_t>(stream.size()), '\0');
    std::size_t filled = 0;
    while (filled < text.size()) {
        const std::size_t got = stream.read(text.data() + filled, text.size() - filled);
        if (got == 0)
            break;
        filled += got;
    }
    text.resize(filled);
    return text;
}

ZipArchive::Stream::Stream(const ZipArchive &archive, const std::string &entry, std::uint64_t limit)
    : m_archive(archive)
    , m_entry(entry)
    , m_limit(limit)
{
    zip_stat_t status;
    zip_stat_init(&status);
    if (zip_stat(archive.m_archive, entry.c_str(), 0, &status) != 0)
        throw TableError(archive.m_path, 0, "alla cartella di lavoro manca la parte " + entry);
    if ((status.valid & ZIP_STAT_SIZE) == 0 || status.size > limit)
        throw TableError(archive.m_path, 0,
            "la parte " + entry + " della cartella di lavoro si espande a più di " + sizeText(limit)
                + ", e non si legge");
    m_size = status.size;
    m_file = zip_fopen(archive.m_archive, entry.c_str(), 0);
    if (m_file == nullptr)
        throw TableError(
            archive.m_path, 0, "lettura della parte " + entry + " non riuscita: " + zip_strerror(archive.m_archive));
}

ZipArchive::Stream::~Stream()
{
    if (m_file != nullptr)
        zip_fclose(m_file);
}

std::size_t ZipArchive::Stream::read(char *buffer, std::size_t size)
{
    const zip_int64_t got = zip_fread(m_file, buffer, size);
    if (got < 0)
        throw TableError(
            m_archive.m_path, 0, "lettura della parte " + m_entry + " non riuscita: " + zip_file_strerror(m_file));
    m_done += static_cast<std::uint64_t>(got);
    // The stated size is the archive's word; what comes out is counted too.
    if (m_done > m_limit || m_done > m_size)
        throw TableError(m_archive.m_path, 0,
            "la parte " + m_entry + " della cartella di lavoro si espande a più di quanto dichiara");
    return static_cast<std::size_t>(got);
}

} // namespace tables
