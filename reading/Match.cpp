#include "CodeLayout.h"
#include "CodeReading.h"
#include "Dates.h"
#include "Findings.h"
#include "Messages.h"
#include "PersonCode.h"
#include "PlaceQuery.h"
#include "Text.h"
#include "Wording.h"

#include <algorithm>

namespace reading {

namespace {

using namespace layout;

FieldMatch matched(const char *field) { return {field, FieldState::Matched, {}}; }
FieldMatch unknown(const char *field, std::string hint) { return {field, FieldState::Unknown, std::move(hint)}; }
FieldMatch mismatched(const char *field, std::string hint) { return {field, FieldState::Mismatched, std::move(hint)}; }

bool lettersReadable(std::string_view code, std::size_t first)
{
    return code.size() == CodeLength && IsLetter(code[first]) && IsLetter(code[first + 1]) && IsLetter(code[first + 2]);
}

// Letters of surname or name, as offices write them now or wrote them before
// 2011: either is the person's.
FieldMatch matchLetters(const char *field, std::string_view code, std::size_t first, std::string_view current,
    std::string_view older, bool hasLetter)
{
    const bool surname = first == 0;
    // Letters the code cannot take any from give none to compare, as encode
    // gives no code for them.
    if (!hasLetter)
        return unknown(field, messages::Text(findings::EmptyName(field)));
    if (!lettersReadable(code, first))
        return unknown(field,
            messages::Said(surname ? CALCOD_WORDING("reading", "Il codice non ha lettere leggibili per il cognome.")
                                   : CALCOD_WORDING("reading", "Il codice non ha lettere leggibili per il nome.")));
    const std::string_view letters = code.substr(first, 3);
    if (letters == current || letters == older)
        return matched(field);
    return mismatched(field,
        messages::Said(surname ? CALCOD_WORDING("reading", "Il codice ha %1, il cognome dà %2.")
                               : CALCOD_WORDING("reading", "Il codice ha %1, il nome dà %2."),
            {letters, current}));
}

int digitPair(std::string_view code, std::size_t position)
{
    const int high = DigitOf(code[position]);
    const int low = DigitOf(code[position + 1]);
    return high < 0 || low < 0 ? -1 : high * 10 + low;
}

// The place of the data by name, province and code, as it was chosen:
// "CORIGLIANO-ROSSANO (CS), codice M403"; a name that had several codes is
// named as written, with all of them.
std::string placeOfData(const PersonQuery &person, const std::vector<std::string_view> &codes)
{
    if (codes.size() == 1) {
        const places::PlacePeriod *period = places::PeriodOn(codes.front(), person.birthDate);
        const auto periods = places::PeriodsOf(codes.front());
        if (period == nullptr && !periods.empty())
            period = &periods.back();
        if (period != nullptr)
            return messages::Said(
                CALCOD_WORDING("reading", "%1, codice %2"), {messages::PlaceText(*period), codes.front()});
    }
    std::string list;
    for (std::size_t i = 0; i < codes.size(); ++i)
        list += (i == 0 ? "" : ", ") + std::string(codes[i]);
    return messages::Said(CALCOD_WORDING("reading", "«%1», codici %2"), {person.place, list});
}

} // namespace

bool MatchResult::matches() const
{
    return check.verdict != Verdict::Invalid && fields.size() == 5
        && std::all_of(
            fields.begin(), fields.end(), [](const FieldMatch &f) { return f.state == FieldState::Matched; });
}

MatchResult Match(std::string_view code, const PersonQuery &person)
{
    MatchResult result;
    result.check = Check(code);
    // One byte per character, so that positions are those of the code.
    const std::string characters = text::ReadCode(code).characters;
    const std::string_view given = characters;

    const person::EngineNames names = person::NamesForEngine(person, text::Practice::Current);
    const auto current = person::Letters(names);
    const auto older = person::Letters(person::NamesForEngine(person, text::Practice::BeforeAccent));
    result.fields.push_back(matchLetters("surname", given, 0, std::string_view(current).substr(0, 3),
        std::string_view(older).substr(0, 3), person::HasLetter(names.surname)));
    result.fields.push_back(matchLetters("name", given, 3, std::string_view(current).substr(3, 3),
        std::string_view(older).substr(3, 3), person::HasLetter(names.name)));

    const bool full = given.size() == CodeLength;
    const int year = full ? digitPair(given, 6) : -1;
    const unsigned month = full ? MonthOf(given[MonthPosition]) : 0;
    const DayField dayField{full ? digitPair(given, DayPosition) : -1};
    const bool dayValid = dayField.valid();
    const unsigned day = dayField.day();

    if (year < 0 || month == 0 || !dayValid) {
        result.fields.push_back(
            unknown("date", messages::Said(CALCOD_WORDING("reading", "Il codice non ha una data leggibile."))));
    } else if (!person.birthDate.ok()) {
        result.fields.push_back(
            unknown("date", messages::Said(CALCOD_WORDING("reading", "La data di nascita indicata non esiste."))));
    } else {
        const int personYear = static_cast<int>(person.birthDate.year());
        if (personYear % 100 == year && static_cast<unsigned>(person.birthDate.month()) == month
            && static_cast<unsigned>(person.birthDate.day()) == day) {
            result.fields.push_back(matched("date"));
        } else {
            result.fields.push_back(mismatched("date",
                messages::Said(CALCOD_WORDING("reading",
                                   "Il codice dà il giorno %1/%2 di un anno che finisce per %3, i dati il %4."),
                    {std::to_string(day), std::to_string(month), (year < 10 ? "0" : "") + std::to_string(year),
                        places::DateText(person.birthDate)})));
        }
    }

    const char sex = person::SexLetter(person.sex);
    if (!dayValid) {
        result.fields.push_back(
            unknown("sex", messages::Said(CALCOD_WORDING("reading", "Il codice non ha un giorno leggibile."))));
    } else if (sex == 0) {
        result.fields.push_back(
            unknown("sex", messages::Said(CALCOD_WORDING("reading", "Il sesso indicato non è M né F."))));
    } else if (dayField.sex() == sex) {
        result.fields.push_back(matched("sex"));
    } else {
        result.fields.push_back(mismatched("sex",
            messages::Said(dayField.sex() == 'F'
                    ? CALCOD_WORDING("reading", "Il codice è di una donna (giorno più 40).")
                    : CALCOD_WORDING("reading", "Il codice è di un uomo."))));
    }

    char placeDigits[4] = {};
    const std::string placeCode
        = full && ReadPlaceCode(given, placeDigits) ? std::string(placeDigits, 4) : std::string();
    if (placeCode.empty()) {
        result.fields.push_back(unknown(
            "place", messages::Said(CALCOD_WORDING("reading", "Il codice non ha un codice catastale leggibile."))));
    } else {
        const auto codes = placequery::CodesOf(person.place);
        if (codes.empty()) {
            result.fields.push_back(unknown("place", messages::Text(findings::PlaceNotFound(person.place))));
        } else if (std::find(codes.begin(), codes.end(), placeCode) != codes.end()) {
            result.fields.push_back(matched("place"));
        } else {
            const places::PlacePeriod *coded = places::PeriodOn(placeCode, person.birthDate);
            const auto periods = places::PeriodsOf(placeCode);
            if (coded == nullptr && !periods.empty())
                coded = &periods.back();
            const std::string hint = coded
                ? messages::Said(CALCOD_WORDING("reading", "Il codice indica %1, codice %2; i dati indicano %3."),
                    {messages::PlaceText(*coded), placeCode, placeOfData(person, codes)})
                : messages::Said(CALCOD_WORDING("reading", "Il codice indica %1; i dati indicano %2."),
                    {placeCode, placeOfData(person, codes)});
            result.fields.push_back(mismatched("place", hint));
        }
    }
    return result;
}

} // namespace reading
