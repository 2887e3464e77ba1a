#pragma once

#include "CodeReading.h"
#include "PlaceNames.h"

#include <span>
#include <string_view>

// Every reason and note as data: its kind, its stable id, where it is and
// the values it speaks of. Nothing here is worded: messages::Text does that
// for whoever shows it.
namespace reading::findings {

// Too short or too long, in characters (code points).
Finding Length(std::size_t length);
// found: a code point, or text::BadByte + a byte that is not UTF-8.
Finding Character(std::size_t position, char32_t found, Wanted wanted);
// A character no code has anywhere, in a code of the wrong length.
Finding StrayCharacter(std::size_t position, char32_t found);
Finding Month(char found);
Finding Day(int day);
Finding ImpossibleDate(unsigned day, unsigned month);
Finding NoLeapYear(int twoDigitYear);
Finding PlaceUnknown(std::string_view code);
// A Z code no list has: the tax agency gives codes of its own to territories,
// so it may well be right.
Finding PlaceUnknownAbroad(std::string_view code);
Finding CheckCharacter(char found, char expected, std::size_t position);
// positions: bit i set for each character i that holds a letter for a digit.
Finding Omocode(int level, std::uint16_t positions);
Finding PlaceNotValidOnDate(std::string_view code, Date day);

// Encode and match.
Finding EmptyName(std::string_view field);
Finding BadSex();
Finding BadDate();
// suggestions: names near the one typed, best first; none when nothing is near.
Finding PlaceNotFound(std::string_view place, std::span<const placesearch::PlaceMatch> suggestions = {});
// choices: the places that bore the name on the day.
Finding PlaceAmbiguous(std::string_view place, std::span<const places::PlacePeriod *const> choices);

// A row of a list of persons: what its cells do not say.
// field: "surname", "name", "sex", "date" or "place"; the id starts with it.
Finding CellMissing(std::string_view field);
// The cell holds a spreadsheet's error value, such as "#N/D".
Finding CellError(std::string_view field, std::string_view shown);
Finding SexUnreadable(std::string_view text);
Finding DateUnreadable(std::string_view text);
// "12/03/85": the century is not said, and it is not guessed.
Finding DateTwoDigitYear(std::string_view text);
Finding DateInFuture(Date day);
Finding DateTooEarly(Date day, int earliestYear);
// A row that repeats the header, as a report printed page by page has.
Finding RepeatedHeader();

// Matching a code with a person's data: why a field differs, or cannot be
// compared. field: "surname" or "name".
Finding CodeLettersUnreadable(std::string_view field);
Finding LettersDiffer(std::string_view field, std::string_view coded, std::string_view given);
Finding CodeDateUnreadable();
Finding BirthDateInvalid();
// coded: the code's day and month, its year of two digits as the year.
Finding DateDiffers(Date coded, Date given);
Finding CodeDayUnreadable();
Finding SexInvalid();
// coded: the code's sex, 'M' or 'F'.
Finding SexDiffers(char coded);
Finding CodePlaceUnreadable();
// coded: the code's cadastral code; place: the data's, as typed, and its
// codes; birthDate: the data's, which picks the period of each.
Finding PlaceDiffers(std::string_view coded, Date birthDate, std::string_view place,
    std::span<const std::string_view> codes);

} // namespace reading::findings
