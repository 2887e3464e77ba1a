#include "PlaceList.h"

#include "Commands.h"
#include "Output.h"

#include "Messages.h"
#include "PlaceNames.h"

#include <iostream>

namespace cli {
namespace {

std::string_view rankWord(placesearch::Rank rank)
{
    switch (rank) {
    case placesearch::Rank::Exact:
        return "exact";
    case placesearch::Rank::Prefix:
        return "prefix";
    case placesearch::Rank::WordPrefix:
        return "word-prefix";
    case placesearch::Rank::Contains:
        return "contains";
    case placesearch::Rank::Typo:
        break;
    }
    return "typo";
}

std::string_view kindWord(placesearch::NameKind kind)
{
    switch (kind) {
    case placesearch::NameKind::Listed:
        return "name";
    case placesearch::NameKind::Former:
        return "former-name";
    case placesearch::NameKind::Alternative:
        return "second-language-name";
    case placesearch::NameKind::Common:
        break;
    }
    return "common-name";
}

} // namespace

void AddPlaceLookup(CLI::App &places, PlaceLookup &lookup)
{
    places.add_option("NAME", lookup.name, "a name as people write it: \"Bozen\", \"MONZA (MB)\"");
    places.add_flag("--json", lookup.json, "a JSON array, one object per code");
    places.footer(R"x(Given a NAME, lists the places it finds. Output: CODE<TAB>name as shown<TAB>its
periods<TAB>how it was found (exact, prefix, word-prefix, contains, typo), the
best first. A place is found by its official names of every period, its
second-language name, the names people write for it and with one typo;
"NAME (PR)" keeps the names it had in PR at any time.

Examples:
  codfisc places Bozen
  codfisc places "Reggio Emilia"
  codfisc places --json "MONZA (MB)"
  codfisc places info)x");
}

int ListPlaces(const PlaceLookup &lookup)
{
    if (lookup.name.empty()) {
        std::cerr << "codfisc: places needs a NAME, or import, info or reset\n";
        return ExitUsage;
    }
    const std::string &name = lookup.name;
    const bool json = lookup.json;
    const auto matches = placesearch::FindPlaces(name);
    if (json) {
        Json list = Json::array();
        for (const auto &match : matches) {
            Json item;
            item["code"] = std::string(match.code);
            item["shown"] = match.shown;
            item["matched"] = match.matched;
            item["rank"] = std::string(rankWord(match.rank));
            item["by"] = std::string(kindWord(match.kind));
            Json periods = Json::array();
            for (const auto &period : places::PeriodsOf(match.code))
                periods.push_back(PeriodJson(period));
            item["periods"] = std::move(periods);
            list.push_back(std::move(item));
        }
        std::cout << list.dump(2) << '\n';
    } else {
        std::string out;
        for (const auto &match : matches) {
            out += std::string(match.code) + '\t' + match.shown + '\t'
                + reading::messages::PeriodsText(places::PeriodsOf(match.code)) + '\t'
                + std::string(rankWord(match.rank)) + '\n';
        }
        std::cout << out;
    }
    std::cout << std::flush;
    if (matches.empty())
        std::cerr << "codfisc: " << reading::messages::PlaceNotFound(name).message << '\n';
    return matches.empty() ? ExitInvalid : ExitOk;
}

} // namespace cli
