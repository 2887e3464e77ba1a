#pragma once

#include "FileSignatures.h"
#include "TableReader.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tables {

// Writes delimited text in a dialect: the delimiter, the encoding, a byte
// order mark and the line end of the file it copies. Cells are given in UTF-8
// and quoted only when they must be. Buffered; finish() says whether it all
// reached the file.
class CsvWriter
{
public:
    // name is for messages.
    CsvWriter(std::FILE *file, Dialect dialect, std::string name);
    ~CsvWriter();
    CsvWriter(const CsvWriter &) = delete;
    CsvWriter &operator=(const CsvWriter &) = delete;

    void writeRow(const std::vector<std::string> &cells);

    // A row a cell at a time: source is text already in the dialect (a row
    // as read, from TableReader::sourceText), cell one more cell after it.
    void source(std::string_view text);
    void cell(std::string_view utf8)
    {
        if (m_rowStarted)
            put(m_dialect.delimiter);
        else
            source({});
        if (plain(utf8))
            put(utf8);
        else
            escapedCell(utf8);
    }
    // count empty cells.
    void emptyCells(std::size_t count);
    // More cells, copied in one piece when none needs quotes (the findings
    // of a check, for one), else one by one.
    void cells(const std::vector<std::string_view> &cells);
    // The same for cells the caller knows to need no quotes and no recoding
    // (ASCII, no blank at either end, no quote, line break or delimiter).
    void cellsAsTheyStand(const std::vector<std::string_view> &cells);
    void endRow();
    // A whole row in one piece: source as read, count empty cells, then
    // joined (cells in the dialect, each after its delimiter), the line end.
    void row(std::string_view source, std::size_t empty, std::string_view joined)
    {
        const std::size_t size = source.size() + empty + joined.size() + 2;
        if (!m_started || m_rowStarted || m_capacity - m_used < size) {
            slowRow(source, empty, joined);
            return;
        }
        char *out = m_data + m_used;
        if (!source.empty())
            std::memcpy(out, source.data(), source.size());
        out += source.size();
        for (std::size_t i = 0; i < empty; ++i)
            *out++ = m_dialect.delimiter;
        if (!joined.empty())
            std::memcpy(out, joined.data(), joined.size());
        out += joined.size();
        if (m_dialect.crlf)
            *out++ = '\r';
        *out++ = '\n';
        m_used = static_cast<std::size_t>(out - m_data);
        if (m_used >= FlushBytes)
            flush();
    }

    // Writes what is buffered; throws TableError when the file refuses it.
    void finish();

    const Dialect &dialect() const { return m_dialect; }

private:
    // Written as it stands: nothing to quote or recode. Inline, as the hot
    // path of writing a large file.
    bool plain(std::string_view utf8) const
    {
        if (!utf8.empty() && (isBlank(utf8.front()) || isBlank(utf8.back()) || utf8.front() == '\xEF'))
            return false;
        if (StartsWithSignature(utf8))
            return false;
        const bool recoded = m_dialect.encoding == Encoding::Windows1252;
        bool special = false;
        for (const char c : utf8)
            special |= c == '"' || c == '\n' || c == '\r' || c == m_dialect.delimiter
                || (recoded && static_cast<unsigned char>(c) >= 0x80);
        return !special;
    }
    // Written to the file a megabyte at a time: each write costs the system
    // something besides its bytes, which a large copy then pays seldom.
    static constexpr std::size_t FlushBytes = 1 << 20;

    void escapedCell(std::string_view utf8);
    void slowRow(std::string_view source, std::size_t empty, std::string_view joined);
    // Room for size more bytes at m_data + m_used.
    char *room(std::size_t size)
    {
        if (m_capacity - m_used < size)
            grow(size);
        return m_data + m_used;
    }
    void grow(std::size_t size);
    void put(std::string_view text)
    {
        if (text.empty())
            return;
        std::memcpy(room(text.size()), text.data(), text.size());
        m_used += text.size();
    }
    void put(char c)
    {
        *room(1) = c;
        ++m_used;
    }
    std::string_view written(std::size_t from) const { return {m_data + from, m_used - from}; }
    bool copiedAsTheyStand(std::string_view text, std::size_t separators) const;
    // Adds cells with the delimiter between them (and before them when the
    // row is started); the delimiters added.
    std::size_t copy(const std::vector<std::string_view> &cells, bool started);
    static bool isBlank(char c) { return c == ' ' || c == '\t'; }
    void flushIfFull();
    void flush();

    std::FILE *m_file;
    Dialect m_dialect;
    std::string m_name;
    // Not cleared when made: only what is written is read.
    std::unique_ptr<char[]> m_buffer;
    char *m_data = nullptr; // m_buffer's
    std::size_t m_capacity = 0;
    std::size_t m_used = 0;
    bool m_rowStarted = false;
    bool m_started = false;
    bool m_failed = false;
};

} // namespace tables
