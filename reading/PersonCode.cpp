#include "PersonCode.h"

#include "Dates.h"
#include "Findings.h"
#include "TaxCodeCalculator.h"

#include <algorithm>
#include <set>
#include <utility>

namespace reading::person {

namespace {

// The engine keeps 20 characters of a name and counts nothing for blanks,
// apostrophes and the like; leaving those out first lets long names with
// several words keep all their letters.
template <std::size_t N>
void putCompacted(TCountedString<N> &field, std::string_view name)
{
    field.clear();
    for (char c : name)
        if (!LettersOf(c).empty())
            field.append(c);
}

Coded compute(const PersonQuery &person, const EngineNames &names, std::string_view placeCode)
{
    TTaxCodeCalculator calculator;
    putCompacted(calculator.FSurname, names.surname);
    putCompacted(calculator.FGivenName, names.name);
    calculator.FFemale = SexLetter(person.sex) == 'F';
    const Date birth = person.birthDate;
    calculator.FMonth = static_cast<std::int32_t>(static_cast<unsigned>(birth.month()));
    calculator.FDay = static_cast<std::int32_t>(static_cast<unsigned>(birth.day()));
    const int year = static_cast<int>(birth.year());
    const int lastTwo = ((year % 100) + 100) % 100;
    const char digits[2] = {static_cast<char>('0' + lastTwo / 10), static_cast<char>('0' + lastTwo % 10)};
    calculator.FYearDigits = std::string_view(digits, 2);
    calculator.FPlaceCode = placeCode;
    calculator.ComputeCode();
    return {calculator.takeCodfi(), calculator.takeDisplayCode(), {}};
}

} // namespace

char SexLetter(char typed)
{
    if (typed == 'M' || typed == 'm')
        return 'M';
    if (typed == 'F' || typed == 'f')
        return 'F';
    return 0;
}

EngineNames NamesForEngine(const PersonQuery &person, text::Practice practice)
{
    return {text::NameForEngine(person.surname, practice), text::NameForEngine(person.name, practice)};
}

bool HasLetter(std::string_view engineName)
{
    return std::any_of(engineName.begin(), engineName.end(), [](char c) { return !LettersOf(c).empty(); });
}

Coded Encode(const PersonQuery &person, const EngineNames &names, std::string_view placeCode)
{
    Coded coded = compute(person, names, placeCode);
    if (std::optional<Finding> note = PlaceNote(placeCode, person.birthDate))
        coded.notes.push_back(std::move(*note));
    return coded;
}

std::string Code(const PersonQuery &person, const EngineNames &names, std::string_view placeCode)
{
    return compute(person, names, placeCode).code;
}

Coded Encode(const PersonQuery &person, std::string_view placeCode, text::Practice practice)
{
    return Encode(person, NamesForEngine(person, practice), placeCode);
}

std::string Letters(const EngineNames &names)
{
    PersonQuery anyone;
    anyone.birthDate = Date{std::chrono::year{2000}, std::chrono::January, std::chrono::day{1}};
    return Code(anyone, names, "A000").substr(0, 6);
}

std::optional<Finding> PlaceNote(std::string_view placeCode, Date birth)
{
    const std::span<const places::PlacePeriod> periods = places::PeriodsOf(placeCode);
    if (periods.empty() || !birth.ok()
        || std::any_of(
            periods.begin(), periods.end(), [birth](const places::PlacePeriod &p) { return p.covers(birth); }))
        return std::nullopt;
    return findings::PlaceNotValidOnDate(placeCode, birth);
}

std::vector<const places::PlacePeriod *> SameNameInUse(std::string_view placeCode, Date birth)
{
    // A municipality renamed or moved keeps its entries under each name; the
    // province tells apart the places that only share a name.
    std::set<std::pair<std::string_view, std::string_view>> names;
    for (const places::PlacePeriod &period : places::PeriodsOf(placeCode))
        names.emplace(period.name(), period.province());
    std::vector<const places::PlacePeriod *> inUse;
    for (const auto &[name, province] : names)
        for (const places::PlacePeriod *other : places::PeriodsNamed(name, province))
            if (other->code() != placeCode && other->covers(birth)
                && std::find(inUse.begin(), inUse.end(), other) == inUse.end())
                inUse.push_back(other);
    return inUse;
}

CardTexts Card(const PersonQuery &person)
{
    // "01/01/1960" with the century left out, as the card has always had it.
    std::string date = places::DateText(person.birthDate);
    if (date.size() == 10)
        date.erase(6, 2);
    return {person.surname, person.name, std::move(date), SexLetter(person.sex) == 'F' ? "F" : "M"};
}

std::string WholePlaceName(std::string_view listedName, std::string_view placeCode)
{
    const std::string folded = places::FoldName(listedName);
    const std::span<const places::PlacePeriod> periods = places::PeriodsOf(placeCode);
    for (auto period = periods.rbegin(); period != periods.rend(); ++period)
        if (!folded.empty() && places::FoldName(period->name()).starts_with(folded))
            return std::string(period->name());
    return std::string(listedName);
}

} // namespace reading::person
