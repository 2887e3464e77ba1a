#include "TableReader.h"

#include "Columns.h"
#include "SystemErrorText.h"

#include <cstring>

namespace tables {

namespace {

// Enough to tell the code column from a chance match, few enough to keep.
constexpr std::size_t RowsLookedAt = 20;

std::string placeText(const std::string &file, std::size_t line, const std::string &cell)
{
    std::string text = file + ": ";
    if (!cell.empty())
        text += "cella " + cell + ": ";
    else if (line > 0)
        text += "riga " + std::to_string(line) + ": ";
    return text;
}

} // namespace

TableError::TableError(std::string file, std::size_t line, const std::string &message, std::string cell)
    : std::runtime_error(placeText(file, line, cell) + message)
    , m_file(std::move(file))
    , m_line(line)
    , m_cell(std::move(cell))
    , m_message(message)
{
}

WriteFailed::WriteFailed(std::string file, int error)
    : TableError(std::move(file), 0, "scrittura non riuscita: " + SystemErrorText(error))
    , m_error(error)
{
}

TableReader::TableReader(std::string name)
    : m_name(std::move(name))
{
}

void TableReader::start(const Options &options)
{
    Row row;
    try {
        while (m_kept.size() < RowsLookedAt && readRow(row)) {
            m_kept.push_back(row);
            m_keptSource.emplace_back(readSourceText());
        }
    } catch (const TableError &) {
        m_startFault = std::current_exception();
    }
    std::vector<std::vector<std::string>> cells;
    cells.reserve(m_kept.size());
    for (const auto &kept : m_kept)
        cells.push_back(kept.cells);
    CodeColumn found;
    try {
        found = FindCodeColumn(cells, options.column);
    } catch (const std::invalid_argument &error) {
        throw TableError(m_name, m_kept.empty() ? 0 : m_kept.front().line, error.what());
    }
    m_codeColumn = found.column;
    // A list of persons without codes has its header all the same.
    if (found.header || (found.column < 0 && !m_kept.empty() && LooksLikeHeader(m_kept.front().cells))) {
        m_header = std::move(m_kept.front().cells);
        m_headerLine = m_kept.front().line;
        m_headerSource = std::move(m_keptSource.front());
        m_keptAt = 1;
    }
    m_source = &m_headerSource;
}

bool TableReader::next(Row &row)
{
    if (m_keptAt < m_kept.size()) {
        row = std::move(m_kept[m_keptAt]);
        m_source = &m_keptSource[m_keptAt];
        ++m_keptAt;
        return true;
    }
    if (m_startFault) {
        auto fault = m_startFault;
        m_startFault = nullptr;
        std::rethrow_exception(fault);
    }
    m_source = nullptr;
    if (!m_kept.empty()) {
        m_kept = {};
        m_keptSource = {};
        m_keptAt = 0;
    }
    return readRow(row);
}

std::string_view TableReader::sourceText() const { return m_source ? std::string_view(*m_source) : readSourceText(); }

} // namespace tables
