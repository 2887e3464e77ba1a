#include "PlaceNames.h"

#include "CommonNames.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <tuple>
#include <utility>

namespace placesearch {
namespace {

constexpr std::string_view ForeignProvince = "EE";

// What a foreign state's name says after its last "DI" or "DELLA": people
// write "Jugoslavia" for REPUBBLICA SOCIALISTA FEDERALE DI JUGOSLAVIA, "Man"
// for ISOLA DI MAN. Empty when the name has neither.
std::string_view shortStateName(std::string_view name)
{
    std::string_view rest;
    for (std::string_view joint : {" DI ", " DELLA "}) {
        const auto at = name.rfind(joint);
        if (at != std::string_view::npos && (rest.empty() || at + joint.size() > name.size() - rest.size()))
            rest = name.substr(at + joint.size());
    }
    return rest;
}

struct CodeIndex
{
    NameIndex names;
    std::vector<std::string_view> codes; // by entry
    std::vector<std::string> listedKeys; // by entry
};

CodeIndex makeCodeIndex()
{
    struct Listed
    {
        std::string key;
        std::string_view code;
    };
    std::vector<Listed> listed;
    const auto periods = places::AllPeriods();
    for (std::size_t at = 0; at < periods.size(); ++at) {
        // The last period of each code has its latest name.
        if (at + 1 == periods.size() || periods[at + 1].code != periods[at].code)
            listed.push_back({SearchKey(periods[at].name), periods[at].code});
    }
    std::sort(listed.begin(), listed.end(),
        [](const Listed &a, const Listed &b) { return std::tie(a.key, a.code) < std::tie(b.key, b.code); });
    CodeIndex index;
    for (auto &[key, placeCode] : listed) {
        const auto entry = static_cast<std::uint32_t>(index.codes.size());
        AddNamesOf(index.names, entry, placeCode, key);
        index.codes.push_back(placeCode);
        index.listedKeys.push_back(std::move(key));
    }
    return index;
}

} // namespace

std::string DisplayName(const places::PlacePeriod &period)
{
    std::string name(period.name);
    const std::string_view alternative = period.alternative;
    // Names already in both languages (SGONICO-ZGONIK), whose alternative is
    // the same again or the style of the municipality ("COMUNE DI ...-OBCINA
    // ..."), stay as they are.
    if (alternative.empty() || alternative.starts_with("COMUNE DI ")
        || SearchKey(period.name).find(SearchKey(alternative)) != std::string::npos)
        return name;
    (name += '/') += alternative;
    return name;
}

void AddNamesOf(NameIndex &index, std::uint32_t entry, std::string_view code, std::string_view listedKey)
{
    const auto periods = places::PeriodsOf(code);
    // A code has a handful of names: a list is quicker than a set.
    std::vector<std::pair<std::string, std::string_view>> added;
    auto add = [&](std::string name, std::string_view province, NameKind kind) {
        if (name.empty() || std::find(added.begin(), added.end(), std::pair(name, province)) != added.end())
            return;
        index.add(entry, name, province, kind);
        added.emplace_back(std::move(name), province);
    };
    for (const places::PlacePeriod &period : periods)
        add(std::string(period.name), period.province,
            SearchKey(period.name) == listedKey ? NameKind::Listed : NameKind::Former);
    for (const places::PlacePeriod &period : periods) {
        const std::string_view alternative = period.alternative;
        if (alternative.empty())
            continue;
        add(std::string(alternative), period.province, NameKind::Alternative);
        add(DisplayName(period), period.province, NameKind::Alternative);
    }
    if (periods.empty())
        return;
    const places::PlacePeriod &latest = periods.back();
    const auto common = std::equal_range(CommonNames().begin(), CommonNames().end(), CommonName{{}, code},
        [](const CommonName &a, const CommonName &b) { return a.code < b.code; });
    for (auto name = common.first; name != common.second; ++name)
        add(std::string(name->name), latest.province, NameKind::Common);
    if (latest.province == ForeignProvince)
        for (const places::PlacePeriod &period : periods)
            add(std::string(shortStateName(period.name)), period.province, NameKind::Common);
}

std::string ShownAs(const Found &found, std::string_view matched, std::string_view listedKey, std::string_view shown)
{
    const bool otherName = found.kind == NameKind::Alternative || found.kind == NameKind::Common
        || (found.kind == NameKind::Former && !SearchKey(matched).starts_with(listedKey));
    if (!otherName || SearchKey(matched) == SearchKey(shown))
        return std::string(shown);
    return std::string(matched) + " \u2192 " + std::string(shown);
}

namespace {

// Made again when the data in use changes (a newer list taken in).
std::shared_ptr<const CodeIndex> codeIndex()
{
    static std::mutex guard;
    static std::shared_ptr<const CodeIndex> index;
    static std::span<const places::PlacePeriod> madeFrom;
    const std::lock_guard lock(guard);
    const auto periods = places::AllPeriods();
    if (!index || periods.data() != madeFrom.data() || periods.size() != madeFrom.size()) {
        index = std::make_shared<const CodeIndex>(makeCodeIndex());
        madeFrom = periods;
    }
    return index;
}

std::vector<PlaceMatch> placeMatches(const CodeIndex &index, const std::vector<Found> &found)
{
    std::vector<PlaceMatch> matches;
    for (const Found &one : found) {
        const std::string_view code = index.codes[one.entry];
        const std::string_view matched = index.names.text(one.name);
        matches.push_back({code, one.rank, one.kind, std::string(matched),
            ShownAs(one, matched, index.listedKeys[one.entry], DisplayName(places::PeriodsOf(code).back()))});
    }
    return matches;
}

} // namespace

std::vector<PlaceMatch> FindPlaces(std::string_view typed)
{
    const auto index = codeIndex();
    const TypedPlace place = SplitProvince(typed);
    return placeMatches(*index, index->names.find(place.name, place.province));
}

std::vector<PlaceMatch> NearestPlaces(std::string_view typed, std::size_t count)
{
    const auto index = codeIndex();
    return placeMatches(*index, index->names.nearest(SplitProvince(typed).name, count));
}

} // namespace placesearch
