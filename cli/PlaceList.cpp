#include "PlaceList.h"

#include "Commands.h"
#include "Output.h"
#include "StandardOutput.h"

#include "Findings.h"
#include "Messages.h"
#include "PlaceNames.h"
#include "PlaceQuery.h"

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
    places.add_option("NOME", lookup.name, "un nome come lo si scrive: \"Bozen\", \"MONZA (MB)\", o un codice: H501");
    places.add_flag("--json", lookup.json, "JSON: un array, un oggetto per codice");
    places.footer(R"x(Dato un NOME, elenca i luoghi che trova. Uscita: CODICE<TAB>nome come si
mostra<TAB>i suoi periodi<TAB>come è stato trovato (exact: uguale, prefix:
inizio, word-prefix: inizio di una parola, contains: contenuto, typo: con un
errore di battitura), i migliori prima. Un luogo si trova per i suoi nomi
ufficiali di ogni periodo, per il nome nella seconda lingua, per i nomi che
la gente scrive e con un errore di battitura; "NOME (PR)" tiene i nomi che ha
avuto in PR in qualunque tempo. Dato un codice catastale, dà il luogo di quel
codice e i suoi periodi (come è stato trovato: exact; nel JSON by: "code").

Esempi:
  codfisc places Bozen
  codfisc places "Reggio Emilia"
  codfisc places --json "MONZA (MB)"
  codfisc places H501
  codfisc places info)x");
}

int ListPlaces(const PlaceLookup &lookup)
{
    if (lookup.name.empty()) {
        std::cerr << "codfisc: places vuole un NOME, oppure import, info o reset\n";
        return ExitUsage;
    }
    const std::string &name = lookup.name;
    const bool json = lookup.json;
    std::vector<placesearch::PlaceMatch> matches;
    const std::string code = reading::placequery::Parse(name).code;
    const bool byCode = !code.empty();
    if (!byCode) {
        matches = placesearch::FindPlaces(name);
    } else if (const auto periods = places::PeriodsOf(code); !periods.empty()) {
        const std::string shown = placesearch::DisplayName(periods.back());
        matches.push_back({periods.back().code(), placesearch::Rank::Exact, placesearch::NameKind::Listed,
            std::string(periods.back().name()), shown});
    }
    if (json) {
        Json list = Json::array();
        for (const auto &match : matches) {
            Json item;
            item["code"] = std::string(match.code);
            item["shown"] = match.shown;
            item["matched"] = match.matched;
            item["rank"] = std::string(rankWord(match.rank));
            item["by"] = byCode ? std::string("code") : std::string(kindWord(match.kind));
            Json periods = Json::array();
            for (const auto &period : places::PeriodsOf(match.code))
                periods.push_back(PeriodJson(period));
            item["periods"] = std::move(periods);
            list.push_back(std::move(item));
        }
        Write(DumpJson(list, 2) + '\n');
    } else {
        std::string out;
        for (const auto &match : matches) {
            out += std::string(match.code) + '\t' + match.shown + '\t'
                + reading::messages::PeriodsText(places::PeriodsOf(match.code)) + '\t'
                + std::string(rankWord(match.rank)) + '\n';
        }
        Write(out);
    }
    FlushOutput();
    if (matches.empty())
        std::cerr << "codfisc: " << reading::messages::Text(reading::findings::PlaceNotFound(name)) << '\n';
    return matches.empty() ? ExitInvalid : ExitOk;
}

} // namespace cli
