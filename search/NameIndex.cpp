#include "NameIndex.h"

#include "PlaceHistory.h"

#include <algorithm>
#include <limits>

namespace placesearch {
namespace {

bool isLetterOrDigit(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
        || static_cast<unsigned char>(c) >= 0x80;
}

// Quotes and dashes as word processors write them: ’ ‘ – —.
std::size_t typographicMark(std::string_view text, std::size_t at)
{
    if (text.substr(at, 2) != "\xE2\x80" || at + 2 >= text.size())
        return 0;
    const auto last = static_cast<unsigned char>(text[at + 2]);
    return last == 0x98 || last == 0x99 || last == 0x93 || last == 0x94 ? 3 : 0;
}

bool sameProvince(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return (x >= 'a' && x <= 'z' ? x - 'a' + 'A' : x) == (y >= 'a' && y <= 'z' ? y - 'a' + 'A' : y);
    });
}

} // namespace

std::size_t EditDistance(std::string_view a, std::string_view b)
{
    // Three rows of the table: the swap looks two rows back.
    std::vector<std::size_t> before(b.size() + 1), above(b.size() + 1), row(b.size() + 1);
    for (std::size_t j = 0; j < row.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::swap(before, above);
        std::swap(above, row);
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            row[j] = std::min({above[j] + 1, row[j - 1] + 1, above[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                row[j] = std::min(row[j], before[j - 2] + 1);
        }
    }
    return row.back();
}

std::string SearchKey(std::string_view text)
{
    const std::string folded = places::FoldName(text);
    std::string key;
    key.reserve(folded.size());
    bool spaceDue = false;
    for (std::size_t at = 0; at < folded.size();) {
        const std::size_t mark = typographicMark(folded, at);
        if (mark > 0 || !isLetterOrDigit(folded[at])) {
            spaceDue = !key.empty();
            at += mark > 0 ? mark : 1;
            continue;
        }
        if (spaceDue)
            key += ' ';
        spaceDue = false;
        key += folded[at++];
    }
    return key;
}

TypedPlace SplitProvince(std::string_view text)
{
    auto trimmed = [](std::string_view part) {
        const auto first = part.find_first_not_of(" \t\r\n");
        if (first == std::string_view::npos)
            return std::string_view{};
        return part.substr(first, part.find_last_not_of(" \t\r\n") - first + 1);
    };
    const std::string_view name = trimmed(text);
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (name.size() >= 4 && name.back() == ')' && name[name.size() - 4] == '(' && letter(name[name.size() - 3])
        && letter(name[name.size() - 2])) {
        std::string province(name.substr(name.size() - 3, 2));
        for (char &c : province)
            c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        return {trimmed(name.substr(0, name.size() - 4)), std::move(province)};
    }
    return {name, {}};
}

bool OneTypoApart(std::string_view a, std::string_view b)
{
    if (a.size() < b.size())
        std::swap(a, b);
    if (a.size() - b.size() > 1)
        return false;
    std::size_t same = 0;
    while (same < b.size() && a[same] == b[same])
        ++same;
    if (a.size() > b.size())
        return a.substr(same + 1) == b.substr(same);
    if (same == a.size())
        return false;
    if (a.substr(same + 1) == b.substr(same + 1))
        return true;
    return same + 1 < a.size() && a[same] == b[same + 1] && a[same + 1] == b[same]
        && a.substr(same + 2) == b.substr(same + 2);
}

void NameIndex::add(std::uint32_t entry, std::string_view name, std::string_view province, NameKind kind)
{
    Name added;
    added.keyed = SearchKey(name);
    if (added.keyed.empty())
        return;
    added.keyLength = static_cast<std::uint32_t>(added.keyed.size());
    if (!province.empty()) {
        added.keyed += ' ';
        added.keyed += SearchKey(province);
    }
    added.entry = entry;
    added.kind = kind;
    added.text = std::string(name);
    added.province = std::string(province);
    m_names.push_back(std::move(added));
    m_entryEnd = std::max(m_entryEnd, entry + 1);
}

std::vector<Found> NameIndex::find(std::string_view typed, std::string_view province, Choice choice) const
{
    std::vector<Found> found;
    const std::string key = SearchKey(typed);
    if (key.empty())
        return found;
    const bool typos = key.size() >= ShortestTypoKey;

    // For each entry its best name so far, rank and kind in the high bits so
    // that the smallest number is the best.
    constexpr std::uint64_t None = std::numeric_limits<std::uint64_t>::max();
    const auto packed = [](Rank rank, NameKind kind, std::size_t name) {
        return std::uint64_t(rank) << 40 | std::uint64_t(kind) << 32 | name;
    };
    std::vector<std::uint64_t> best(m_entryEnd, None);
    std::vector<std::uint64_t> listed(choice == Choice::ListedWhenAtStart ? m_entryEnd : 0, None);

    for (std::size_t index = 0; index < m_names.size(); ++index) {
        const Name &name = m_names[index];
        if (!province.empty() && !sameProvince(name.province, province))
            continue;
        const std::string_view keyed = name.keyed;
        const std::string_view own = keyed.substr(0, name.keyLength);
        Rank rank;
        std::size_t at = keyed.find(key);
        if (at == 0) {
            rank = key.size() == own.size() || key.size() == keyed.size() ? Rank::Exact : Rank::Prefix;
        } else if (at != std::string_view::npos) {
            while (at != std::string_view::npos && keyed[at - 1] != ' ')
                at = keyed.find(key, at + 1);
            rank = at == std::string_view::npos ? Rank::Contains : Rank::WordPrefix;
        } else if (typos && OneTypoApart(own, key)) {
            rank = Rank::Typo;
        } else {
            continue;
        }
        const std::uint64_t value = packed(rank, name.kind, index);
        best[name.entry] = std::min(best[name.entry], value);
        if (!listed.empty() && name.kind == NameKind::Listed)
            listed[name.entry] = std::min(listed[name.entry], value);
    }

    const std::uint64_t atStart = packed(Rank::Prefix, NameKind::Common, 0xFFFFFFFF);
    for (std::uint32_t entry = 0; entry < m_entryEnd; ++entry) {
        std::uint64_t value = best[entry];
        if (!listed.empty() && listed[entry] <= atStart)
            value = listed[entry];
        if (value == None)
            continue;
        found.push_back({entry, static_cast<Rank>(value >> 40), static_cast<NameKind>(value >> 32 & 0xFF),
            static_cast<std::uint32_t>(value & 0xFFFFFFFF)});
    }
    std::stable_sort(found.begin(), found.end(),
        [](const Found &a, const Found &b) { return std::pair(a.rank, a.kind) < std::pair(b.rank, b.kind); });
    return found;
}

std::vector<Found> NameIndex::nearest(std::string_view typed, std::size_t count) const
{
    std::vector<Found> found;
    const std::string key = SearchKey(typed);
    if (key.empty())
        return found;
    constexpr std::size_t None = std::numeric_limits<std::size_t>::max();
    std::vector<std::pair<std::size_t, std::uint32_t>> best(m_entryEnd, {None, 0});
    for (std::size_t index = 0; index < m_names.size(); ++index) {
        const Name &name = m_names[index];
        const std::size_t distance = EditDistance(std::string_view(name.keyed).substr(0, name.keyLength), key);
        auto &entry = best[name.entry];
        if (distance < entry.first)
            entry = {distance, static_cast<std::uint32_t>(index)};
    }
    std::vector<std::uint32_t> entries;
    for (std::uint32_t entry = 0; entry < m_entryEnd; ++entry)
        if (best[entry].first != None)
            entries.push_back(entry);
    count = std::min(count, entries.size());
    std::partial_sort(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(count), entries.end(),
        [&](std::uint32_t a, std::uint32_t b) { return std::pair(best[a].first, a) < std::pair(best[b].first, b); });
    for (std::size_t k = 0; k < count; ++k) {
        const Name &name = m_names[best[entries[k]].second];
        found.push_back({entries[k], Rank::Typo, name.kind, best[entries[k]].second});
    }
    return found;
}

} // namespace placesearch
