#include "CsvRecords.h"

#include "AsciiWords.h"
#include "SystemErrorText.h"
#include "TableReader.h"
#include "TableWording.h"
#include "Unicode.h"

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace tables {

namespace {

constexpr std::size_t ChunkBytes = 1 << 16;
constexpr std::string_view ByteOrderMark = text::Utf8ByteOrderMark;

using text::words::ByteMask;
using text::words::HighBits;
constexpr std::uint64_t QuoteBytes = ByteMask * '"';
constexpr auto zeroBytes = text::words::ZeroBytes;

} // namespace

CsvRecords::CsvRecords(std::FILE *file, std::string name)
    : m_file(file)
    , m_name(std::move(name))
    , m_buffer(ChunkBytes * 2 + Slack)
{
}

CsvRecords::CsvRecords(std::string_view text, std::string name)
    : m_file(nullptr)
    , m_name(std::move(name))
    , m_buffer(text.size() + Slack)
    , m_end(text.size())
    , m_eof(true)
    , m_bytesRead(text.size())
{
    text.copy(m_buffer.data(), text.size());
}

void CsvRecords::settle()
{
    // The first line goes the long way, for its byte order mark and line end.
    m_plainLines = !m_atStart && m_wanted != NoField && !m_countOnly && m_delimiter != '"' && m_delimiter != '\n'
        && m_delimiter != '\r' && m_delimiter != '\0' && static_cast<unsigned char>(m_delimiter) < 0x80;
}

void CsvRecords::fail(std::size_t line, const std::string &message) const { throw TableError(m_name, line, message); }

std::string_view CsvRecords::peek()
{
    while (m_end - m_begin < PeekBytes && fill()) { }
    std::string_view start(m_buffer.data() + m_begin, m_end - m_begin);
    if (m_atStart && start.starts_with(ByteOrderMark))
        start.remove_prefix(ByteOrderMark.size());
    return start;
}

// Moves what is left to the front and reads more after it; the buffer grows
// only for a line longer than itself.
bool CsvRecords::fill()
{
    if (m_eof)
        return false;
    if (m_begin > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_begin, m_end - m_begin);
        m_end -= m_begin;
        m_begin = 0;
    }
    if (m_buffer.size() - Slack - m_end < ChunkBytes) {
        if (m_buffer.size() - Slack > MaxRecordBytes + ChunkBytes)
            fail(m_lineNumber + 1,
                said(CALCOD_WORDING("tables", "una riga più lunga di %1 byte"), {std::to_string(MaxRecordBytes)}));
        m_buffer.resize((m_buffer.size() - Slack) * 2 + Slack);
    }
    const std::size_t got = std::fread(m_buffer.data() + m_end, 1, m_buffer.size() - Slack - m_end, m_file);
    if (got == 0) {
        if (std::ferror(m_file))
            fail(
                m_lineNumber + 1, said(CALCOD_WORDING("tables", "lettura non riuscita: %1"), {SystemErrorText(errno)}));
        m_eof = true;
        return false;
    }
    m_end += got;
    m_bytesRead += got;
    return true;
}

bool CsvRecords::readLine(std::string_view &line)
{
    std::size_t searched = m_begin;
    for (;;) {
        const char *data = m_buffer.data();
        const void *newline = std::memchr(data + searched, '\n', m_end - searched);
        if (newline != nullptr) {
            const auto at = static_cast<std::size_t>(static_cast<const char *>(newline) - data);
            line = std::string_view(data + m_begin, at - m_begin);
            m_begin = at + 1;
            break;
        }
        const std::size_t done = m_end - m_begin;
        if (!fill()) {
            if (m_begin == m_end)
                return false;
            line = std::string_view(m_buffer.data() + m_begin, m_end - m_begin);
            m_begin = m_end;
            break;
        }
        searched = m_begin + done;
    }
    ++m_lineNumber;
    const bool carriageReturn = !line.empty() && line.back() == '\r';
    if (carriageReturn)
        line.remove_suffix(1);
    if (m_atStart) {
        m_atStart = false;
        settle();
        m_crlf = carriageReturn;
        m_byteOrderMark = line.starts_with(ByteOrderMark);
        if (m_byteOrderMark)
            line.remove_prefix(ByteOrderMark.size());
    }
    return true;
}

bool CsvRecords::nextPlainLine()
{
    // The bytes read here are ASCII up to the line end, so that one byte
    // never borrows from another below it: a zero byte is found in three
    // steps. Above a byte that is not ASCII the flags may be wrong, but
    // such a byte before the line end sends the line the long way.
    constexpr std::uint64_t Low = 0x7F7F7F7F7F7F7F7F;
    const auto zeroes = [](std::uint64_t word) { return ~(word + Low) & HighBits; };
    constexpr std::uint64_t Newlines = ByteMask * '\n';
    const std::uint64_t delimiters = ByteMask * static_cast<unsigned char>(m_delimiter);
    const char *const start = m_buffer.data() + m_begin;
    const std::size_t size = m_end - m_begin;
    const std::size_t wanted = m_wanted;
    std::size_t count = 0; // delimiters before at
    std::size_t first = 0;
    std::size_t second = NoField;
    // Places the delimiters of found around the wanted field, counts them all.
    const auto take = [&](std::uint64_t found, std::size_t at) {
        for (; second == NoField && found != 0; found &= found - 1) {
            ++count;
            const std::size_t delimiter = at + static_cast<std::size_t>(std::countr_zero(found)) / 8;
            if (count == wanted)
                first = delimiter + 1;
            else if (count == wanted + 1)
                second = delimiter;
        }
        count += text::words::CountFlags(found);
    };
    // Words past the end hold what an earlier read left there (Slack keeps
    // them readable): a line end found among them is no line end yet.
    std::size_t at = 0;
    std::uint64_t word;
    std::uint64_t newlines;
    for (;; at += 8) {
        if (at >= size)
            return false;
        std::memcpy(&word, start + at, sizeof word);
        newlines = zeroes(word ^ Newlines);
        if (newlines != 0)
            break;
        if (((word & HighBits) | zeroes(word ^ QuoteBytes)) != 0)
            return false;
        take(zeroes(word ^ delimiters), at);
    }
    const std::uint64_t newline = newlines & -newlines;
    // The bytes up to the line end, that included.
    const std::uint64_t scope = newline ^ (newline - 1);
    at += static_cast<std::size_t>(std::countr_zero(newline)) / 8;
    if (at >= size || (((word & HighBits) | zeroes(word ^ QuoteBytes)) & scope) != 0)
        return false;
    take(zeroes(word ^ delimiters) & scope, at & ~std::size_t{7});
    m_begin += at + 1;
    ++m_lineNumber;
    m_firstLine = m_lineNumber;
    const std::size_t length = at > 0 && start[at - 1] == '\r' ? at - 1 : at;
    m_text = std::string_view(start, length);
    m_spans.clear();
    m_plain = true;
    m_fieldCount = count + 1;
    if (count < wanted)
        m_wantedSpan = {length, length};
    else
        m_wantedSpan = {first, second == NoField ? length : second};
    return true;
}

bool CsvRecords::nextRecord()
{
    std::string_view line;
    if (!readLine(line))
        return false;

    m_firstLine = m_lineNumber;
    m_text = line;
    bool joined = false;
    while (scan() == Scan::Open) {
        if (!joined) {
            m_joined.assign(line);
            joined = true;
        }
        if (!readLine(line))
            fail(m_firstLine,
                said(CALCOD_WORDING("tables", "un campo tra virgolette non si chiude prima della fine del file")));
        m_joined += '\n';
        m_joined += line;
        if (m_joined.size() > MaxRecordBytes)
            fail(m_firstLine,
                said(CALCOD_WORDING("tables", "un campo tra virgolette non si chiude entro %1 byte"),
                    {std::to_string(MaxRecordBytes)}));
        m_text = m_joined;
    }
    return true;
}

// Finds the fields of m_text: RFC 4180, with blanks allowed around a quoted
// field, and a quote inside an unquoted field taken as it stands, as
// spreadsheets read it.
CsvRecords::Scan CsvRecords::scan()
{
    m_spans.clear();
    const std::string_view text = m_text;
    // Most records hold neither quotes nor letters outside ASCII: one pass,
    // eight bytes at a time.
    m_plain = true;
    std::size_t fieldStart = 0;
    std::size_t at = 0;
    std::size_t delimiterCount = 0;
    const std::uint64_t delimiters = ByteMask * static_cast<unsigned char>(m_delimiter);
    // The last bytes are read as a word too while the buffer holds eight past
    // them (the next line, or bytes read before), the bytes past the record
    // masked off.
    const std::size_t rounded = (text.size() + 7) & ~std::size_t{7};
    const auto buffer = reinterpret_cast<std::uintptr_t>(m_buffer.data());
    const auto start = reinterpret_cast<std::uintptr_t>(text.data());
    const bool padded = start >= buffer && start - buffer + rounded <= m_buffer.size();
    const std::size_t inWords = std::endian::native != std::endian::little ? 0
        : padded                                                           ? rounded
                                                                           : text.size() & ~std::size_t{7};
    const std::uint64_t lastMask = ~std::uint64_t{0} >> (8 * (rounded - text.size()));
    m_wantedSpan = {0, text.size()};
    // Counts the delimiter at position; true once it ends the wanted field.
    const auto wantedDelimiter = [this](std::size_t &count, std::size_t position) {
        ++count;
        if (count == m_wanted)
            m_wantedSpan.first = position + 1;
        else if (count == m_wanted + 1)
            m_wantedSpan.second = position;
        return count > m_wanted;
    };
    for (; at < inWords; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, sizeof word);
        if (at + 8 > text.size())
            word &= lastMask;
        if ((word & HighBits) != 0 || zeroBytes(word ^ QuoteBytes) != 0) {
            m_plain = false;
            break;
        }
        std::uint64_t found = zeroBytes(word ^ delimiters);
        if (m_countOnly || delimiterCount > m_wanted) {
            delimiterCount += text::words::CountFlags(found);
            continue;
        }
        if (m_wanted != NoField) {
            // Only the delimiters around the wanted field are placed.
            for (; found != 0; found &= found - 1) {
                const std::size_t delimiter = at + static_cast<std::size_t>(std::countr_zero(found)) / 8;
                if (wantedDelimiter(delimiterCount, delimiter)) {
                    found &= found - 1;
                    break;
                }
            }
            delimiterCount += text::words::CountFlags(found);
            continue;
        }
        for (; found != 0; found &= found - 1) {
            // Little-endian: the lowest set bit is the first byte.
            const std::size_t delimiter = at + static_cast<std::size_t>(std::countr_zero(found)) / 8;
            m_spans.emplace_back(fieldStart, delimiter);
            fieldStart = delimiter + 1;
        }
    }
    if (m_countOnly && m_plain) {
        for (; at < text.size() && m_plain; ++at) {
            delimiterCount += text[at] == m_delimiter;
            m_plain = text[at] != '"' && static_cast<unsigned char>(text[at]) < 0x80;
        }
        if (m_plain) {
            m_fieldCount = delimiterCount + 1;
            return Scan::Complete;
        }
    }
    if (m_wanted != NoField && m_plain) {
        for (; at < text.size() && m_plain; ++at) {
            if (text[at] == m_delimiter && delimiterCount <= m_wanted)
                wantedDelimiter(delimiterCount, at);
            else
                delimiterCount += text[at] == m_delimiter;
            m_plain = text[at] != '"' && static_cast<unsigned char>(text[at]) < 0x80;
        }
        if (m_plain) {
            if (delimiterCount < m_wanted)
                m_wantedSpan = {text.size(), text.size()};
            m_fieldCount = delimiterCount + 1;
            return Scan::Complete;
        }
    }
    for (; at < text.size() && m_plain; ++at) {
        const char c = text[at];
        if (c == m_delimiter) {
            m_spans.emplace_back(fieldStart, at);
            fieldStart = at + 1;
        }
        m_plain = c != '"' && static_cast<unsigned char>(c) < 0x80;
    }
    if (m_plain) {
        m_spans.emplace_back(fieldStart, text.size());
        m_fieldCount = m_spans.size();
        return Scan::Complete;
    }
    m_spans.clear();
    std::size_t i = 0;
    for (;;) {
        const std::size_t start = i;
        std::size_t j = i;
        while (j < text.size() && isBlank(text[j]))
            ++j;
        if (j < text.size() && text[j] == '"') {
            ++j;
            for (;;) {
                const auto quote = text.find('"', j);
                if (quote == std::string_view::npos)
                    return Scan::Open;
                if (quote + 1 < text.size() && text[quote + 1] == '"') {
                    j = quote + 2;
                    continue;
                }
                j = quote + 1;
                break;
            }
            while (j < text.size() && isBlank(text[j]))
                ++j;
            if (j < text.size() && text[j] != m_delimiter)
                fail(m_firstLine,
                    said(CALCOD_WORDING("tables", "testo dopo le virgolette di chiusura del campo %1"),
                        {std::to_string(m_spans.size() + 1)}));
        } else {
            const auto delimiter = text.find(m_delimiter, j);
            j = delimiter == std::string_view::npos ? text.size() : delimiter;
        }
        m_spans.emplace_back(start, j);
        if (j >= text.size())
            break;
        i = j + 1;
    }
    m_fieldCount = m_spans.size();
    return Scan::Complete;
}

void CsvRecords::findEveryField()
{
    if (!onlyWantedField())
        return;
    const std::size_t wanted = m_wanted;
    m_wanted = NoField;
    scan();
    m_wanted = wanted;
}

void CsvRecords::UndoubleQuotes(std::string &field)
{
    if (field.find('"') == std::string::npos)
        return;
    std::size_t to = 0;
    for (std::size_t from = 0; from < field.size(); ++from) {
        field[to++] = field[from];
        if (field[from] == '"' && from + 1 < field.size() && field[from + 1] == '"')
            ++from;
    }
    field.resize(to);
}

std::string_view CsvRecords::unquoted(std::string_view value) const
{
    while (!value.empty() && isBlank(value.front()))
        value.remove_prefix(1);
    while (!value.empty() && isBlank(value.back()))
        value.remove_suffix(1);
    // Doubled quotes inside stay doubled: no tax code holds one, so the code
    // is invalid either way, and the hot path copies nothing.
    if (value.size() >= 2 && value.front() == '"')
        value = value.substr(1, value.size() - 2);
    return value;
}

} // namespace tables
