#include "CheckedCells.h"

#include "Dates.h"

#include <array>
#include <cstring>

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

// The delimiters no cell of ours holds, looked up for every row: any ASCII
// byte but letters, digits and '-'.
constexpr std::array<bool, 256> makeApart()
{
    std::array<bool, 256> apart{};
    for (int byte = 0; byte < 0x80; ++byte) {
        const bool word = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9')
            || byte == '-';
        apart[static_cast<std::size_t>(byte)] = !word;
    }
    return apart;
}

constexpr std::array<bool, 256> Apart = makeApart();

bool noQuotes(char delimiter, bool joined)
{
    return Apart[static_cast<unsigned char>(delimiter)] && (delimiter != ';' || !joined);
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
    // The verdicts' words in eight bytes each, copied whole and counted by
    // size: what follows a word covers the bytes past its end.
    struct Word
    {
        char text[8];
        std::size_t size;
    };
    static const std::array<Word, 3> Words = [] {
        std::array<Word, 3> words{};
        for (std::size_t i = 0; i < words.size(); ++i) {
            const std::string_view word = VerdictWord(static_cast<Verdict>(i));
            std::copy(word.begin(), word.end(), words[i].text);
            words[i].size = word.size();
        }
        return words;
    }();
    const Word &verdict = Words[static_cast<std::size_t>(check.verdict)];
    const auto idsSize = [](const std::vector<Finding> &findings) {
        std::size_t size = findings.empty() ? 0 : findings.size() - 1;
        for (const auto &finding : findings)
            size += finding.id.size();
        return size;
    };
    const std::size_t size = 6 + verdict.size + idsSize(check.reasons) + (decoded.sex ? 1 : 0)
        + (decoded.birthDate ? places::IsoDateLength : 0) + decoded.placeCode.size() + idsSize(check.notes);
    // Rows alike have cells of one size: most rows change nothing here.
    if (out.size() != size)
        out.resize(size);
    char *at = out.data();
    const auto putIds = [&](const std::vector<Finding> &findings) {
        for (std::size_t i = 0; i < findings.size(); ++i) {
            if (i > 0)
                *at++ = ';';
            std::memcpy(at, findings[i].id.data(), findings[i].id.size());
            at += findings[i].id.size();
        }
    };
    *at++ = delimiter;
    // The shortest word has four bytes, and five delimiters come after it.
    static_assert(sizeof verdict.text - 4 <= 5);
    std::memcpy(at, verdict.text, sizeof verdict.text);
    at += verdict.size;
    *at++ = delimiter;
    putIds(check.reasons);
    *at++ = delimiter;
    if (decoded.sex)
        *at++ = *decoded.sex;
    *at++ = delimiter;
    if (decoded.birthDate) {
        const Date &born = *decoded.birthDate;
        places::WriteIsoDate(
            at, static_cast<int>(born.year()), static_cast<unsigned>(born.month()), static_cast<unsigned>(born.day()));
        at += places::IsoDateLength;
    }
    *at++ = delimiter;
    if (decoded.placeCode.size() == 4)
        std::memcpy(at, decoded.placeCode.data(), 4);
    else
        std::memcpy(at, decoded.placeCode.data(), decoded.placeCode.size());
    at += decoded.placeCode.size();
    *at++ = delimiter;
    putIds(check.notes);
    return true;
}

} // namespace reading
