#include "Csv.h"

#include "ArchiveError.h"
#include "DelimitedReader.h"
#include "TableReader.h"

namespace archive {

CsvReader::CsvReader(std::string_view text)
    : m_records(text, {})
{
    m_records.setDelimiter(tables::DelimitedReader::FindDelimiter(m_records.peek()));
}

bool CsvReader::next(std::vector<std::string> &fields)
{
    fields.clear();
    try {
        do {
            if (!m_records.next())
                return false;
        } while (m_records.text().empty());
    } catch (const tables::TableError &error) {
        throw ArchiveError(error.line(), error.message());
    }
    fields.reserve(m_records.fieldCount());
    for (std::size_t i = 0; i < m_records.fieldCount(); ++i) {
        fields.emplace_back(m_records.field(i));
        if (!m_records.plain())
            tables::CsvRecords::UndoubleQuotes(fields.back());
    }
    return true;
}

} // namespace archive
