#pragma once

#include "NameIndex.h"
#include "PlaceHistory.h"

#include <string>
#include <string_view>
#include <vector>

// The search over the dated places: every code by every name it had.
namespace placesearch {

// "BOLZANO/BOZEN": the name with its second-language one, as the place is
// officially called; the name alone when it has none.
std::string DisplayName(const places::PlacePeriod &period);

// Adds the names the places of code had, as names of entry: those whose key
// is listedKey as Listed, the other names as Former, then the second-language
// and the common ones.
void AddNamesOf(NameIndex &index, std::uint32_t entry, std::string_view code, std::string_view listedKey);

// How a match is shown: "BOZEN → BOLZANO/BOZEN" when it was found by a name
// that is not the one shown, else the name shown. matched is the name that
// answered, listed the entry's own.
std::string ShownAs(const Found &found, std::string_view matched, std::string_view listedKey, std::string_view shown);

struct PlaceMatch
{
    std::string_view code;
    Rank rank;
    NameKind kind;
    std::string matched; // the name that answered, as the data writes it
    std::string shown;   // "BOZEN → BOLZANO/BOZEN"
};

// Every code whose names answer typed ("Bozen", "MONZA (MB)": any province the
// name ever had), best first (see NameIndex::find), each rank and kind in the
// order of the codes' latest names.
std::vector<PlaceMatch> FindPlaces(std::string_view typed);

// For a name that FindPlaces finds nothing for: the count codes whose names
// are the fewest edits from it, nearest first.
std::vector<PlaceMatch> NearestPlaces(std::string_view typed, std::size_t count);

// The same answers as a process's first look-up gets them: through every
// name once, without the index of every name that FindPlaces and
// NearestPlaces make for the look-ups after it.
std::vector<PlaceMatch> ScanPlaces(std::string_view typed);
std::vector<PlaceMatch> ScanNearestPlaces(std::string_view typed, std::size_t count);

} // namespace placesearch
