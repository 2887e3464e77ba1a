#include "CheckedCells.h"
#include "Commands.h"
#include "TableRows.h"

#include <array>
#include <iostream>

namespace cli {

namespace {

class CheckedColumns : public AddedColumns
{
public:
    std::optional<int> start(tables::TableReader &reader, const std::vector<std::string> &) override
    {
        if (reader.codeColumn() >= 0) {
            m_column = static_cast<std::size_t>(reader.codeColumn());
            m_name = reader.name();
            // The row is copied as read: only the code is looked at.
            reader.wantOnlyColumn(m_column);
            return std::nullopt;
        }
        // Read before anything is said: a fault in the first rows is told alone.
        tables::Row first;
        bool any = false;
        while (!any && reader.next(first))
            any = !first.blank;
        std::cerr << "codfisc: " << reader.name()
                  << (any ? ": nessuna colonna di codici trovata; indicala con --column\n" : ": nessuna riga\n");
        return ExitUsage;
    }

    bool cellsAsTheyStand(char delimiter) const override { return m_cells.needNoQuotes(delimiter); }

    std::vector<std::string> titles() const override
    {
        return {reading::CheckedColumnTitles.begin(), reading::CheckedColumnTitles.end()};
    }

    bool add(const tables::Row &row, std::vector<std::string_view> &cells) override
    {
        return addCode(row.line,
            m_column < row.cells.size() ? std::string_view(row.cells[m_column]) : std::string_view(),
            row.cells.size() > m_column, cells);
    }

    bool addFromViews(const tables::RowView &row, std::vector<std::string_view> &cells) override
    {
        return addCode(row.line, m_column < row.cells.size() ? row.cells[m_column] : std::string_view(),
            row.cells.size() > m_column, cells);
    }

    bool addJoined(const tables::RowView &row, char delimiter, std::string &joined, bool &isJoined,
        std::vector<std::string_view> &cells) override
    {
        decode(row.line, m_column < row.cells.size() ? row.cells[m_column] : std::string_view(),
            row.cells.size() > m_column);
        isJoined = reading::CheckedCells::Join(m_decoded, delimiter, joined);
        if (!isJoined) {
            const auto &found = m_cells.of(m_decoded);
            cells.assign(found.begin(), found.end());
        }
        return m_decoded.check.verdict != reading::Verdict::Invalid;
    }

    bool addCell(const tables::CellRow &row, std::size_t, char delimiter, std::string &joined, bool &isJoined,
        std::vector<std::string_view> &cells) override
    {
        decode(row.line, row.cell, row.cells > m_column);
        isJoined = reading::CheckedCells::Join(m_decoded, delimiter, joined);
        if (!isJoined) {
            const auto &found = m_cells.of(m_decoded);
            cells.assign(found.begin(), found.end());
        }
        return m_decoded.check.verdict != reading::Verdict::Invalid;
    }

private:
    void decode(std::size_t line, std::string_view code, bool hasColumn)
    {
        if (!hasColumn)
            std::cerr << "codfisc: " << m_name << ": riga " << line << ": la riga non ha la colonna " << m_column + 1
                      << ", quella dei codici\n";
        reading::Decode(code, m_today, reading::Normalize::No, m_decoded);
    }

    bool addCode(std::size_t line, std::string_view code, bool hasColumn, std::vector<std::string_view> &cells)
    {
        decode(line, code, hasColumn);
        const auto &found = m_cells.of(m_decoded);
        cells.assign(found.begin(), found.end());
        return m_decoded.check.verdict != reading::Verdict::Invalid;
    }

    const reading::Date m_today = Today();
    std::size_t m_column = 0;
    std::string m_name;
    reading::DecodedCode m_decoded;
    reading::CheckedCells m_cells;
};

} // namespace

int CheckCsv(const std::string &path, const tables::Options &options)
{
    CheckedColumns columns;
    return WriteWithColumns(path, options, columns);
}

} // namespace cli
