#include "CommonNames.h"

#include <algorithm>

namespace placesearch {
namespace {

// Only names that no rule finds: a name that starts the official one
// ("Salsomaggiore"), differs from it by marks ("Montecatini Terme" for
// MONTECATINI-TERME) or is a second-language name in the archive ("Bozen") is
// found without a row here. Forlì and Pesaro are the official names of their
// municipalities (D704, G479) and need none either.
constexpr CommonName commonNames[] = {
    // The city is called so, as its province is, and as everyone writes it.
    {"REGGIO EMILIA", "H223"},
    {"REGGIO CALABRIA", "H224"},
    // "di" is dropped in speech and on signs.
    {"SANT'AGATA MILITELLO", "I199"},
    // A birth in a state that ceased is written with the name people used.
    {"GERMANIA EST", "Z111"},
    {"DDR", "Z111"},
    {"RDT", "Z111"},
    {"GERMANIA OVEST", "Z112"},
    {"INGHILTERRA", "Z114"},
    {"SCOZIA", "Z114"},
    {"GALLES", "Z114"},
    {"IRLANDA DEL NORD", "Z114"},
    {"GRAN BRETAGNA", "Z114"}, // the island's name, said of the whole kingdom
    {"OLANDA", "Z126"},
    {"URSS", "Z135"},
    {"RUSSIA", "Z154"},
    // Former names of states, under which older papers record the birth.
    {"BIRMANIA", "Z206"}, // the Italian name, listed after MYANMAR
    {"CEYLON", "Z209"},   // Sri Lanka until 1972
    {"PERSIA", "Z224"},   // Iran until 1935
    {"ZAIRE", "Z312"},    // the Democratic Republic of the Congo from 1971 to 1997
    {"REUNION", "Z324"},  // the French name, written without its accent: RIUNIONE in Italian
    {"RHODESIA", "Z337"}, // Zimbabwe before 1980
    {"USA", "Z404"},
    {"ANTILLE OLANDESI", "Z501"}, // the tax agency's name for the code ISTAT and ANPR list as ARUBA
};

constexpr bool byCode()
{
    return std::is_sorted(std::begin(commonNames), std::end(commonNames),
        [](const CommonName &a, const CommonName &b) { return a.code < b.code; });
}
static_assert(byCode());

} // namespace

std::span<const CommonName> CommonNames() { return commonNames; }

} // namespace placesearch
