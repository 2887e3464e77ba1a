#include "CsvWriter.h"

#include "AsciiWords.h"
#include "TextEncoding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace tables {

namespace {

constexpr std::string_view ByteOrderMark = text::Utf8ByteOrderMark;

// The bytes that keep joined cells from going out in one piece, looked up
// rather than compared one by one: this runs on every row of a large file.
constexpr std::array<bool, 256> JoinBreakers = [] {
    std::array<bool, 256> breakers{};
    for (const unsigned char c : {'"', '\n', '\r', ' ', '\t'})
        breakers[c] = true;
    for (std::size_t c = 0x80; c < breakers.size(); ++c)
        breakers[c] = true;
    return breakers;
}();

} // namespace

CsvWriter::CsvWriter(std::FILE *file, Dialect dialect, std::string name)
    : m_file(file)
    , m_dialect(dialect)
    , m_name(std::move(name))
{
    if (m_dialect.encoding == Encoding::Auto)
        m_dialect.encoding = Encoding::Utf8;
    // Room for a row past the point of flushing; a longer one grows it.
    m_capacity = FlushBytes + (1 << 16);
    m_buffer.reset(new char[m_capacity]);
    m_data = m_buffer.get();
}

void CsvWriter::grow(std::size_t size)
{
    const std::size_t capacity = std::max(m_capacity * 2, m_used + size);
    std::unique_ptr<char[]> grown(new char[capacity]);
    std::memcpy(grown.get(), m_data, m_used);
    m_buffer = std::move(grown);
    m_data = m_buffer.get();
    m_capacity = capacity;
}

void CsvWriter::slowRow(std::string_view text, std::size_t empty, std::string_view joined)
{
    source(text);
    emptyCells(empty);
    put(joined);
    endRow();
}

// Whatever finish() did not write is lost with an error already reported,
// or the writer is dropped by an exception being handled.
CsvWriter::~CsvWriter() = default;

void CsvWriter::writeRow(const std::vector<std::string> &cells)
{
    for (const auto &text : cells)
        cell(text);
    endRow();
}

void CsvWriter::source(std::string_view text)
{
    if (!m_started && m_dialect.byteOrderMark && m_dialect.encoding == Encoding::Utf8)
        put(ByteOrderMark);
    m_started = true;
    put(text);
    m_rowStarted = true;
}

void CsvWriter::escapedCell(std::string_view utf8)
{
    // Blanks around a cell and a byte order mark at its start would be taken
    // off by a reader, and a workbook's signature at the start of the file
    // would make it a workbook; quotes keep them.
    const bool quoted = utf8.find_first_of(std::string_view("\"\r\n")) != std::string_view::npos
        || utf8.find(m_dialect.delimiter) != std::string_view::npos
        || (!utf8.empty() && (isBlank(utf8.front()) || isBlank(utf8.back()))) || utf8.starts_with(ByteOrderMark)
        || StartsWithSignature(utf8);
    std::string text = m_dialect.encoding == Encoding::Windows1252 ? Utf8ToWindows1252(utf8) : std::string(utf8);
    if (quoted) {
        for (std::size_t at = text.find('"'); at != std::string::npos; at = text.find('"', at + 2))
            text.insert(at, 1, '"');
        put('"');
        put(text);
        put('"');
    } else {
        put(text);
    }
}

void CsvWriter::emptyCells(std::size_t count)
{
    if (count == 0)
        return;
    if (!m_rowStarted) {
        source({});
        --count;
    }
    std::memset(room(count), m_dialect.delimiter, count);
    m_used += count;
}

// Whether text (the cells just copied, with separators between them) holds
// none of JoinBreakers and separators delimiters alone: eight bytes at a
// time, as this runs on every row of a large file.
bool CsvWriter::copiedAsTheyStand(std::string_view text, std::size_t separators) const
{
    using namespace text::words;
    std::size_t found = 0;
    std::size_t at = 0;
    // A word without bytes below '!' and without quotes holds no breaker; one
    // with (a tab as the delimiter, say) is looked at byte by byte.
    for (; std::endian::native == std::endian::little && at + 8 <= text.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, sizeof word);
        if ((word & HighBits) != 0)
            return false;
        if ((((word - ByteMask * '!') & ~word & HighBits) | BytesOf(word, '"')) != 0)
            break;
        found += CountFlags(BytesOf(word, m_dialect.delimiter));
    }
    for (; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (JoinBreakers[c])
            return false;
        found += text[at] == m_dialect.delimiter;
    }
    return found == separators;
}

std::size_t CsvWriter::copy(const std::vector<std::string_view> &cells, bool started)
{
    const std::size_t separators = cells.size() - (started ? 0 : 1);
    std::size_t size = separators;
    for (const auto cell : cells)
        size += cell.size();
    char *out = room(size);
    m_used += size;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0 || started)
            *out++ = m_dialect.delimiter;
        // A short cell byte by byte: cheaper than a call of memcpy.
        if (cells[i].size() >= 8) {
            std::memcpy(out, cells[i].data(), cells[i].size());
            out += cells[i].size();
        } else {
            for (const char c : cells[i])
                *out++ = c;
        }
    }
    return separators;
}

void CsvWriter::cellsAsTheyStand(const std::vector<std::string_view> &cells)
{
    if (cells.empty())
        return;
    const bool started = m_rowStarted;
    if (!started)
        source({});
    copy(cells, started);
}

void CsvWriter::cells(const std::vector<std::string_view> &cells)
{
    if (cells.empty())
        return;
    const bool started = m_rowStarted;
    if (!started)
        source({});
    const std::size_t from = m_used;
    const std::size_t separators = copy(cells, started);
    if (copiedAsTheyStand(written(from), separators))
        return;
    m_used = from;
    m_rowStarted = started;
    for (const auto text : cells)
        cell(text);
}

void CsvWriter::endRow()
{
    if (!m_rowStarted)
        source({});
    put(m_dialect.crlf ? std::string_view("\r\n") : std::string_view("\n"));
    m_rowStarted = false;
    flushIfFull();
}

void CsvWriter::flushIfFull()
{
    if (m_used >= FlushBytes)
        flush();
}

void CsvWriter::flush()
{
    if (m_failed)
        return;
    if (m_used > 0 && std::fwrite(m_data, 1, m_used, m_file) != m_used)
        m_failed = true;
    m_used = 0;
    if (m_failed)
        throw WriteFailed(m_name, errno);
}

void CsvWriter::finish()
{
    flush();
    if (std::fflush(m_file) != 0) {
        m_failed = true;
        throw WriteFailed(m_name, errno);
    }
}

} // namespace tables
