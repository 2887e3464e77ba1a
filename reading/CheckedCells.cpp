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

bool noQuotes(char delimiter, bool joined)
{
    const bool word = (delimiter >= 'a' && delimiter <= 'z') || (delimiter >= 'A' && delimiter <= 'Z')
        || (delimiter >= '0' && delimiter <= '9') || delimiter == '-';
    const auto byte = static_cast<unsigned char>(delimiter);
    return !word && byte < 0x80 && (delimiter != ';' || !joined);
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
    return noQuotes(delimiter, m_joined);
}

bool CheckedCells::Join(const DecodedCode &decoded, char delimiter, std::string &out)
{
    const auto &check = decoded.check;
    if (!noQuotes(delimiter, check.reasons.size() > 1 || check.notes.size() > 1))
        return false;
    const std::string_view verdict = VerdictWord(check.verdict);
    const auto idsSize = [](const std::vector<Finding> &findings) {
        std::size_t size = findings.empty() ? 0 : findings.size() - 1;
        for (const auto &finding : findings)
            size += finding.id.size();
        return size;
    };
    const std::size_t size = 6 + verdict.size() + idsSize(check.reasons) + (decoded.sex ? 1 : 0)
        + (decoded.birthDate ? places::IsoDateLength : 0) + decoded.placeCode.size() + idsSize(check.notes);
    out.resize(size);
    char *at = out.data();
    // The cells are short: byte by byte is cheaper than a call of memcpy.
    const auto put = [&at](std::string_view text) {
        for (const char c : text)
            *at++ = c;
    };
    const auto putIds = [&](const std::vector<Finding> &findings) {
        for (std::size_t i = 0; i < findings.size(); ++i) {
            if (i > 0)
                *at++ = ';';
            put(findings[i].id);
        }
    };
    *at++ = delimiter;
    put(verdict);
    *at++ = delimiter;
    putIds(check.reasons);
    *at++ = delimiter;
    if (decoded.sex)
        *at++ = *decoded.sex;
    *at++ = delimiter;
    if (decoded.birthDate) {
        places::WriteIsoDate(at, *decoded.birthDate);
        at += places::IsoDateLength;
    }
    *at++ = delimiter;
    put(decoded.placeCode);
    *at++ = delimiter;
    putIds(check.notes);
    return true;
}

} // namespace reading
