#include "CsvWriter.h"

#include "TextEncoding.h"

#include <array>
#include <cerrno>
#include <cstring>

namespace tables {

namespace {

constexpr std::size_t FlushBytes = 1 << 16;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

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
    m_buffer.reserve(FlushBytes * 2);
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
        m_buffer += ByteOrderMark;
    m_started = true;
    m_buffer += text;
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
    if (quoted)
        m_buffer += '"';
    const std::size_t from = m_buffer.size();
    if (m_dialect.encoding == Encoding::Windows1252)
        m_buffer += Utf8ToWindows1252(utf8);
    else
        m_buffer += utf8;
    if (quoted) {
        for (std::size_t at = m_buffer.find('"', from); at != std::string::npos; at = m_buffer.find('"', at + 2))
            m_buffer.insert(at, 1, '"');
        m_buffer += '"';
    }
}

bool CsvWriter::joinedCells(std::string_view joined, std::size_t count)
{
    std::size_t delimiters = 0;
    bool special = false;
    for (const char c : joined) {
        delimiters += c == m_dialect.delimiter;
        special |= JoinBreakers[static_cast<unsigned char>(c)];
    }
    if (special || delimiters + 1 != count)
        return false;
    if (m_rowStarted)
        m_buffer += m_dialect.delimiter;
    else
        source({});
    m_buffer += joined;
    return true;
}

void CsvWriter::endRow()
{
    if (!m_rowStarted)
        source({});
    m_buffer += m_dialect.crlf ? "\r\n" : "\n";
    m_rowStarted = false;
    flushIfFull();
}

void CsvWriter::flushIfFull()
{
    if (m_buffer.size() >= FlushBytes)
        flush();
}

void CsvWriter::flush()
{
    if (m_failed)
        return;
    if (!m_buffer.empty() && std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file) != m_buffer.size())
        m_failed = true;
    m_buffer.clear();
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
