#include "CodeLayout.h"
#include "CodeReading.h"
#include "Dates.h"
#include "Findings.h"
#include "PersonCode.h"
#include "PlaceQuery.h"
#include "Text.h"

#include <algorithm>

namespace reading {

namespace {

using namespace layout;

FieldMatch matched(const char *field) { return {field, FieldState::Matched, {}}; }
FieldMatch unknown(const char *field, Finding hint) { return {field, FieldState::Unknown, {std::move(hint)}}; }
FieldMatch mismatched(const char *field, Finding hint) { return {field, FieldState::Mismatched, {std::move(hint)}}; }

bool lettersReadable(std::string_view code, std::size_t first)
{
    return code.size() == CodeLength && IsLetter(code[first]) && IsLetter(code[first + 1]) && IsLetter(code[first + 2]);
}

// Letters of surname or name, as offices write them now or wrote them before
// 2011: either is the person's.
FieldMatch matchLetters(const char *field, std::string_view code, std::size_t first, std::string_view current,
    std::string_view older, bool hasLetter)
{
    // Letters the code cannot take any from give none to compare, as encode
    // gives no code for them.
    if (!hasLetter)
        return unknown(field, findings::EmptyName(field));
    if (!lettersReadable(code, first))
        return unknown(field, findings::CodeLettersUnreadable(field));
    const std::string_view letters = code.substr(first, 3);
    if (letters == current || letters == older)
        return matched(field);
    return mismatched(field, findings::LettersDiffer(field, letters, current));
}

int digitPair(std::string_view code, std::size_t position)
{
    const int high = DigitOf(code[position]);
    const int low = DigitOf(code[position + 1]);
    return high < 0 || low < 0 ? -1 : high * 10 + low;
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
        result.fields.push_back(unknown("date", findings::CodeDateUnreadable()));
    } else if (!person.birthDate.ok()) {
        result.fields.push_back(unknown("date", findings::BirthDateInvalid()));
    } else {
        const int personYear = static_cast<int>(person.birthDate.year());
        if (personYear % 100 == year && static_cast<unsigned>(person.birthDate.month()) == month
            && static_cast<unsigned>(person.birthDate.day()) == day) {
            result.fields.push_back(matched("date"));
        } else {
            const Date coded{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
            result.fields.push_back(mismatched("date", findings::DateDiffers(coded, person.birthDate)));
        }
    }

    const char sex = person::SexLetter(person.sex);
    if (!dayValid) {
        result.fields.push_back(unknown("sex", findings::CodeDayUnreadable()));
    } else if (sex == 0) {
        result.fields.push_back(unknown("sex", findings::SexInvalid()));
    } else if (dayField.sex() == sex) {
        result.fields.push_back(matched("sex"));
    } else {
        result.fields.push_back(mismatched("sex", findings::SexDiffers(dayField.sex())));
    }

    char placeDigits[4] = {};
    const std::string placeCode
        = full && ReadPlaceCode(given, placeDigits) ? std::string(placeDigits, 4) : std::string();
    if (placeCode.empty()) {
        result.fields.push_back(unknown("place", findings::CodePlaceUnreadable()));
    } else {
        const auto codes = placequery::CodesOf(person.place);
        if (codes.empty()) {
            result.fields.push_back(unknown("place", findings::PlaceNotFound(person.place)));
        } else if (std::find(codes.begin(), codes.end(), placeCode) != codes.end()) {
            result.fields.push_back(matched("place"));
        } else {
            result.fields.push_back(
                mismatched("place", findings::PlaceDiffers(placeCode, person.birthDate, person.place, codes)));
        }
    }
    return result;
}

} // namespace reading
