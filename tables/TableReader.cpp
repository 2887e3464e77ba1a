#include "TableReader.h"

#include "Columns.h"
#include "SystemErrorText.h"
#include "TableWording.h"

#include <algorithm>
#include <cstring>

namespace tables {

namespace {

// Enough to tell the code column from a chance match, few enough to keep.
constexpr std::size_t RowsLookedAt = 20;
constexpr std::size_t MostRowsKept = 4096;
// Rows of megabyte cells are looked at fewer.
constexpr std::size_t MostBytesKept = std::size_t{1} << 24;

bool isBlankText(std::string_view cell)
{
    return std::all_of(
        cell.begin(), cell.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

std::string placedText(const std::string &file, std::size_t line, const std::string &cell, const std::string &message)
{
    if (!cell.empty())
        return said(CALCOD_WORDING("tables", "%1: cella %2: %3"), {file, cell, message});
    if (line > 0)
        return said(CALCOD_WORDING("tables", "%1: riga %2: %3"), {file, std::to_string(line), message});
    return said(CALCOD_WORDING("tables", "%1: %2"), {file, message});
}

// Each cell a merged block covers takes the block's value, as a person reads
// the sheet: "Codice Fiscale" merged over two rows names the column in both.
// Only as far as the widest row, and within a bound of bytes, whatever the
// blocks claim.
void fillMerged(std::vector<std::vector<std::string>> &rows, const std::vector<std::size_t> &lines,
    const std::vector<MergedCells> &merged)
{
    std::size_t widest = 0;
    for (const auto &row : rows)
        widest = std::max(widest, row.size());
    std::size_t budget = MostBytesKept;
    for (const MergedCells &block : merged) {
        const auto first = std::lower_bound(lines.begin(), lines.end(), block.line);
        if (first == lines.end() || *first != block.line)
            continue;
        const auto &origin = rows[static_cast<std::size_t>(first - lines.begin())];
        if (block.column >= origin.size() || origin[block.column].empty())
            continue;
        const std::string value = origin[block.column];
        const std::size_t lastColumn = std::min(block.column + std::min(block.columns, MostBytesKept), widest);
        const std::size_t lastLine = block.line + std::min(block.lines, MostBytesKept);
        for (auto at = first; at != lines.end() && *at < lastLine; ++at) {
            auto &row = rows[static_cast<std::size_t>(at - lines.begin())];
            for (std::size_t column = block.column; column < lastColumn; ++column) {
                if (column < row.size() && !row[column].empty())
                    continue;
                if (value.size() + sizeof value > budget)
                    return;
                budget -= value.size() + sizeof value;
                if (row.size() <= column)
                    row.resize(column + 1);
                row[column] = value;
            }
        }
    }
}

} // namespace

bool IsBlank(const std::vector<std::string> &cells) { return std::all_of(cells.begin(), cells.end(), isBlankText); }

bool IsBlank(const std::vector<std::string_view> &cells)
{
    return std::all_of(cells.begin(), cells.end(), isBlankText);
}

bool IsBlankCell(std::string_view cell) { return isBlankText(cell); }

TableError::TableError(std::string file, std::size_t line, const std::string &message, std::string cell)
    : std::runtime_error(placedText(file, line, cell, message))
    , m_file(std::move(file))
    , m_line(line)
    , m_cell(std::move(cell))
    , m_message(message)
{
}

WriteFailed::WriteFailed(std::string file, int error)
    : TableError(
        std::move(file), 0, said(CALCOD_WORDING("tables", "scrittura non riuscita: %1"), {SystemErrorText(error)}))
    , m_error(error)
{
}

TableReader::TableReader(std::string name)
    : m_name(std::move(name))
{
}

void TableReader::start(const Options &options)
{
    // A header asked for further down is read up to, and the rows under it
    // looked at as well; blank rows cost little but are not let fill memory.
    const std::size_t wantedLine = options.headerRow;
    m_sheet = format() != Format::Delimited;
    Row row;
    std::size_t nonBlank = 0;
    std::size_t afterWanted = 0;
    std::size_t keptBytes = 0;
    try {
        while (m_kept.size() < MostRowsKept && keptBytes < MostBytesKept
            && (wantedLine == 0 ? nonBlank : afterWanted) < RowsLookedAt && readRow(row)) {
            for (const auto &cell : row.cells)
                keptBytes += cell.size() + sizeof cell;
            row.blank = IsBlank(row.cells);
            nonBlank += !row.blank;
            afterWanted += !row.blank && wantedLine > 0 && row.line >= wantedLine;
            m_kept.push_back(row);
            m_keptSource.emplace_back(readSourceText());
        }
    } catch (const TableError &) {
        m_startFault = std::current_exception();
    }
    std::vector<std::vector<std::string>> cells;
    std::vector<std::size_t> keptIndex;
    std::vector<std::size_t> lines;
    int wanted = -1;
    for (std::size_t i = 0; i < m_kept.size(); ++i) {
        if (m_kept[i].blank)
            continue;
        if (wantedLine > 0 && m_kept[i].line == wantedLine)
            wanted = static_cast<int>(cells.size());
        cells.push_back(m_kept[i].cells);
        keptIndex.push_back(i);
        lines.push_back(m_kept[i].line);
    }
    // A sheet that failed in its first rows is not read on to its merged
    // blocks, which stand after its rows.
    if (!m_startFault && !lines.empty())
        fillMerged(cells, lines, mergedCells(lines.back()));
    if (wantedLine > 0 && wanted < 0) {
        if (m_startFault)
            std::rethrow_exception(m_startFault);
        throw TableError(m_name, wantedLine,
            m_kept.empty() || m_kept.back().line < wantedLine
                ? said(CALCOD_WORDING("tables", "la riga d'intestazione indicata non c'è"))
                : said(CALCOD_WORDING("tables", "la riga d'intestazione indicata è vuota")));
    }
    HeaderFound found;
    try {
        found = FindHeader(cells, options.column, wanted, options.code);
    } catch (const std::invalid_argument &error) {
        throw TableError(m_name, 0, error.what());
    }
    m_codeColumn = found.column;
    for (std::size_t i = 0; i < cells.size() && !m_looksLikeList; ++i) {
        const auto &cellsOfRow = cells[i];
        m_looksLikeList = static_cast<int>(i) == found.row
            ? LooksLikeHeader(cellsOfRow)
            : found.column >= 0 && static_cast<std::size_t>(found.column) < cellsOfRow.size() && options.code
                && options.code(cellsOfRow[static_cast<std::size_t>(found.column)]);
    }
    if (found.row >= 0) {
        const std::size_t at = keptIndex[static_cast<std::size_t>(found.row)];
        for (std::size_t i = 0; i < at; ++i) {
            m_titles.push_back(std::move(m_kept[i]));
            m_titleSource.push_back(std::move(m_keptSource[i]));
        }
        // The header with its merged cells' values; the rows above, a
        // title, keep their cells as they were.
        m_header = cells[static_cast<std::size_t>(found.row)];
        m_headerLine = m_kept[at].line;
        m_lastLine = m_headerLine;
        m_headerSource = std::move(m_keptSource[at]);
        m_keptAt = at + 1;
    }
    m_source = &m_headerSource;
}

bool TableReader::takeKept(Row &row)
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
    return false;
}

void TableReader::counted(std::size_t line, bool blank)
{
    // A sheet leaves its empty rows out; the numbers of the rows tell them.
    if (m_sheet && line > m_lastLine + 1)
        m_blankRows += line - m_lastLine - 1;
    m_lastLine = line;
    m_blankRows += blank;
}

bool TableReader::next(Row &row)
{
    if (!takeKept(row)) {
        if (!readRow(row))
            return false;
        row.blank = IsBlank(row.cells);
    }
    counted(row.line, row.blank);
    return true;
}

bool TableReader::next(RowView &row)
{
    if (takeKept(m_viewed)) {
        row.line = m_viewed.line;
        row.cells.assign(m_viewed.cells.begin(), m_viewed.cells.end());
        row.blank = m_viewed.blank;
    } else {
        if (!readRowView(row))
            return false;
    }
    counted(row.line, row.blank);
    return true;
}

void TableReader::wantOnlyColumn(std::size_t column)
{
    m_onlyColumn = static_cast<int>(column);
    onlyColumnWanted(column);
}

bool TableReader::next(CellRow &row)
{
    const auto column = static_cast<std::size_t>(m_onlyColumn);
    // Past the kept rows, as nearly every row is, they are not looked for.
    if ((m_source != nullptr || m_startFault) && takeKept(m_viewed)) {
        row.line = m_viewed.line;
        row.cells = m_viewed.cells.size();
        row.cell = column < row.cells ? std::string_view(m_viewed.cells[column]) : std::string_view();
        row.blank = m_viewed.blank;
        row.source = *m_source;
    } else if (!readCellRow(row)) {
        return false;
    }
    counted(row.line, row.blank);
    return true;
}

std::size_t TableReader::next(std::span<CellRow> rows)
{
    if (rows.empty())
        return 0;
    if (m_source != nullptr || m_startFault)
        return next(rows.front()) ? 1 : 0;
    const std::size_t got = readCellRows(rows);
    for (std::size_t i = 0; i < got; ++i)
        counted(rows[i].line, rows[i].blank);
    return got;
}

bool TableReader::readCellRow(CellRow &row)
{
    if (!readRowView(m_cellView))
        return false;
    const auto column = static_cast<std::size_t>(m_onlyColumn);
    row.line = m_cellView.line;
    row.cells = m_cellView.cells.size();
    row.cell = column < row.cells ? m_cellView.cells[column] : std::string_view();
    row.blank = m_cellView.blank;
    row.source = readSourceText();
    return true;
}

bool TableReader::readRowView(RowView &row)
{
    if (!readRow(m_viewed))
        return false;
    row.line = m_viewed.line;
    row.cells.assign(m_viewed.cells.begin(), m_viewed.cells.end());
    row.blank = IsBlank(row.cells);
    return true;
}

std::string_view TableReader::sourceText() const { return m_source ? std::string_view(*m_source) : readSourceText(); }

} // namespace tables
