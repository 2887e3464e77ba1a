#pragma once

#include "PlaceHistory.h"

#include <string>
#include <string_view>
#include <vector>

// A birthplace as a person types it: "Paternò", "VIGNOLA (MO)" or "L885".
namespace reading::placequery {

struct Parsed
{
    std::string name;     // as typed, without the province
    std::string province; // upper case; empty when not given
    std::string code;     // upper case, when the text is a cadastral code
};

Parsed Parse(std::string_view text);

struct Resolution
{
    const places::PlacePeriod *period = nullptr;        // of the chosen code
    bool validOnDate = false;                           // period covers the day
    std::vector<const places::PlacePeriod *> others;    // periods of the other codes of that name
    std::vector<const places::PlacePeriod *> ambiguous; // several codes fit the day: one period of each
};

// The code valid on day; when none is, the one whose period is nearest.
Resolution Resolve(std::string_view text, places::Date day);

// Every code the place has had: by its name, or by the names its code has had.
std::vector<std::string_view> CodesOf(std::string_view text);

} // namespace reading::placequery
