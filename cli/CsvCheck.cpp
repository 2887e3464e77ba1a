#include "Commands.h"
#include "Dates.h"
#include "TableRows.h"

#include <array>
#include <iostream>

namespace cli {

namespace {

void appendIds(std::string &out, const std::vector<reading::Finding> &findings)
{
    for (std::size_t i = 0; i < findings.size(); ++i) {
        if (i > 0)
            out += ';';
        out += findings[i].id;
    }
}

class CheckedColumns : public AddedColumns
{
public:
    std::optional<int> start(tables::TableReader &reader, const std::vector<std::string> &) override
    {
        if (reader.codeColumn() >= 0) {
            m_column = static_cast<std::size_t>(reader.codeColumn());
            m_name = reader.name();
            return std::nullopt;
        }
        tables::Row first;
        std::cerr << "codfisc: " << reader.name()
                  << (reader.next(first) ? ": nessuna colonna di codici trovata; indicala con --column\n"
                                         : ": nessuna riga\n");
        return ExitUsage;
    }

    std::vector<std::string> titles() const override
    {
        return {"verdict", "reasons", "sex", "birth_date", "place_code", "notes"};
    }

    bool add(const tables::Row &row, std::vector<std::string_view> &cells) override
    {
        if (m_column >= row.cells.size())
            std::cerr << "codfisc: " << m_name << ": riga " << row.line << ": la riga non ha la colonna "
                      << m_column + 1 << ", quella dei codici\n";
        m_decoded
            = reading::Decode(m_column < row.cells.size() ? std::string_view(row.cells[m_column]) : std::string_view(),
                m_today, reading::Normalize::No);
        m_reasons.clear();
        appendIds(m_reasons, m_decoded.check.reasons);
        m_date.clear();
        if (m_decoded.birthDate)
            places::AppendIsoDate(m_date, *m_decoded.birthDate);
        m_notes.clear();
        appendIds(m_notes, m_decoded.check.notes);
        cells = {reading::VerdictWord(m_decoded.check.verdict), m_reasons,
            m_decoded.sex ? std::string_view(&*m_decoded.sex, 1) : std::string_view(), m_date, m_decoded.placeCode,
            m_notes};
        return m_decoded.check.verdict != reading::Verdict::Invalid;
    }

private:
    const reading::Date m_today = Today();
    std::size_t m_column = 0;
    std::string m_name;
    reading::DecodedCode m_decoded;
    std::string m_reasons;
    std::string m_date;
    std::string m_notes;
};

} // namespace

int CheckCsv(const std::string &path, const tables::Options &options)
{
    CheckedColumns columns;
    return WriteWithColumns(path, options, columns);
}

} // namespace cli
