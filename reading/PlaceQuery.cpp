#include "PlaceQuery.h"

#include "CodeLayout.h"

#include "TaxCodeCalculator.h"

#include "Compose.h"
#include "Unicode.h"

#include <algorithm>
#include <iterator>

namespace reading::placequery {

namespace {

using namespace std::chrono;

bool looksLikeCode(std::string_view text)
{
    return text.size() == 4 && layout::IsLetter(text[0]) && layout::IsDigit(text[1]) && layout::IsDigit(text[2])
        && layout::IsDigit(text[3]);
}

// Days from day to the nearest day of period; 0 inside it.
long distance(const places::PlacePeriod &period, places::Date day)
{
    const sys_days d{day};
    if (day < period.first)
        return (sys_days{period.first} - d).count();
    if (period.last < day)
        return (d - sys_days{period.last}).count();
    return 0;
}

// The codes named exactly as typed: by a name of the archive when any is,
// else by a common name (a foreign state's short one included).
std::vector<std::string_view> exactCodes(const std::vector<placesearch::PlaceMatch> &matches)
{
    std::vector<std::string_view> archive;
    std::vector<std::string_view> common;
    for (const auto &match : matches) {
        if (match.rank == placesearch::Rank::Exact)
            (match.kind == placesearch::NameKind::Common ? common : archive).push_back(match.code);
    }
    return archive.empty() ? common : archive;
}

// The periods of code that make the place typed: those of its province when
// one was given.
std::vector<const places::PlacePeriod *> periodsOf(std::string_view code, const Parsed &parsed)
{
    std::vector<const places::PlacePeriod *> found;
    for (const auto &period : places::PeriodsOf(code)) {
        if (parsed.province.empty() || period.province() == parsed.province)
            found.push_back(&period);
    }
    // Found by a second-language or common name in that province, or by a
    // name it had in another: the code's periods all the same.
    if (found.empty())
        for (const auto &period : places::PeriodsOf(code))
            found.push_back(&period);
    return found;
}

std::u32string markedLetters(std::string_view text)
{
    std::u32string letters;
    for (std::size_t at = 0; at < text.size();) {
        char32_t letter = static_cast<unsigned char>(text[at]);
        const std::size_t length = letter < 0x80 ? 1 : ::text::DecodeUtf8(text, at, letter);
        at += length == 0 ? 1 : length;
        letter = ::text::CapitalOf(letter);
        if ((letter >= 'A' && letter <= 'Z') || letter >= 0xC0)
            letters += letter;
    }
    return letters;
}

// Of the places in use on the day, those whose name on the day is the one
// typed, when any is (VALDAGNO L551, not ALDINO, once called VALDAGNO); of
// those, the ones whose marks are the typed ones, when any is (PATERNÒ CT
// for "Paternò", PATERNO PZ for "Paterno").
std::vector<const places::PlacePeriod *> bearingTheName(
    std::vector<const places::PlacePeriod *> inUse, std::string_view typed)
{
    const std::string key = placesearch::SearchKey(typed);
    const auto bears = [&](const places::PlacePeriod *period) {
        return placesearch::SearchKey(period->name()) == key || placesearch::SearchKey(period->alternative()) == key
            || placesearch::SearchKey(placesearch::DisplayName(*period)) == key;
    };
    std::vector<const places::PlacePeriod *> named;
    std::copy_if(inUse.begin(), inUse.end(), std::back_inserter(named), bears);
    if (named.empty())
        return inUse;
    const std::u32string marked = markedLetters(::text::ComposedText(typed));
    std::vector<const places::PlacePeriod *> same;
    std::copy_if(named.begin(), named.end(), std::back_inserter(same), [&](const places::PlacePeriod *period) {
        return markedLetters(period->name()) == marked || markedLetters(period->alternative()) == marked;
    });
    return same.empty() ? named : same;
}

} // namespace

Parsed Parse(std::string_view text)
{
    Parsed parsed;
    const placesearch::TypedPlace typed = placesearch::SplitProvince(text);
    parsed.name = std::string(typed.name);
    parsed.province = typed.province;
    std::string upper = parsed.name;
    TTaxCodeCalculator::UpperCaseCode(upper);
    if (parsed.province.empty() && looksLikeCode(upper))
        parsed.code = upper;
    return parsed;
}

Found Find(std::string_view text)
{
    Found found;
    found.parsed = Parse(text);
    std::vector<placesearch::PlaceMatch> matches;
    if (!found.parsed.code.empty()) {
        // The view into the list of places, not into parsed: a Found is kept and moved.
        if (const auto periods = places::PeriodsOf(found.parsed.code); !periods.empty())
            found.codes.push_back(periods.front().code());
    } else {
        matches = placesearch::FindPlaces(text);
        found.codes = exactCodes(matches);
    }
    if (found.codes.empty()) {
        if (found.parsed.code.empty() && matches.empty())
            matches = placesearch::NearestPlaces(text, MostSuggestions);
        for (auto &match : matches) {
            if (found.suggestions.size() == MostSuggestions)
                break;
            found.suggestions.push_back(std::move(match));
        }
    }
    return found;
}

Searches::Entry &Searches::entry(std::string_view text)
{
    if (const auto at = m_found.find(text); at != m_found.end())
        return at->second;
    // A list with more distinct places than any country has is searched
    // afresh rather than kept without bound.
    if (m_found.size() >= MostKept)
        m_found.clear();
    return m_found.emplace(std::string(text), Entry{Find(text), {}, 0}).first->second;
}

const Found &Searches::find(std::string_view text) { return entry(text).found; }

const Resolution &Searches::resolve(std::string_view text, places::Date day)
{
    Entry &kept = entry(text);
    const sys_days d{day};
    for (const Answer &answer : kept.answers)
        if (answer.from <= d && d <= answer.to)
            return answer.resolution;

    // The days around day on which no period of the codes begins or ends:
    // on them the same periods are in use, and Resolve answers alike. When
    // none is in use the nearest period is chosen by the day itself.
    sys_days from = sys_days{places::Date{std::chrono::year::min(), January, std::chrono::day{1}}};
    sys_days to = sys_days{places::Date{std::chrono::year::max(), December, std::chrono::day{31}}};
    bool inUse = kept.found.codes.empty();
    for (const std::string_view code : kept.found.codes) {
        for (const auto &period : places::PeriodsOf(code)) {
            const sys_days first{period.first}, last{period.last};
            if (last < d)
                from = std::max(from, last + days{1});
            else if (d < first)
                to = std::min(to, first - days{1});
            else {
                from = std::max(from, first);
                to = std::min(to, last);
                inUse = true;
            }
        }
    }
    if (!inUse) {
        m_unkept = Resolve(kept.found, day);
        return m_unkept;
    }
    Answer answer{from, to, Resolve(kept.found, day)};
    if (kept.answers.size() < MostAnswers) {
        kept.answers.push_back(std::move(answer));
        return kept.answers.back().resolution;
    }
    Answer &room = kept.answers[kept.replaced];
    kept.replaced = (kept.replaced + 1) % MostAnswers;
    room = std::move(answer);
    return room.resolution;
}

Resolution Resolve(std::string_view text, places::Date day) { return Resolve(Find(text), day); }

Resolution Resolve(const Found &found, places::Date day)
{
    Resolution resolution;
    const Parsed &parsed = found.parsed;
    const std::vector<std::string_view> &codes = found.codes;
    if (codes.empty()) {
        resolution.suggestions = found.suggestions;
        return resolution;
    }

    for (const std::string_view code : codes) {
        if (const places::PlacePeriod *period = places::PeriodOn(code, day))
            resolution.ambiguous.push_back(period);
    }
    if (resolution.ambiguous.size() > 1)
        resolution.ambiguous = bearingTheName(std::move(resolution.ambiguous), parsed.name);
    if (resolution.ambiguous.size() > 1)
        return resolution;
    if (resolution.ambiguous.size() == 1) {
        resolution.period = resolution.ambiguous.front();
        resolution.validOnDate = true;
        resolution.ambiguous.clear();
    } else {
        // An exact name of another time beats every name that only starts
        // with it: TORINO in 1888, before its first record, is still L219.
        // Ties go to the later period: a code that came later replaced the other.
        for (const std::string_view code : codes) {
            for (const auto *period : periodsOf(code, parsed)) {
                if (resolution.period == nullptr || distance(*period, day) < distance(*resolution.period, day)
                    || (distance(*period, day) == distance(*resolution.period, day)
                        && resolution.period->first < period->first))
                    resolution.period = period;
            }
        }
    }

    // A code given as such: its other codes are those of the same name.
    if (!parsed.code.empty()) {
        for (const auto *period : places::PeriodsNamed(resolution.period->name(), resolution.period->province()))
            if (period->code() != resolution.period->code())
                resolution.others.push_back(period);
        return resolution;
    }
    for (const std::string_view code : codes) {
        if (code != resolution.period->code())
            for (const auto *period : periodsOf(code, parsed))
                resolution.others.push_back(period);
    }
    return resolution;
}

std::vector<std::string_view> CodesOf(std::string_view text)
{
    const Parsed parsed = Parse(text);
    std::vector<std::string_view> codes;
    if (parsed.code.empty()) {
        codes = exactCodes(placesearch::FindPlaces(text));
    } else {
        for (const auto &period : places::PeriodsOf(parsed.code)) {
            codes.push_back(period.code());
            for (const auto *named : places::PeriodsNamed(period.name(), period.province()))
                codes.push_back(named->code());
        }
    }
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return codes;
}

} // namespace reading::placequery
