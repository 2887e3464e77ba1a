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

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

bool SameProvince(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return (x >= 'a' && x <= 'z' ? x - 'a' + 'A' : x) == (y >= 'a' && y <= 'z' ? y - 'a' + 'A' : y);
    });
}

std::size_t EditDistance(std::string_view a, std::string_view b, std::size_t limit)
{
    const std::size_t apart = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
    if (apart > limit)
        return limit + 1;
    // Three rows of the table: the swap looks two rows back.
    std::vector<std::size_t> before(b.size() + 1), above(b.size() + 1), row(b.size() + 1);
    for (std::size_t j = 0; j < row.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::swap(before, above);
        std::swap(above, row);
        row[0] = i;
        std::size_t least = row[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            row[j] = std::min({above[j] + 1, row[j - 1] + 1, above[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                row[j] = std::min(row[j], before[j - 2] + 1);
            least = std::min(least, row[j]);
        }
        // No later cell is under this row's least: a row's least is at most
        // one more than the row before's, and a swap adds one to that.
        if (least > limit)
            return limit + 1;
    }
    return std::min(row.back(), limit + 1);
}

std::string SearchKey(std::string_view text)
{
    std::string key;
    SearchKeyInto(text, key);
    return key;
}

void SearchKeyInto(std::string_view text, std::string &key)
{
    key.clear();
    // Most names are plain ASCII: folding them would only copy them in capitals.
    const bool ascii = isAscii(text);
    std::string folded;
    if (!ascii) {
        folded = places::FoldName(text);
        text = folded;
    }
    key.reserve(text.size());
    bool spaceDue = false;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t mark = typographicMark(text, at);
        if (mark > 0 || !isLetterOrDigit(text[at])) {
            spaceDue = !key.empty();
            at += mark > 0 ? mark : 1;
            continue;
        }
        if (spaceDue)
            key += ' ';
        spaceDue = false;
        const char c = text[at++];
        key += ascii && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
}

std::string_view KeyOf(std::string_view text, std::string &room)
{
    // Capitals and digits, words apart by one space. Names are short and
    // mostly keys: every byte is looked at, without a branch for each.
    bool other = false;
    bool space = true; // none first
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool isSpace = byte == ' ';
        other |= (isSpace && space)
            || !(static_cast<unsigned char>(byte - 'A') < 26 || static_cast<unsigned char>(byte - '0') < 10 || isSpace);
        space = isSpace;
    }
    if (text.empty() || (!other && !space))
        return text;
    SearchKeyInto(text, room);
    return room;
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

std::optional<Rank> RankOf(std::string_view keyed, std::size_t keyLength, std::string_view key)
{
    const std::string_view own = keyed.substr(0, keyLength);
    std::size_t at = keyed.find(key);
    if (at == 0)
        return key.size() == own.size() || key.size() == keyed.size() ? Rank::Exact : Rank::Prefix;
    if (at != std::string_view::npos) {
        while (at != std::string_view::npos && keyed[at - 1] != ' ')
            at = keyed.find(key, at + 1);
        return at == std::string_view::npos ? Rank::Contains : Rank::WordPrefix;
    }
    if (key.size() >= ShortestTypoKey && OneTypoApart(own, key))
        return Rank::Typo;
    return std::nullopt;
}

NameMatcher::NameMatcher(std::string_view typed, std::string_view province)
    : m_key(SearchKey(typed))
    , m_oneWord(m_key.find(' ') == std::string::npos)
    , m_province(province)
{
}

std::optional<Rank> NameMatcher::rank(std::string_view nameKey, std::string_view province)
{
    if (m_key.empty() || nameKey.empty() || (!m_province.empty() && !SameProvince(province, m_province)))
        return std::nullopt;
    const std::string_view provinceKey = KeyOf(province, m_provinceRoom);
    // A key of one word longer than the province's is found, if at all, in
    // the name alone: it cannot cross the space between them.
    if (provinceKey.empty() || (m_oneWord && m_key.size() > provinceKey.size()))
        return RankOf(nameKey, nameKey.size(), m_key);
    ((m_keyed = nameKey) += ' ') += provinceKey;
    return RankOf(m_keyed, nameKey.size(), m_key);
}

std::optional<std::size_t> NameMatcher::distance(std::string_view nameKey, std::size_t limit) const
{
    if (nameKey.empty())
        return std::nullopt;
    return EditDistance(nameKey, m_key, limit);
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
        if (!province.empty() && !SameProvince(name.province, province))
            continue;
        const std::optional<Rank> rank = RankOf(name.keyed, name.keyLength, key);
        if (!rank)
            continue;
        const std::uint64_t value = packed(*rank, name.kind, index);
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
