#pragma once

#include "PlaceHistory.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading a tax code somebody else wrote: is it right, why not, what it says.
namespace reading {

using places::Date;

enum class Verdict { Invalid, Valid, Note };

// "invalid", "valid", "note": the words of the command line and the JSON.
std::string_view VerdictWord(Verdict verdict);

// What a finding says. Its values sit in the Finding; its words come from
// messages::Text (Messages.h), so that a caller that shows none builds none.
enum class FindingKind : std::uint8_t {
    // Checking a code.
    Length,              // number: characters (code points)
    Character,           // position, character, wanted
    StrayCharacter,      // position, character: no code has it anywhere
    Month,               // character: the month letter
    Day,                 // number: the day field
    ImpossibleDate,      // date: its day and month (the year is not known)
    NoLeapYear,          // number: the two-digit year
    PlaceUnknown,        // place: the cadastral code
    PlaceUnknownAbroad,  // place: a Z code no list has
    CheckCharacter,      // position, character found, expected
    Omocode,             // number: the level; positions: the letters' characters
    PlaceNotValidOnDate, // place, date: the day it was not in use
    // Encoding and matching a person.
    EmptyName, // field: surname or name
    BadSex,
    BadDate,
    PlaceNotFound,  // text: the place typed; places: names near it, best first
    PlaceAmbiguous, // text: the place typed; places: those that bore the name
    // A row of a list of persons.
    CellMissing,      // field
    CellError,        // field, text: the spreadsheet's error value
    SexUnreadable,    // text
    DateUnreadable,   // text
    DateTwoDigitYear, // text
    DateInFuture,     // date
    DateTooEarly,     // date, number: the earliest year
    RepeatedHeader,
    // Why a field of a code and of a person's data do not match, or cannot be
    // compared.
    CodeLettersUnreadable, // field: surname or name
    LettersDiffer,         // field; text: the code's letters, then the data's; number: how many are the code's
    CodeDateUnreadable,
    BirthDateInvalid,    // the data's date does not exist
    DateDiffers,         // date: the code's (year of two digits); given: the data's
    CodeDayUnreadable,   // no sex can be read
    SexInvalid,          // the data's sex is not M or F
    SexDiffers,          // character: the code's sex, 'M' or 'F'
    CodePlaceUnreadable,
    PlaceDiffers, // place: the code's; given: the birth date; text: the data's place; places: its codes
};

enum class PersonField : std::uint8_t { Surname, Name, Sex, Date, Place };

// What a character at fault should have been.
enum class Wanted : std::uint8_t { Letter, DigitOrOmocodeLetter, Digit };

// A place a finding names: a suggestion, or one of several of a name.
struct NamedPlace
{
    std::string name;          // as shown: "BOZEN → BOLZANO/BOZEN", "SAN GIORGIO"
    std::string_view province; // "BZ"
    std::string_view code;     // "A952"
};

// A reason (the code is invalid) or a note (valid, but worth knowing): what
// it is, where, and the values it speaks of. Which values hold depends on
// kind; the others stay as they are made.
struct Finding
{
    FindingKind kind = FindingKind::Length;
    std::string_view id;         // stable: "check-character", "omocode", ...
    std::optional<int> position; // 0-based character (code point) at fault, when there is one
    char32_t character = 0;      // a code point, or text::BadByte + a byte that is not UTF-8
    char expected = 0;
    Wanted wanted = Wanted::Letter;
    PersonField field = PersonField::Surname;
    std::uint16_t positions = 0; // bit i: character i
    int number = 0;
    Date date{};
    Date given{};                // a date of a person's data, beside the code's
    std::array<char, 4> place{}; // a cadastral code
    std::string text;            // what a person typed or a cell holds
    std::vector<NamedPlace> places;

    std::string_view placeCode() const { return {place.data(), place.size()}; }
};

// A person's code of 16 characters, or the 11-digit numeric code of a company,
// a body or a provisional code of a person.
enum class CodeKind { Person, Numeric };

struct CheckResult
{
    // As checked: blanks dropped (the Unicode ones too), a..z upper-cased,
    // valid UTF-8 with each byte that was not UTF-8 as U+FFFD. Its length
    // and the findings' positions count characters (code points).
    std::string code;
    Verdict verdict = Verdict::Invalid;
    CodeKind kind = CodeKind::Person; // numeric: 11 characters, the first a digit
    std::vector<Finding> reasons;
    std::vector<Finding> notes;
};

// The day by the system clock, as every reader of a code takes it when not
// given one: the windows and codfisc alike.
Date Today();

// Checks a 16-character code of a person or an 11-digit numeric code.
CheckResult Check(std::string_view code, Date today);
CheckResult Check(std::string_view code); // today by Today()

struct DecodedCode
{
    CheckResult check;
    std::optional<char> sex;                    // 'M' or 'F'
    std::optional<Date> birthDate;              // century settled by the place's dates
    std::optional<Date> otherBirthDate;         // an older century that fits the place too
    std::string placeCode;                      // "H501"; empty when unreadable
    const places::PlacePeriod *place = nullptr; // the period that fits, or the latest
    std::optional<int> omocodeLevel;            // digit positions holding letters, 0..7
    std::string normalized;                     // letters turned back into digits, check recomputed
};

DecodedCode Decode(std::string_view code, Date today);
DecodedCode Decode(std::string_view code);
// Whether Decode fills DecodedCode::normalized: a caller that never shows it
// (the check of a whole file) spares its check character and its allocation.
enum class Normalize { Yes, No };
DecodedCode Decode(std::string_view code, Date today, Normalize normalize);
// The same into out, whose strings and lists keep their room from call to
// call: a list of a million codes allocates nothing per code.
void Decode(std::string_view code, Date today, Normalize normalize, DecodedCode &out);

// The 128 omocodic forms: variant i substitutes the digit positions given by
// the bits of i, bit 0 being position 14. Empty when code cannot be read.
std::vector<std::string> Variants(std::string_view code);

// A person's data as typed: UTF-8, any case. place is a name ("Paternò"),
// "NAME (PR)" or a cadastral code.
struct PersonQuery
{
    std::string surname;
    std::string name;
    char sex = 'M';
    Date birthDate;
    std::string place;
};

struct EncodedCode
{
    std::string code;                           // empty when the data does not give one
    std::string olderPracticeCode;              // accented letters left out, as before 2011; empty when the same
    const places::PlacePeriod *place = nullptr; // the period of the chosen code
    std::vector<const places::PlacePeriod *> otherPlaces; // other codes the name had
    std::vector<Finding> errors;                          // why there is no code
    std::vector<Finding> notes;                           // e.g. place-not-valid-on-date
};

namespace placequery {
class Searches;
}

EncodedCode Encode(const PersonQuery &person);
// The same, the place's search kept in searches for the rows after.
EncodedCode Encode(const PersonQuery &person, placequery::Searches &searches);

enum class FieldState { Matched, Mismatched, Unknown };

// Why a field does not match, or cannot be compared: a finding, worded only
// where it is shown (messages::Text); none when the field matches.
struct MatchHint
{
    std::optional<Finding> finding;
    bool empty() const { return !finding.has_value(); }
};

// The hint's words, as messages::Text gives them: for tests and logs.
bool operator==(const MatchHint &hint, std::string_view words);
std::ostream &operator<<(std::ostream &out, const MatchHint &hint);

struct FieldMatch
{
    std::string field; // "surname", "name", "date", "sex", "place"
    FieldState state = FieldState::Unknown;
    MatchHint hint;
};

struct MatchResult
{
    CheckResult check;
    std::vector<FieldMatch> fields; // always the five, in that order
    bool matches() const;
};

MatchResult Match(std::string_view code, const PersonQuery &person);

} // namespace reading
