#include "PlaceNames.h"

#include "CommonNames.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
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
        if (at + 1 == periods.size() || periods[at + 1].code() != periods[at].code())
            listed.push_back({SearchKey(periods[at].name()), periods[at].code()});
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
    std::string name(period.name());
    const std::string_view alternative = period.alternative();
    // Names already in both languages (SGONICO-ZGONIK), whose alternative is
    // the same again or the style of the municipality ("COMUNE DI ...-OBCINA
    // ..."), stay as they are.
    if (alternative.empty() || alternative.starts_with("COMUNE DI ")
        || SearchKey(period.name()).find(SearchKey(alternative)) != std::string::npos)
        return name;
    (name += '/') += alternative;
    return name;
}

namespace {

// The periods of a code mostly share their code's and their name's text,
// and codes differ within their four letters: a call to compare them costs
// more than the comparison.
bool sameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    if (a.data() == b.data())
        return true;
    for (std::size_t at = 0; at < a.size(); ++at)
        if (a[at] != b[at])
            return false;
    return true;
}

std::span<const CommonName> commonNamesOf(std::string_view code)
{
    // Most codes begin with a letter that no common name's does: no search.
    static const std::uint32_t initials = [] {
        std::uint32_t letters = 0;
        for (const CommonName &name : CommonNames())
            letters |= 1u << (name.code.front() & 31);
        return letters;
    }();
    if (code.empty() || (initials & 1u << (code.front() & 31)) == 0)
        return {};
    const auto common = std::equal_range(CommonNames().begin(), CommonNames().end(), CommonName{{}, code},
        [](const CommonName &a, const CommonName &b) { return a.code < b.code; });
    return {common.first, common.second};
}

// Gives take(name, key, province, kind) each name of a code whose periods
// are periods, with its SearchKey, in the order the index adds them, a name
// repeated as often as it comes. A name whose key is listedKey is Listed;
// listedName, when not empty, is a text of that key, so that a period so
// named needs no key of its own.
template <typename Take>
void eachNameOf(std::span<const places::PlacePeriod> periods, std::string_view code, std::string_view listedKey,
    std::string_view listedName, Take take)
{
    std::string room;
    const auto give = [&](std::string_view name, std::string_view province, NameKind kind) {
        const std::string_view key = KeyOf(name, room);
        take(name, key, province, kind);
    };
    for (const places::PlacePeriod &period : periods) {
        if (!listedName.empty() && sameText(period.name(), listedName)) {
            take(period.name(), listedKey, period.province(), NameKind::Listed);
            continue;
        }
        const std::string_view key = KeyOf(period.name(), room);
        take(period.name(), key, period.province(), sameText(key, listedKey) ? NameKind::Listed : NameKind::Former);
    }
    for (const places::PlacePeriod &period : periods) {
        if (period.alternative().empty())
            continue;
        give(period.alternative(), period.province(), NameKind::Alternative);
        give(DisplayName(period), period.province(), NameKind::Alternative);
    }
    if (periods.empty())
        return;
    const places::PlacePeriod &latest = periods.back();
    for (const CommonName &name : commonNamesOf(code))
        give(name.name, latest.province(), NameKind::Common);
    if (latest.province() == ForeignProvince)
        for (const places::PlacePeriod &period : periods)
            give(shortStateName(period.name()), period.province(), NameKind::Common);
}

} // namespace

void AddNamesOf(NameIndex &index, std::uint32_t entry, std::string_view code, std::string_view listedKey)
{
    // A code has a handful of names: a list is quicker than a set.
    std::vector<std::pair<std::string, std::string_view>> added;
    eachNameOf(places::PeriodsOf(code), code, listedKey, {},
        [&](std::string_view name, std::string_view, std::string_view province, NameKind kind) {
            if (name.empty() || std::find_if(added.begin(), added.end(), [&](const auto &one) {
                    return one.first == name && one.second == province;
                }) != added.end())
                return;
            index.add(entry, name, province, kind);
            added.emplace_back(std::string(name), province);
        });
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

enum class Use {
    LookUp,   // a search of its own
    WhenMade, // the suggestions after a search that found nothing
};

// Made again when the data in use changes (a newer list taken in). None for
// the first look-up of a process and its suggestions: indexing every name
// costs some ten look-ups without it, and a process that looks up one place
// (codfisc encode --place) never needs it.
std::shared_ptr<const CodeIndex> codeIndex(Use use)
{
    static std::mutex guard;
    static std::shared_ptr<const CodeIndex> index;
    static std::span<const places::PlacePeriod> madeFrom;
    static bool lookedUp = false;
    const std::lock_guard lock(guard);
    const auto periods = places::AllPeriods();
    if (!index || periods.data() != madeFrom.data() || periods.size() != madeFrom.size()) {
        if (use == Use::WhenMade || !std::exchange(lookedUp, true))
            return nullptr;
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

// A code's best name, as the index would find it.
struct Scanned
{
    std::string_view code;
    std::string listedKey;
    Rank rank;
    NameKind kind;
    std::size_t distance;
    std::string matched;
};

PlaceMatch scannedMatch(const Scanned &scanned)
{
    const Found found{0, scanned.rank, scanned.kind, 0};
    return {scanned.code, scanned.rank, scanned.kind, scanned.matched,
        ShownAs(found, scanned.matched, scanned.listedKey, DisplayName(places::PeriodsOf(scanned.code).back()))};
}

// Each code with the names of its periods, in the order of the list.
template <typename Visit>
void eachCode(Visit visit)
{
    const auto periods = places::AllPeriods();
    for (std::size_t first = 0; first < periods.size();) {
        std::size_t end = first + 1;
        while (end < periods.size() && sameText(periods[end].code(), periods[first].code()))
            ++end;
        visit(periods.subspan(first, end - first));
        first = end;
    }
}

} // namespace

std::vector<PlaceMatch> ScanPlaces(std::string_view typed)
{
    const TypedPlace place = SplitProvince(typed);
    NameMatcher matcher(place.name, place.province);
    std::vector<PlaceMatch> matches;
    if (matcher.empty())
        return matches;
    std::vector<Scanned> found;
    std::string listedRoom;
    eachCode([&](std::span<const places::PlacePeriod> periods) {
        const std::string_view listedKey = KeyOf(periods.back().name(), listedRoom);
        std::optional<Scanned> best;
        eachNameOf(periods, periods.front().code(), listedKey, periods.back().name(),
            [&](std::string_view name, std::string_view key, std::string_view province, NameKind kind) {
                const std::optional<Rank> rank = matcher.rank(key, province);
                // The first of equals: the index keeps a name's first coming.
                if (rank && (!best || std::pair(*rank, kind) < std::pair(best->rank, best->kind)))
                    best = Scanned{periods.front().code(), std::string(listedKey), *rank, kind, 0, std::string(name)};
            });
        if (best)
            found.push_back(std::move(*best));
    });
    std::sort(found.begin(), found.end(), [](const Scanned &a, const Scanned &b) {
        return std::tie(a.rank, a.kind, a.listedKey, a.code) < std::tie(b.rank, b.kind, b.listedKey, b.code);
    });
    for (const Scanned &one : found)
        matches.push_back(scannedMatch(one));
    return matches;
}

std::vector<PlaceMatch> ScanNearestPlaces(std::string_view typed, std::size_t count)
{
    NameMatcher matcher(SplitProvince(typed).name);
    std::vector<PlaceMatch> matches;
    if (matcher.empty() || count == 0)
        return matches;
    std::vector<Scanned> found;
    // The codes found so far at each distance: a name farther than the
    // count-th nearest of them cannot be among the nearest, and is not
    // measured to the end.
    std::vector<std::size_t> atDistance;
    std::size_t limit = std::numeric_limits<std::size_t>::max() - 1;
    const auto tighten = [&](std::size_t distance) {
        if (atDistance.size() <= distance)
            atDistance.resize(distance + 1);
        ++atDistance[distance];
        std::size_t codes = 0;
        for (std::size_t d = 0; d < atDistance.size() && d < limit; ++d) {
            codes += atDistance[d];
            if (codes >= count) {
                limit = d;
                break;
            }
        }
    };
    std::string listedRoom;
    eachCode([&](std::span<const places::PlacePeriod> periods) {
        const std::string_view listedKey = KeyOf(periods.back().name(), listedRoom);
        std::optional<Scanned> best;
        eachNameOf(periods, periods.front().code(), listedKey, periods.back().name(),
            [&](std::string_view name, std::string_view key, std::string_view, NameKind kind) {
                // The first of equals stays, as in the index.
                if (best && best->distance == 0)
                    return;
                const std::size_t within = best ? std::min(limit, best->distance - 1) : limit;
                const std::optional<std::size_t> distance = matcher.distance(key, within);
                if (distance && *distance <= within)
                    best = Scanned{
                        periods.front().code(), std::string(listedKey), Rank::Typo, kind, *distance, std::string(name)};
            });
        if (best) {
            tighten(best->distance);
            found.push_back(std::move(*best));
        }
    });
    count = std::min(count, found.size());
    std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(count), found.end(),
        [](const Scanned &a, const Scanned &b) {
            return std::tie(a.distance, a.listedKey, a.code) < std::tie(b.distance, b.listedKey, b.code);
        });
    for (std::size_t k = 0; k < count; ++k)
        matches.push_back(scannedMatch(found[k]));
    return matches;
}

std::vector<PlaceMatch> FindPlaces(std::string_view typed)
{
    const auto index = codeIndex(Use::LookUp);
    if (!index)
        return ScanPlaces(typed);
    const TypedPlace place = SplitProvince(typed);
    return placeMatches(*index, index->names.find(place.name, place.province));
}

std::vector<PlaceMatch> NearestPlaces(std::string_view typed, std::size_t count)
{
    const auto index = codeIndex(Use::WhenMade);
    if (!index)
        return ScanNearestPlaces(typed, count);
    return placeMatches(*index, index->names.nearest(SplitProvince(typed).name, count));
}

} // namespace placesearch
