#include "Findings.h"

#include <algorithm>

namespace reading::findings {

namespace {

constexpr std::array<std::string_view, 5> FieldIds = {"surname", "name", "sex", "date", "place"};
constexpr std::array<std::string_view, 5> MissingIds
    = {"surname-missing", "name-missing", "sex-missing", "date-missing", "place-missing"};
constexpr std::array<std::string_view, 5> CellErrorIds
    = {"surname-cell-error", "name-cell-error", "sex-cell-error", "date-cell-error", "place-cell-error"};

PersonField fieldNamed(std::string_view field)
{
    const auto at = std::find(FieldIds.begin(), FieldIds.end(), field);
    return at == FieldIds.end() ? PersonField::Place : static_cast<PersonField>(at - FieldIds.begin());
}

std::size_t indexOf(PersonField field) { return static_cast<std::size_t>(field); }

Finding made(FindingKind kind, std::string_view id, std::optional<int> position = std::nullopt)
{
    Finding finding;
    finding.kind = kind;
    finding.id = id;
    finding.position = position;
    return finding;
}

std::array<char, 4> placeCode(std::string_view code)
{
    std::array<char, 4> place{};
    std::copy_n(code.begin(), std::min(code.size(), place.size()), place.begin());
    return place;
}

} // namespace

Finding Length(std::size_t length)
{
    Finding finding = made(FindingKind::Length, "length");
    finding.number = static_cast<int>(length);
    return finding;
}

Finding Character(std::size_t position, char32_t found, Wanted wanted)
{
    Finding finding = made(FindingKind::Character, "character", static_cast<int>(position));
    finding.character = found;
    finding.wanted = wanted;
    return finding;
}

Finding StrayCharacter(std::size_t position, char32_t found)
{
    Finding finding = made(FindingKind::StrayCharacter, "character", static_cast<int>(position));
    finding.character = found;
    return finding;
}

Finding Month(char found)
{
    Finding finding = made(FindingKind::Month, "month", 8);
    finding.character = static_cast<unsigned char>(found);
    return finding;
}

Finding Day(int day)
{
    Finding finding = made(FindingKind::Day, "day", 9);
    finding.number = day;
    return finding;
}

Finding ImpossibleDate(unsigned day, unsigned month)
{
    Finding finding = made(FindingKind::ImpossibleDate, "date", 9);
    finding.date = Date{std::chrono::year{0}, std::chrono::month{month}, std::chrono::day{day}};
    return finding;
}

Finding NoLeapYear(int twoDigitYear)
{
    Finding finding = made(FindingKind::NoLeapYear, "date", 9);
    finding.number = twoDigitYear;
    return finding;
}

Finding PlaceUnknown(std::string_view code)
{
    Finding finding = made(FindingKind::PlaceUnknown, "place-unknown", 11);
    finding.place = placeCode(code);
    return finding;
}

Finding PlaceUnknownAbroad(std::string_view code)
{
    Finding finding = made(FindingKind::PlaceUnknownAbroad, "place-unknown-abroad", 11);
    finding.place = placeCode(code);
    return finding;
}

Finding CheckCharacter(char found, char expected, std::size_t position)
{
    Finding finding = made(FindingKind::CheckCharacter, "check-character", static_cast<int>(position));
    finding.character = static_cast<unsigned char>(found);
    finding.expected = expected;
    return finding;
}

Finding Omocode(int level, std::uint16_t positions)
{
    Finding finding = made(FindingKind::Omocode, "omocode");
    finding.number = level;
    finding.positions = positions;
    return finding;
}

Finding PlaceNotValidOnDate(std::string_view code, Date day)
{
    Finding finding = made(FindingKind::PlaceNotValidOnDate, "place-not-valid-on-date", 11);
    finding.place = placeCode(code);
    finding.date = day;
    return finding;
}

Finding EmptyName(std::string_view field)
{
    Finding finding = made(FindingKind::EmptyName, field == "surname" ? FieldIds[0] : FieldIds[1]);
    finding.field = field == "surname" ? PersonField::Surname : PersonField::Name;
    return finding;
}

Finding BadSex() { return made(FindingKind::BadSex, "sex"); }

Finding BadDate() { return made(FindingKind::BadDate, "date"); }

Finding PlaceNotFound(std::string_view place, std::span<const placesearch::PlaceMatch> suggestions)
{
    Finding finding = made(FindingKind::PlaceNotFound, "place-unknown");
    finding.text = place;
    for (const auto &suggestion : suggestions)
        finding.places.push_back(
            {suggestion.shown, places::PeriodsOf(suggestion.code).back().province(), suggestion.code});
    return finding;
}

Finding PlaceAmbiguous(std::string_view place, std::span<const places::PlacePeriod *const> choices)
{
    Finding finding = made(FindingKind::PlaceAmbiguous, "place-ambiguous");
    finding.text = place;
    for (const auto *period : choices)
        finding.places.push_back({std::string(period->name()), period->province(), period->code()});
    return finding;
}

Finding CellMissing(std::string_view field)
{
    const PersonField which = fieldNamed(field);
    Finding finding = made(FindingKind::CellMissing, MissingIds[indexOf(which)]);
    finding.field = which;
    return finding;
}

Finding CellError(std::string_view field, std::string_view shown)
{
    const PersonField which = fieldNamed(field);
    Finding finding = made(FindingKind::CellError, CellErrorIds[indexOf(which)]);
    finding.field = which;
    finding.text = shown;
    return finding;
}

Finding SexUnreadable(std::string_view text)
{
    Finding finding = made(FindingKind::SexUnreadable, "sex-unreadable");
    finding.text = text;
    return finding;
}

Finding DateUnreadable(std::string_view text)
{
    Finding finding = made(FindingKind::DateUnreadable, "date-unreadable");
    finding.text = text;
    return finding;
}

Finding DateTwoDigitYear(std::string_view text)
{
    Finding finding = made(FindingKind::DateTwoDigitYear, "date-two-digit-year");
    finding.text = text;
    return finding;
}

Finding DateInFuture(Date day)
{
    Finding finding = made(FindingKind::DateInFuture, "date-future");
    finding.date = day;
    return finding;
}

Finding DateTooEarly(Date day, int earliestYear)
{
    Finding finding = made(FindingKind::DateTooEarly, "date-too-early");
    finding.date = day;
    finding.number = earliestYear;
    return finding;
}

Finding RepeatedHeader() { return made(FindingKind::RepeatedHeader, "repeated-header"); }

Finding CodeLettersUnreadable(std::string_view field)
{
    const bool surname = field == "surname";
    Finding finding = made(FindingKind::CodeLettersUnreadable, surname ? "surname-unreadable" : "name-unreadable",
        surname ? 0 : 3);
    finding.field = surname ? PersonField::Surname : PersonField::Name;
    return finding;
}

Finding LettersDiffer(std::string_view field, std::string_view coded, std::string_view given)
{
    const bool surname = field == "surname";
    Finding finding
        = made(FindingKind::LettersDiffer, surname ? "surname-differs" : "name-differs", surname ? 0 : 3);
    finding.field = surname ? PersonField::Surname : PersonField::Name;
    finding.text.reserve(coded.size() + given.size());
    finding.text.append(coded).append(given);
    finding.number = static_cast<int>(coded.size());
    return finding;
}

Finding CodeDateUnreadable() { return made(FindingKind::CodeDateUnreadable, "date-unreadable", 6); }

Finding BirthDateInvalid() { return made(FindingKind::BirthDateInvalid, "birth-date-invalid"); }

Finding DateDiffers(Date coded, Date given)
{
    Finding finding = made(FindingKind::DateDiffers, "date-differs", 6);
    finding.date = coded;
    finding.given = given;
    return finding;
}

Finding CodeDayUnreadable() { return made(FindingKind::CodeDayUnreadable, "day-unreadable", 9); }

Finding SexInvalid() { return made(FindingKind::SexInvalid, "sex-invalid"); }

Finding SexDiffers(char coded)
{
    Finding finding = made(FindingKind::SexDiffers, "sex-differs", 9);
    finding.character = static_cast<unsigned char>(coded);
    return finding;
}

Finding CodePlaceUnreadable() { return made(FindingKind::CodePlaceUnreadable, "place-unreadable", 11); }

Finding PlaceDiffers(
    std::string_view coded, Date birthDate, std::string_view place, std::span<const std::string_view> codes)
{
    Finding finding = made(FindingKind::PlaceDiffers, "place-differs", 11);
    finding.place = placeCode(coded);
    finding.given = birthDate;
    finding.text = place;
    finding.places.reserve(codes.size());
    for (const std::string_view code : codes)
        finding.places.push_back({{}, {}, code});
    return finding;
}

} // namespace reading::findings
