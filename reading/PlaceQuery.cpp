#include "PlaceQuery.h"

#include "CodeLayout.h"
#include "Text.h"

#include "TaxCodeCalculator.h"

#include <algorithm>

namespace reading::placequery {

namespace {

using namespace std::chrono;

constexpr std::string_view ForeignProvince = "EE";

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

// What a foreign state's name says after its last "DI" or "DELLA": people
// write "Jugoslavia" for REPUBBLICA SOCIALISTA FEDERALE DI JUGOSLAVIA, "Man"
// for ISOLA DI MAN. Empty when the name has neither.
std::string_view shortStateName(std::string_view folded)
{
    std::string_view rest;
    for (std::string_view joint : {" DI ", " DELLA "}) {
        const auto at = folded.rfind(joint);
        if (at != std::string_view::npos && (rest.empty() || at + joint.size() > folded.size() - rest.size()))
            rest = folded.substr(at + joint.size());
    }
    return rest;
}

// Only foreign states go by a short name; a municipality is found by its
// whole name.
std::vector<const places::PlacePeriod *> foreignStatesCalled(const Parsed &parsed)
{
    std::vector<const places::PlacePeriod *> found;
    const std::string wanted = places::FoldName(parsed.name);
    if (wanted.empty() || !(parsed.province.empty() || parsed.province == ForeignProvince))
        return found;
    std::string code = "Z000";
    for (int number = 0; number < 1000; ++number) {
        code[1] = static_cast<char>('0' + number / 100);
        code[2] = static_cast<char>('0' + number / 10 % 10);
        code[3] = static_cast<char>('0' + number % 10);
        for (const auto &period : places::PeriodsOf(code)) {
            if (period.province == ForeignProvince && shortStateName(places::FoldName(period.name)) == wanted)
                found.push_back(&period);
        }
    }
    return found;
}

// Periods that make the place: those named as text says, or those of its code.
std::vector<const places::PlacePeriod *> periodsOf(const Parsed &parsed)
{
    std::vector<const places::PlacePeriod *> found;
    if (!parsed.code.empty()) {
        for (const auto &period : places::PeriodsOf(parsed.code))
            found.push_back(&period);
        return found;
    }
    found = places::PeriodsNamed(parsed.name, parsed.province);
    return found.empty() ? foreignStatesCalled(parsed) : found;
}

} // namespace

Parsed Parse(std::string_view text)
{
    Parsed parsed;
    std::string_view name = text::Trimmed(text);
    // "NAME (PR)": two letters in brackets at the end.
    if (name.size() >= 4 && name.back() == ')' && name[name.size() - 4] == '(') {
        std::string province(name.substr(name.size() - 3, 2));
        TTaxCodeCalculator::UpperCaseCode(province);
        if (layout::IsLetter(province[0]) && layout::IsLetter(province[1])) {
            parsed.province = province;
            name = text::Trimmed(name.substr(0, name.size() - 4));
        }
    }
    parsed.name = std::string(name);
    std::string upper = parsed.name;
    TTaxCodeCalculator::UpperCaseCode(upper);
    if (parsed.province.empty() && looksLikeCode(upper))
        parsed.code = upper;
    return parsed;
}

Resolution Resolve(std::string_view text, places::Date day)
{
    Resolution resolution;
    const Parsed parsed = Parse(text);
    const auto found = periodsOf(parsed);
    if (found.empty())
        return resolution;

    // One covering period per code; found is ordered by code.
    for (const auto *period : found) {
        if (period->covers(day) && (resolution.ambiguous.empty() || resolution.ambiguous.back()->code != period->code))
            resolution.ambiguous.push_back(period);
    }
    if (resolution.ambiguous.size() == 1) {
        resolution.period = resolution.ambiguous.front();
        resolution.validOnDate = true;
        resolution.ambiguous.clear();
    } else if (resolution.ambiguous.empty()) {
        // Ties go to the later period: a code that came later replaced the other.
        for (const auto *period : found) {
            if (resolution.period == nullptr || distance(*period, day) < distance(*resolution.period, day)
                || (distance(*period, day) == distance(*resolution.period, day)
                    && resolution.period->first < period->first))
                resolution.period = period;
        }
    } else {
        return resolution;
    }

    // A code given as such: its other codes are those of the same name.
    std::vector<const places::PlacePeriod *> sameName = found;
    if (!parsed.code.empty())
        sameName = places::PeriodsNamed(resolution.period->name, resolution.period->province);
    for (const auto *period : sameName) {
        if (period->code != resolution.period->code)
            resolution.others.push_back(period);
    }
    return resolution;
}

std::vector<std::string_view> CodesOf(std::string_view text)
{
    const Parsed parsed = Parse(text);
    std::vector<std::string_view> codes;
    for (const auto *period : periodsOf(parsed)) {
        codes.push_back(period->code);
        if (!parsed.code.empty()) {
            for (const auto *named : places::PeriodsNamed(period->name, period->province))
                codes.push_back(named->code);
        }
    }
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return codes;
}

} // namespace reading::placequery
