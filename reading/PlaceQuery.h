#pragma once

#include "PlaceHistory.h"
#include "PlaceNames.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A birthplace as a person types it: "Paternò", "VIGNOLA (MO)", "Bozen" or
// "L885".
namespace reading::placequery {

struct Parsed
{
    std::string name;     // as typed, without the province
    std::string province; // upper case; empty when not given
    std::string code;     // upper case, when the text is a cadastral code
};

Parsed Parse(std::string_view text);

// The most names a not-found place is answered with.
inline constexpr std::size_t MostSuggestions = 5;

struct Resolution
{
    const places::PlacePeriod *period = nullptr;        // of the chosen code
    bool validOnDate = false;                           // period covers the day
    std::vector<const places::PlacePeriod *> others;    // periods of the other codes of that name
    std::vector<const places::PlacePeriod *> ambiguous; // several codes bore the name on the day: one period of each
    // Nothing has the name: the nearest names, best first.
    std::vector<placesearch::PlaceMatch> suggestions;
};

// The code in use on day under the name, or with it as its second-language or
// common name: of several, the one called so on the day, and of those the one
// with the typed accents; when none was in use, the code named so whose
// period is nearest, though names that start with it were in use.
Resolution Resolve(std::string_view text, places::Date day);

// What a text finds before the day chooses among it.
struct Found
{
    Parsed parsed;
    std::vector<std::string_view> codes;              // named exactly as typed
    std::vector<placesearch::PlaceMatch> suggestions; // when none is: the nearest names
};

Found Find(std::string_view text);
Resolution Resolve(const Found &found, places::Date day);

// The places of one list, each text searched once: a list names the same
// few places over and over. Valid while the list of places in use stays.
class Searches
{
public:
    const Found &find(std::string_view text);
    // Resolve(find(text), day), each answer kept for the days it holds on:
    // those on which the same periods of the codes found are in use. Valid
    // until the next call.
    const Resolution &resolve(std::string_view text, places::Date day);

private:
    static constexpr std::size_t MostKept = 1 << 16;
    // The answers kept for one text: a list of people born over a century
    // meets only a few periods of each place.
    static constexpr std::size_t MostAnswers = 8;
    struct Answer
    {
        std::chrono::sys_days from, to; // both inclusive
        Resolution resolution;
    };
    struct Entry
    {
        Found found;
        std::vector<Answer> answers;
        std::size_t replaced = 0; // the next to make room for a new one
    };
    // Looked up by the text as read, without a copy of it.
    struct Hash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    Entry &entry(std::string_view text);
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> m_found;
    Resolution m_unkept; // an answer that depends on the day itself
};

// Every code the place has had: by its name, or by the names its code has had.
std::vector<std::string_view> CodesOf(std::string_view text);

} // namespace reading::placequery
