#include "DelimitedReader.h"

#include "AsciiWords.h"
#include "FileSignatures.h"
#include "Portable.h"
#include "SystemErrorText.h"
#include "TableWording.h"
#include "TextEncoding.h"
#include "Unicode.h"
#include "Utf16Bytes.h"

#include <algorithm>
#include <array>
#include <bit>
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
std::FILE *Utf16AsUtf8(std::string_view start, ::text::ByteOrder order, std::FILE *file, const std::string &name)
{
    std::FILE *copy = std::tmpfile();
    if (copy == nullptr)
        throw TableError(name, 0, said(CALCOD_WORDING("tables", "lettura non riuscita: %1"), {SystemErrorText(errno)}));
    const auto failed = [&](int error) {
        std::fclose(copy);
        return TableError(
            name, 0, said(CALCOD_WORDING("tables", "lettura non riuscita: %1"), {SystemErrorText(error)}));
    };
    ::text::Utf16Decoder decoder(order);
    std::string text;
    decoder.append(start.substr(2), text);
    std::vector<char> chunk(1 << 16);
    for (bool more = true; more;) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file);
        if (got == 0 && std::ferror(file))
            throw failed(errno);
        more = got > 0;
        if (more)
            decoder.append(std::string_view(chunk.data(), got), text);
        else
            decoder.finish(text);
        if (std::fwrite(text.data(), 1, text.size(), copy) != text.size())
            throw failed(errno);
        text.clear();
    }
    std::rewind(copy);
    return copy;
}

// The widest record after headerLine of a file without quotes (so that a
// line is a record and its fields are the text between delimiters, whatever
// its encoding), counted over the whole file eight bytes at a time; nothing
// when a quote, or text to convert first (UTF-16), asks for the reading
// record by record. A line's delimiters are only counted: where it starts,
// and whether it is blank, is asked only of a line wider than any before.
std::optional<std::size_t> widestPlainRecord(std::FILE *file, char delimiter, std::size_t headerLine)
{
    using namespace ::text::words;
    if (delimiter == '"' || delimiter == '\n' || delimiter == '\r' || delimiter == '\0'
        || static_cast<unsigned char>(delimiter) >= 0x80)
        return std::nullopt;
    constexpr std::size_t Chunk = 1 << 16;
    // In a word of ASCII no byte borrows from the next, and a zero byte is
    // found in three steps; a word with a byte past 0x7F takes five.
    constexpr std::uint64_t Low = 0x7F7F7F7F7F7F7F7F;
    const auto asciiZeroes = [](std::uint64_t bytes) { return ~(bytes + Low) & HighBits; };
    const std::uint64_t delimiters = ByteMask * static_cast<unsigned char>(delimiter);
    constexpr std::uint64_t Newlines = ByteMask * '\n';
    // A line cut by the end of a read is moved to the front and read again.
    std::vector<char> buffer(Chunk * 2 + 8);
    std::size_t kept = 0;
    std::size_t line = 1;
    std::size_t widest = 0;
    bool first = true;
    bool more = true;
    while (more) {
        const std::size_t got = std::fread(buffer.data() + kept, 1, buffer.size() - 8 - kept, file);
        if (got == 0) {
            if (std::ferror(file))
                return std::nullopt;
            more = false;
        }
        std::size_t end = kept + got;
        if (first) {
            const std::string_view start(buffer.data(), end);
            if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF"))
                return std::nullopt;
            constexpr std::size_t mark = ::text::Utf8ByteOrderMark.size();
            if (start.starts_with(::text::Utf8ByteOrderMark)) {
                std::memmove(buffer.data(), buffer.data() + mark, end - mark);
                end -= mark;
            }
        }
        first = false;
        // Looked for in the whole read at once, at the speed of memchr.
        if (std::memchr(buffer.data() + kept, '"', end - kept) != nullptr)
            return std::nullopt;
        // The last word's bytes past the end read as NUL, which counts as
        // nothing.
        std::memset(buffer.data() + end, 0, 8);
        const char *const data = buffer.data();
        std::size_t fields = 1;
        // The line ending at lineEnd holds more fields than any before it.
        const auto wider = [&](std::size_t lineEnd) {
            if (line <= headerLine)
                return;
            std::size_t start = lineEnd;
            bool blank = true;
            for (; start > 0 && data[start - 1] != '\n'; --start) {
                const char c = data[start - 1];
                blank = blank && (c == delimiter || c == ' ' || c == '\t' || c == '\r');
            }
            if (!blank)
                widest = fields;
        };
        for (std::size_t at = 0; at < end; at += 8) {
            std::uint64_t word;
            std::memcpy(&word, data + at, sizeof word);
            std::uint64_t found;
            std::uint64_t newlines;
            if ((word & HighBits) == 0) {
                found = asciiZeroes(word ^ delimiters);
                newlines = asciiZeroes(word ^ Newlines);
            } else {
                found = ZeroBytes(word ^ delimiters);
                newlines = ZeroBytes(word ^ Newlines);
            }
            if (newlines == 0) {
                fields += CountFlags(found);
                continue;
            }
            // Each line end in the word closes the bytes before it.
            std::uint64_t rest = found;
            for (; newlines != 0; newlines &= newlines - 1) {
                const std::uint64_t before = (newlines & -newlines) - 1;
                fields += CountFlags(rest & before);
                rest &= ~before;
                if (fields > widest)
                    wider(at + static_cast<std::size_t>(std::countr_zero(newlines)) / 8);
                ++line;
                fields = 1;
            }
            fields += CountFlags(rest);
        }
        const std::size_t lineStart = std::string_view(data, end).rfind('\n') + 1; // 0 when none
        if (!more) {
            if (lineStart < end && fields > widest)
                wider(end);
            break;
        }
        // The reading record by record refuses an overlong record: it is
        // left to say where.
        kept = end - lineStart;
        if (kept > Chunk)
            return std::nullopt;
        std::memmove(buffer.data(), data + lineStart, kept);
    }
    return widest;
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
    if (const auto order = ::text::Utf16ByteOrder(opening)) {
        // Excel's "Unicode text": UTF-16 with its byte order mark, read
        // through a UTF-8 copy so that the rest reads as any other file.
        std::FILE *copy = Utf16AsUtf8(opening, *order, file, name);
        m_file.reset(copy);
        m_records = CsvRecords(copy, name);
        m_utf16 = true;
        m_regular = false;
        if (fstat(fileno(copy), &m_status) == 0)
            m_total = static_cast<std::uint64_t>(m_status.st_size);
        opening = m_records.peek();
    }
    if (opening.starts_with(ZipMagic))
        throw TableError(name, 0,
            said(CALCOD_WORDING(
                "tables", "una cartella di lavoro si legge da un file, non dallo standard input o da una pipe")));
    if (opening.find('\0') != std::string_view::npos)
        throw TableError(
            name, 0, said(CALCOD_WORDING("tables", "non è una tabella: contiene dati binari (o testo in UTF-16)")));
    if (!options.sheet.empty())
        throw TableError(name, 0,
            said(CALCOD_WORDING("tables", "un testo delimitato non ha fogli, quindi nessuno di nome %1"),
                {options.sheet}));
    m_delimiter = options.delimiter != 0 ? options.delimiter : FindDelimiter(opening);
    m_records.setDelimiter(m_delimiter);
    m_encoding = options.encoding != Encoding::Auto ? options.encoding : GuessEncoding(opening);
    m_notice = options.notice;
    start(options);
}

std::optional<std::size_t> DelimitedReader::WidestRecord(
    const std::string &path, char delimiter, std::size_t headerLine)
{
    const std::unique_ptr<std::FILE, FileCloser> file(OpenForReading(path));
    if (!file)
        return std::nullopt;
    if (const auto widest = widestPlainRecord(file.get(), delimiter, headerLine))
        return widest;
    if (std::fseek(file.get(), 0, SEEK_SET) != 0)
        return std::nullopt;
    CsvRecords records(file.get(), path);
    const std::string_view opening = records.peek();
    if (opening.starts_with("\xFF\xFE") || opening.starts_with("\xFE\xFF"))
        return std::nullopt;
    records.setDelimiter(delimiter);
    records.setCountOnly(true);
    std::size_t widest = 0;
    try {
        while (records.next()) {
            const std::size_t count = records.fieldCount();
            if (records.line() <= headerLine || count <= widest)
                continue;
            bool blank = true;
            if (records.plain()) {
                // Its fields are the text between delimiters, as it stands.
                for (const char c : records.text())
                    blank = blank && (c == delimiter || IsBlankCell(std::string_view(&c, 1)));
            } else {
                for (std::size_t i = 0; i < count && blank; ++i)
                    blank = IsBlankCell(records.field(i));
            }
            if (!blank)
                widest = count;
        }
    } catch (const TableError &) {
        // Told by the reading that writes the copy.
    }
    return widest;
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

bool DelimitedReader::nextRecord() { return m_records.next() || atEnd(); }

bool DelimitedReader::atEnd()
{
    struct stat now
    {
    };
    if (m_regular && fstat(fileno(m_file.get()), &now) == 0 && ChangedBetween(m_status, now))
        throw TableError(
            name(), 0, said(CALCOD_WORDING("tables", "il file è cambiato durante la lettura: va letto di nuovo")));
    return false;
}

bool DelimitedReader::readRow(Row &row)
{
    if (!nextRecord())
        return false;
    m_records.findEveryField();
    row.line = m_records.line();
    const std::size_t count = m_records.fieldCount();
    row.cells.resize(count);
    if (m_records.plain()) {
        for (std::size_t i = 0; i < count; ++i)
            row.cells[i].assign(m_records.field(i));
        return true;
    }
    convert(row);
    return true;
}

bool DelimitedReader::readRowView(RowView &row)
{
    if (!nextRecord())
        return false;
    row.line = m_records.line();
    const std::size_t count = m_records.fieldCount();
    if (m_records.plain() && m_records.onlyWantedField()) {
        // Blank when its bytes are delimiters and blanks: seen at the first
        // byte of almost every row.
        row.blank = true;
        for (const char c : m_records.text()) {
            if (c != m_delimiter && c != ' ' && c != '\t' && c != '\r' && c != '\n') {
                row.blank = false;
                break;
            }
        }
        const std::size_t wanted = m_records.wantedField();
        row.cells.assign(count, {});
        if (wanted < count)
            row.cells[wanted] = m_records.wantedValue();
        return true;
    }
    row.cells.resize(count);
    if (m_records.plain()) {
        for (std::size_t i = 0; i < count; ++i)
            row.cells[i] = m_records.field(i);
        row.blank = IsBlank(row.cells);
        return true;
    }
    m_converted.line = row.line;
    m_converted.cells.resize(count);
    convert(m_converted);
    row.cells.assign(m_converted.cells.begin(), m_converted.cells.end());
    row.blank = IsBlank(row.cells);
    return true;
}

bool DelimitedReader::readCellRow(CellRow &row)
{
    if (!m_records.next())
        return atEnd();
    if (!m_records.onlyWantedField()) {
        // Quotes or bytes outside ASCII: read whole and converted.
        m_converted.line = m_records.line();
        m_converted.cells.resize(m_records.fieldCount());
        convert(m_converted);
        const std::size_t wanted = m_records.wantedField();
        row.line = m_converted.line;
        row.cells = m_converted.cells.size();
        row.cell = wanted < row.cells ? std::string_view(m_converted.cells[wanted]) : std::string_view();
        row.blank = IsBlank(m_converted.cells);
        row.source = m_records.text();
        return true;
    }
    takePlain(row);
    return true;
}

std::size_t DelimitedReader::readCellRows(std::span<CellRow> rows)
{
    if (!readCellRow(rows.front()))
        return 0;
    std::size_t got = 1;
    for (; got < rows.size() && m_records.nextPlain(); ++got)
        takePlain(rows[got]);
    return got;
}

void DelimitedReader::convert(Row &row)
{
    const std::size_t count = m_records.fieldCount();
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
                    said(CALCOD_WORDING("tables",
                             "un byte che non è UTF-8 in un file UTF-8, letto come il carattere Windows-1252 «%1» "
                             "(colonna %2)"),
                        {mended, std::to_string(i + 1)})));
        }
        CsvRecords::UndoubleQuotes(cell);
    }
}

} // namespace tables
