#include "ZipArchive.h"

#include "SystemErrorText.h"
#include "TableReader.h"
#include "TableWording.h"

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
        return said(CALCOD_WORDING("tables", "non è un archivio zip"));
    case ZIP_ER_INCONS:
        return said(CALCOD_WORDING("tables", "l'archivio zip è incoerente (danneggiato o troncato)"));
    case ZIP_ER_EOF:
        return said(CALCOD_WORDING("tables", "il file finisce prima del previsto (troncato?)"));
    case ZIP_ER_CRC:
        return said(CALCOD_WORDING("tables", "il controllo CRC non torna: l'archivio è danneggiato"));
    case ZIP_ER_ZLIB:
        return said(CALCOD_WORDING("tables", "i dati compressi sono danneggiati"));
    case ZIP_ER_COMPNOTSUPP:
        return said(CALCOD_WORDING("tables", "compresso con un metodo che non si legge"));
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return said(CALCOD_WORDING("tables", "l'archivio è cifrato con una password"));
    case ZIP_ER_MULTIDISK:
        return said(CALCOD_WORDING("tables", "un archivio su più dischi, che non si legge"));
    case ZIP_ER_MEMORY:
        return said(CALCOD_WORDING("tables", "memoria esaurita"));
    case ZIP_ER_NOENT:
        return said(CALCOD_WORDING("tables", "il file non c'è"));
    case ZIP_ER_OPEN:
        return fromSystem ? said(CALCOD_WORDING("tables", "apertura non riuscita: %1"), {SystemErrorText(system)})
                          : said(CALCOD_WORDING("tables", "apertura non riuscita"));
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
        return fromSystem ? said(CALCOD_WORDING("tables", "lettura non riuscita: %1"), {SystemErrorText(system)})
                          : said(CALCOD_WORDING("tables", "lettura non riuscita"));
    default:
        return said(CALCOD_WORDING("tables", "errore di libzip n. %1"), {std::to_string(zip_error_code_zip(error))});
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
        throw TableError(
            m_path, 0, said(CALCOD_WORDING("tables", "cartella di lavoro illeggibile: %1"), {zipErrorText(error)}));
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
        throw TableError(
            archive.m_path, 0, said(CALCOD_WORDING("tables", "alla cartella di lavoro manca la parte %1"), {entry}));
    if ((status.valid & ZIP_STAT_SIZE) == 0 || status.size > limit)
        throw TableError(archive.m_path, 0,
            said(
                CALCOD_WORDING("tables", "la parte %1 della cartella di lavoro si espande a più di %2, e non si legge"),
                {entry, sizeText(limit)}));
    m_size = status.size;
    m_file = zip_fopen(archive.m_archive, entry.c_str(), 0);
    if (m_file == nullptr)
        throw TableError(archive.m_path, 0,
            said(CALCOD_WORDING("tables", "lettura della parte %1 non riuscita: %2"),
                {entry, zipErrorText(zip_get_error(archive.m_archive))}));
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
            said(CALCOD_WORDING("tables", "lettura della parte %1 non riuscita: %2"),
                {m_entry, zipErrorText(zip_file_get_error(m_file))}));
    m_done += static_cast<std::uint64_t>(got);
    // The stated size is the archive's word; what comes out is counted too.
    if (m_done > m_limit || m_done > m_size)
        throw TableError(m_archive.m_path, 0,
            said(CALCOD_WORDING("tables", "la parte %1 della cartella di lavoro si espande a più di quanto dichiara"),
                {m_entry}));
    return static_cast<std::size_t>(got);
}

} // namespace tables
