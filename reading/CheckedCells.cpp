#include "CheckedCells.h"

#include "Dates.h"

namespace reading {

namespace {

void appendIds(std::string &out, const std::vector<Finding> &findings)
{
    out.clear();
    for (std::size_t i = 0; i < findings.size(); ++i) {
        if (i > 0)
            out += ';';
        out += findings[i].id;
    }
}

} // namespace

const std::array<std::string_view, 6> &CheckedCells::of(const DecodedCode &decoded)
{
    appendIds(m_reasons, decoded.check.reasons);
    m_date.clear();
    if (decoded.birthDate)
        places::AppendIsoDate(m_date, *decoded.birthDate);
    appendIds(m_notes, decoded.check.notes);
    m_cells = {VerdictWord(decoded.check.verdict), m_reasons,
        decoded.sex ? std::string_view(&*decoded.sex, 1) : std::string_view(), m_date, decoded.placeCode, m_notes};
    return m_cells;
}

} // namespace reading
