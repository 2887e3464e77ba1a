#include "ZipArchive.h"

#include "SystemErrorText.h"
#include "TableReader.h"

#include <zip.h>

namespace tables {

namespace {

std::string sizeText(std::uint64_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// libzip's own words are English; the program says its faults in Italian.
std::string zipErrorText(const zip_error_t *error)
{
    const int system = zip_error_code_system(error);
    const bool fromSystem = zip_error_system_type(error) == ZIP_ET_SYS && system != 0;
    switch (zip_error_code_zip(error)) {
    case ZIP_ER_NOZIP:
        return "non è un archivio zip";
    case ZIP_ER_INCONS:
        return "l'archivio zip è incoerente (danneggiato o troncato)";
    case ZIP_ER_EOF:
        return "il file finisce prima del previsto (troncato?)";
    case ZIP_ER_CRC:
        return "il controllo CRC non torna: l'archivio è danneggiato";
    case ZIP_ER_ZLIB:
        return "i dati compressi sono danneggiati";
    case ZIP_ER_COMPNOTSUPP:
        return "compresso con un metodo che non si legge";
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return "l'archivio è cifrato con una password";
    case ZIP_ER_MULTIDISK:
        return "un archivio su più dischi, che non si legge";
    case ZIP_ER_MEMORY:
        return "memoria esaurita";
    case ZIP_ER_NOENT:
        return "il file non c'è";
    case ZIP_ER_OPEN:
        return "apertura non riuscita" + (fromSystem ? ": " + SystemErrorText(system) : std::string());
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
        return "lettura non riuscita" + (fromSystem ? ": " + SystemErrorText(system) : std::string());
    default:
        return "errore di libzip n. " + std::to_string(zip_error_code_zip(error));
    }
}

std::string zipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zipErrorText(&error);
    zip_error_fini(&error);
    return text;
}

} // namespace

ZipArchive::ZipArchive(std::string path)
    : m_path(std::move(path))
{
    int error = 0;
    m_archive = zip_open(m_path.c_str(), ZIP_RDONLY, &error);
    if (m_archive == nullptr) {
        throw TableError(m_path, 0, "cartella di lavoro illeggibile: " + zipErrorText(error));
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
        throw TableError(archive.m_path, 0,
            "lettura della parte " + entry + " non riuscita: " + zipErrorText(zip_get_error(archive.m_archive)));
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
        throw TableError(m_archive.m_path, 0,
            "lettura della parte " + m_entry + " non riuscita: " + zipErrorText(zip_file_get_error(m_file)));
    m_done += static_cast<std::uint64_t>(got);
    // The stated size is the archive's word; what comes out is counted too.
    if (m_done > m_limit || m_done > m_size)
        throw TableError(m_archive.m_path, 0,
            "la parte " + m_entry + " della cartella di lavoro si espande a più di quanto dichiara");
    return static_cast<std::size_t>(got);
}

} // namespace tables
