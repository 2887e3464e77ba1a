#pragma once

#include "FileSignatures.h"
#include "TableReader.h"

#include <cstdio>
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
            m_buffer += m_dialect.delimiter;
        else
            source({});
        if (plain(utf8))
            m_buffer += utf8;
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
    void escapedCell(std::string_view utf8);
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
    std::string m_buffer;
    bool m_rowStarted = false;
    bool m_started = false;
    bool m_failed = false;
};

} // namespace tables
