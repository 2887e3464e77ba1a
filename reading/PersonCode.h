#pragma once

#include "CodeReading.h"
#include "PlaceHistory.h"
#include "Text.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// From a person to their code: the one way the window, encode and match
// take, so that no rule of the engine's is repeated above it.
namespace reading::person {

// A surname and a given name in the engine's Windows-1252 capitals.
struct EngineNames
{
    std::string surname;
    std::string name;
};

// A person's sex as the code reads it: 'M' or 'F' for either case of them,
// 0 for anything else.
char SexLetter(char typed);

EngineNames NamesForEngine(const PersonQuery &person, text::Practice practice = text::Practice::Current);

// True when a name in the engine's capitals holds a letter the code can take
// its letters from, by the engine's own table: Ñ and ’ give none.
bool HasLetter(std::string_view engineName);

struct Coded
{
    std::string code;           // "RSSMRA60A01H501Q"
    std::string display;        // "RSS MRA 60A01 H501 Q", in the groups the card shows
    std::vector<Finding> notes; // the place's code not in use on the birth date
};

// The code of person, born where placeCode stood: the caller has chosen the
// place, and person.place is not read.
Coded Encode(const PersonQuery &person, std::string_view placeCode, text::Practice practice = text::Practice::Current);
// The same with the names already in the engine's text.
Coded Encode(const PersonQuery &person, const EngineNames &names, std::string_view placeCode);
// The code alone, without its display form or notes.
std::string Code(const PersonQuery &person, const EngineNames &names, std::string_view placeCode);

// The six letters of surname and name.
std::string Letters(const EngineNames &names);

// The note on a birthplace whose code was not in use on the birth date; none
// when it was, or when no dated place ever had the code.
std::optional<Finding> PlaceNote(std::string_view placeCode, Date birth);
// What that note points to instead: the periods in use on birth of the other
// codes that bore one of placeCode's names in the same province, in the
// order of those names.
std::vector<const places::PlacePeriod *> SameNameInUse(std::string_view placeCode, Date birth);

// What the card shows beside the code: the names as typed, the day as the
// card writes it ("01/01/60"), "M" or "F".
struct CardTexts
{
    std::string surname;
    std::string name;
    std::string date;
    std::string sex;
};

CardTexts Card(const PersonQuery &person);

// A place's name whole, for the card and the selector: the register keeps 20
// characters, the table of places has the whole name with its accents. The
// latest name of the code that the listed one begins is taken; a name listed
// otherwise stays as it is.
std::string WholePlaceName(std::string_view listedName, std::string_view placeCode);

} // namespace reading::person
