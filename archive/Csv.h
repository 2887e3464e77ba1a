#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace archive {

// The records of a comma-separated text, fields in double quotes where they
// hold commas or quotes (doubled), lines ended by LF or CRLF. A quoted field
// left open at the end means the file was cut short: ArchiveError. A
// spreadsheet with Italian settings saves with semicolons: when the first line
// has more of them than commas, they separate the fields.
class CsvReader
{
public:
    explicit CsvReader(std::string_view text);

    // The next record into fields; false at the end of the text. Blank lines
    // are skipped.
    bool next(std::vector<std::string> &fields);

    // The line on which the last record returned starts, counted from 1.
    std::size_t line() const { return m_recordLine; }

private:
    std::string_view m_text;
    char m_delimiter = ',';
    std::size_t m_at = 0;
    std::size_t m_line = 1;
    std::size_t m_recordLine = 0;
};

} // namespace archive
