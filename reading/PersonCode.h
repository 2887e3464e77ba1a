#pragma once

#include "PlaceHistory.h"

#include <string>
#include <string_view>

// The engine's computation for a person, so that no rule of it is repeated here.
namespace reading::person {

// surname and name in the engine's Windows-1252 capitals (text::NameForEngine).
std::string Code(
    std::string_view surname, std::string_view name, bool female, places::Date birth, std::string_view placeCode);

// True when a name in the engine's capitals holds a letter the code can take
// its letters from, by the engine's own table: Ñ and ’ give none.
bool HasLetter(std::string_view name);

// The six letters of surname and name.
std::string Letters(std::string_view surname, std::string_view name);

} // namespace reading::person
