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
    std::string_view date;
    if (decoded.birthDate) {
        places::WriteIsoDate(m_date, *decoded.birthDate);
        date = std::string_view(m_date, sizeof m_date);
    }
    appendIds(m_notes, decoded.check.notes);
    m_joined = decoded.check.reasons.size() > 1 || decoded.check.notes.size() > 1;
    m_cells = {VerdictWord(decoded.check.verdict), m_reasons,
        decoded.sex ? std::string_view(&*decoded.sex, 1) : std::string_view(), date, decoded.placeCode, m_notes};
    return m_cells;
}

bool CheckedCells::needNoQuotes(char delimiter) const
{
    const bool word = (delimiter >= 'a' && delimiter <= 'z') || (delimiter >= 'A' && delimiter <= 'Z')
        || (delimiter >= '0' && delimiter <= '9') || delimiter == '-';
    const auto byte = static_cast<unsigned char>(delimiter);
    return !word && byte < 0x80 && (delimiter != ';' || !m_joined);
}

} // namespace reading
