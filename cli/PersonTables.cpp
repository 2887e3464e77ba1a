#include "Commands.h"
#include "EncodedAhead.h"
#include "PersonRows.h"
#include "TableRows.h"

#include <cstdint>
#include <cstring>
#include <iostream>
#include <memory>
#include <stdexcept>

namespace cli {

namespace {

// The columns of the persons, found or named by --columns; said and ended
// when some are missing.
class PersonColumnsBase : public AddedColumns
{
public:
    PersonColumnsBase(std::string choice, bool messages)
        : m_choice(std::move(choice))
        , m_messages(messages)
    {
    }

    bool wantsHeader() const override { return reading::NamesHeaders(m_choice); }

    std::optional<int> start(tables::TableReader &reader, const std::vector<std::string> &header) override
    {
        try {
            m_columns = reading::ChoosePersonColumns(header, m_choice);
        } catch (const std::invalid_argument &error) {
            std::cerr << "codfisc: " << reader.name() << ": " << error.what() << '\n';
            return ExitUsage;
        }
        m_header = header;
        if (m_columns.complete())
            return more(reader);
        tables::Row first;
        if (!reader.next(first)) {
            std::cerr << "codfisc: " << reader.name() << ": nessuna riga\n";
            return ExitUsage;
        }
        std::cerr << "codfisc: " << reader.name() << ": mancano le colonne " << m_columns.missing()
                  << " (cercate per intestazione: Cognome o Surname, Nome o Name, Sesso o Sex, Data di nascita o "
                     "Birth date, Luogo di nascita o Birthplace); indicale con --columns\n";
        return ExitUsage;
    }

protected:
    virtual std::optional<int> more(tables::TableReader &) { return std::nullopt; }
    void give(std::vector<std::string_view> &cells) { cells.assign(m_cells.begin(), m_cells.end()); }

    std::string m_choice;
    bool m_messages;
    reading::PersonColumns m_columns;
    std::vector<std::string> m_header;
    const reading::Date m_today = Today();
    std::vector<std::string> m_cells;
};

class EncodedColumns : public PersonColumnsBase
{
public:
    EncodedColumns(std::string choice, bool messages, std::string path, tables::Options options)
        : PersonColumnsBase(std::move(choice), messages)
        , m_path(std::move(path))
        , m_options(std::move(options))
    {
    }

    std::vector<std::string> titles() const override { return reading::EncodedTitles(m_messages); }

private:
    reading::placequery::Searches m_searches;
    std::string m_path;
    tables::Options m_options;
    std::unique_ptr<reading::EncodedAhead> m_ahead;
    std::unique_ptr<tables::TableReader> m_whole;
    tables::Row m_wholeRow;

    // The added cells as a worker keeps them: each its length, then its bytes.
    static reading::EncodedAhead::Keep keeper(bool messages)
    {
        return [messages, cells = std::vector<std::string>()](
                   const reading::EncodedCode &encoded, std::string &kept) mutable {
            reading::EncodedCells(encoded, messages, cells);
            for (const auto &cell : cells) {
                const auto size = static_cast<std::uint32_t>(cell.size());
                kept.append(reinterpret_cast<const char *>(&size), sizeof size);
                kept += cell;
            }
            return Computed(encoded);
        };
    }

    static bool Computed(const reading::EncodedCode &encoded)
    {
        // A repeated header is no person: nothing to compute.
        return !encoded.code.empty() || encoded.errors.empty();
    }

protected:
    std::optional<int> more(tables::TableReader &reader) override
    {
        // A large file's codes are computed on other cores while this one
        // reads and writes it.
        if (reader.format() == tables::Format::Delimited && m_path != "-"
            && reading::EncodedAhead::CanReadAhead(m_path)) {
            m_ahead = std::make_unique<reading::EncodedAhead>(
                m_path, m_options, m_columns, m_header, m_today, [messages = m_messages] { return keeper(messages); });
            // The rows are then copied as they stand, split only where the
            // reading ahead does not hold them.
            if (m_ahead->running())
                reader.wantOnlyColumn(static_cast<std::size_t>(m_columns.surname));
            else
                m_ahead.reset();
        }
        return std::nullopt;
    }

    bool addCell(const tables::CellRow &row, std::size_t, char, std::string &, bool &isJoined,
        std::vector<std::string_view> &cells) override
    {
        isJoined = false;
        if (m_ahead) {
            if (const auto ahead = m_ahead->take(row.line, row.source))
                return given(*ahead, cells);
        }
        // The row's cells from a reading of the file of its own, which goes
        // on from row to row as these are asked for.
        if (!m_whole) {
            auto quiet = m_options;
            quiet.notice = nullptr;
            m_whole = tables::OpenTable(m_path, quiet);
        }
        while (m_wholeRow.line < row.line && m_whole->next(m_wholeRow)) { }
        if (m_wholeRow.line == row.line)
            return add(m_wholeRow, cells);
        // Not in the file as read again: it changed, which the reading that
        // writes the rows tells at its end.
        return add(tables::Row{row.line, {}, false}, cells);
    }

public:
    bool add(const tables::Row &row, std::vector<std::string_view> &cells) override
    {
        return added(reading::EncodeRow(row.cells, m_columns, m_header, m_today, &m_searches), cells);
    }

    // Without copying the row's cells first.
    bool addFromViews(const tables::RowView &row, std::vector<std::string_view> &cells) override
    {
        if (m_ahead) {
            if (const auto ahead = m_ahead->take(row.line, std::span<const std::string_view>(row.cells)))
                return given(*ahead, cells);
        }
        return added(
            reading::EncodeRow(std::span<const std::string_view>(row.cells), m_columns, m_header, m_today, &m_searches),
            cells);
    }

private:
    // The cells a worker kept.
    static bool given(const reading::EncodedAhead::Result &ahead, std::vector<std::string_view> &cells)
    {
        cells.clear();
        for (std::string_view kept = ahead.kept; !kept.empty();) {
            std::uint32_t size = 0;
            std::memcpy(&size, kept.data(), sizeof size);
            cells.push_back(kept.substr(sizeof size, size));
            kept.remove_prefix(sizeof size + size);
        }
        return ahead.flag;
    }

    bool added(const reading::EncodedCode &encoded, std::vector<std::string_view> &cells)
    {
        reading::EncodedCells(encoded, m_messages, m_cells);
        give(cells);
        return Computed(encoded);
    }
};

class MatchedColumns : public PersonColumnsBase
{
public:
    using PersonColumnsBase::PersonColumnsBase;

    std::vector<std::string> titles() const override { return reading::MatchedTitles(m_messages); }

    bool add(const tables::Row &row, std::vector<std::string_view> &cells) override
    {
        const auto matched = reading::MatchRow(row.cells, m_columns, m_codeColumn, m_header, m_today);
        m_cells = reading::MatchedCells(matched, m_messages);
        give(cells);
        return matched.matches() || !matched.match;
    }

protected:
    std::optional<int> more(tables::TableReader &reader) override
    {
        m_codeColumn = reader.codeColumn();
        if (m_codeColumn >= 0)
            return std::nullopt;
        std::cerr << "codfisc: " << reader.name() << ": nessuna colonna di codici trovata; indicala con --column\n";
        return ExitUsage;
    }

private:
    int m_codeColumn = -1;
};

} // namespace

int EncodeCsv(const std::string &path, const tables::Options &options, const std::string &columns, bool messages)
{
    EncodedColumns added(columns, messages, path, options);
    return WriteWithColumns(path, options, added);
}

int MatchCsv(const std::string &path, const tables::Options &options, const std::string &columns, bool messages)
{
    MatchedColumns added(columns, messages);
    return WriteWithColumns(path, options, added);
}

} // namespace cli
