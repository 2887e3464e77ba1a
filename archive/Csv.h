#pragma once

#include "CsvRecords.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace archive {

// The records of a comma-separated text, read by the tables' reader: fields
// in double quotes where they hold the delimiter or quotes (doubled), lines
// ended by LF or CRLF, the delimiter found from the first lines (a spreadsheet
// with Italian settings saves with semicolons). A quoted field left open at
// the end means the file was cut short: ArchiveError.
class CsvReader
{
public:
    explicit CsvReader(std::string_view text);

    // The next record into fields; false at the end of the text. Blank lines
    // are skipped.
    bool next(std::vector<std::string> &fields);

    // The line on which the last record returned starts, counted from 1.
    std::size_t line() const { return m_records.line(); }

private:
    tables::CsvRecords m_records;
};

} // namespace archive
