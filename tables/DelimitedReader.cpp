#include "DelimitedReader.h"

#include "FileSignatures.h"
#include "Portable.h"
#include "SystemErrorText.h"
#include "TextEncoding.h"
#include "Unicode.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <map>

namespace tables {

namespace {

constexpr std::array<char, 3> Delimiters = {',', ';', '\t'};
constexpr std::size_t LinesLookedAt = 200;

// How many times each delimiter stands outside quotes on each of the first
// lines.
std::vector<std::array<std::size_t, Delimiters.size()>> countDelimiters(std::string_view start)
{
    std::vector<std::array<std::size_t, Delimiters.size()>> lines(1);
    bool quoted = false;
    for (std::size_t i = 0; i < start.size() && lines.size() <= LinesLookedAt; ++i) {
        const char c = start[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '\n' && !quoted) {
            lines.emplace_back();
        } else if (!quoted) {
            for (std::size_t d = 0; d < Delimiters.size(); ++d)
                lines.back()[d] += c == Delimiters[d];
        }
    }
    // The last line may be cut off by the end of what was read.
    if (lines.size() > 1)
        lines.pop_back();
    return lines;
}

// The UTF-16 text, from its byte order mark in start (the bytes read so far)
// and on in file, as UTF-8 in a temporary file, read from its start; file is
// left to its owner.
std::FILE *Utf16AsUtf8(std::string_view start, std::FILE *file, const std::string &name)
{
    std::FILE *copy = std::tmpfile();
    if (copy == nullptr)
        throw TableError(name, 0, "lettura non riuscita: " + SystemErrorText(errno));
    const bool little = start.starts_with("\xFF\xFE");
    std::string bytes(start.substr(2));
    std::vector<char> chunk(1 << 16);
    std::u16string units;
    bool more = true;
    while (more || bytes.size() >= 2) {
        if (more) {
            const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file);
            if (got == 0 && std::ferror(file)) {
                const int error = errno;
                std::fclose(copy);
                throw TableError(name, 0, "lettura non riuscita: " + SystemErrorText(error));
            }
            more = got > 0;
            bytes.append(chunk.data(), got);
        }
        units.clear();
        std::size_t at = 0;
        for (; at + 1 < bytes.size(); at += 2) {
            const auto first = static_cast<unsigned char>(bytes[at]);
            const auto second = static_cast<unsigned char>(bytes[at + 1]);
            units += static_cast<char16_t>(little ? first | second << 8 : first << 8 | second);
        }
        // A pair cut by the chunk's end waits for its second half.
        if (more && !units.empty() && units.back() >= 0xD800 && units.back() < 0xDC00) {
            units.pop_back();
            at -= 2;
        }
        bytes.erase(0, at);
        const std::string text = ::text::Utf16ToUtf8(units);
        if (std::fwrite(text.data(), 1, text.size(), copy) != text.size()) {
            const int error = errno;
            std::fclose(copy);
            throw TableError(name, 0, "lettura non riuscita: " + SystemErrorText(error));
        }
        if (!more)
            break;
    }
    std::rewind(copy);
    return copy;
}

} // namespace

char DelimitedReader::FindDelimiter(std::string_view start)
{
    const auto lines = countDelimiters(start);
    // The delimiter splits the most lines into the same number of fields: a
    // title above the header, or a decimal comma in a file separated by
    // semicolons, does not.
    std::size_t best = 0;
    std::size_t bestSteady = 0;
    std::size_t bestCount = 0;
    for (std::size_t d = 0; d < Delimiters.size(); ++d) {
        std::map<std::size_t, std::size_t> linesByCount;
        for (const auto &line : lines) {
            if (line[d] > 0)
                ++linesByCount[line[d]];
        }
        for (const auto &[count, steady] : linesByCount) {
            if (steady > bestSteady || (steady == bestSteady && count > bestCount)) {
                best = d;
                bestSteady = steady;
                bestCount = count;
            }
        }
    }
    return Delimiters[best];
}

DelimitedReader::DelimitedReader(std::FILE *file, std::string name, const Options &options)
    : TableReader(name)
    , m_file(file)
    , m_records(file, name)
{
    if (fstat(fileno(file), &m_status) == 0 && S_ISREG(m_status.st_mode)) {
        m_regular = true;
        m_total = static_cast<std::uint64_t>(m_status.st_size);
    }
    std::string_view opening = m_records.peek();
    if (opening.starts_with("\xFF\xFE") || opening.starts_with("\xFE\xFF")) {
        // Excel's "Unicode text": UTF-16 with its byte order mark, read
        // through a UTF-8 copy so that the rest reads as any other file.
        std::FILE *copy = Utf16AsUtf8(opening, file, name);
        m_file.reset(copy);
        m_records = CsvRecords(copy, name);
        m_utf16 = true;
        m_regular = false;
        if (fstat(fileno(copy), &m_status) == 0)
            m_total = static_cast<std::uint64_t>(m_status.st_size);
        opening = m_records.peek();
    }
    if (opening.starts_with(ZipMagic))
        throw TableError(name, 0, "una cartella di lavoro si legge da un file, non dallo standard input o da una pipe");
    if (opening.find('\0') != std::string_view::npos)
        throw TableError(name, 0, "non è una tabella: contiene dati binari (o testo in UTF-16)");
    if (!options.sheet.empty())
        throw TableError(name, 0, "un testo delimitato non ha fogli, quindi nessuno di nome " + options.sheet);
    m_delimiter = options.delimiter != 0 ? options.delimiter : FindDelimiter(opening);
    m_records.setDelimiter(m_delimiter);
    m_encoding = options.encoding != Encoding::Auto ? options.encoding : GuessEncoding(opening);
    m_notice = options.notice;
    start(options);
}

Dialect DelimitedReader::dialect() const
{
    Dialect dialect;
    dialect.delimiter = m_delimiter;
    dialect.encoding = m_encoding == Encoding::Windows1252 ? Encoding::Windows1252 : Encoding::Utf8;
    dialect.byteOrderMark = m_records.hadByteOrderMark() || m_utf16;
    dialect.crlf = m_records.crlf();
    return dialect;
}

bool DelimitedReader::readRow(Row &row)
{
    if (!m_records.next()) {
        struct stat now
        {
        };
        if (m_regular && fstat(fileno(m_file.get()), &now) == 0 && ChangedBetween(m_status, now))
            throw TableError(name(), 0, "il file è cambiato durante la lettura: va letto di nuovo");
        return false;
    }
    row.line = m_records.line();
    const std::size_t count = m_records.fieldCount();
    row.cells.resize(count);
    if (m_records.plain()) {
        for (std::size_t i = 0; i < count; ++i)
            row.cells[i].assign(m_records.field(i));
        return true;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view field = m_records.field(i);
        auto &cell = row.cells[i];
        cell.clear();
        if (m_encoding == Encoding::Windows1252 || IsAscii(field)) {
            AppendAsUtf8(cell, field, m_encoding);
        } else if (IsUtf8(field)) {
            // Once a file shows UTF-8, it is UTF-8 to its end.
            m_encoding = Encoding::Utf8;
            cell.assign(field);
        } else if (m_encoding == Encoding::Auto) {
            m_encoding = Encoding::Windows1252;
            AppendAsUtf8(cell, field, m_encoding);
        } else {
            const std::string mended = AppendMended(cell, field);
            if (m_notice)
                m_notice(TableError(name(), row.line,
                    "un byte che non è UTF-8 in un file UTF-8, letto come il carattere Windows-1252 «" + mended
                        + "» (colonna " + std::to_string(i + 1) + ")"));
        }
        CsvRecords::UndoubleQuotes(cell);
    }
    return true;
}

} // namespace tables
