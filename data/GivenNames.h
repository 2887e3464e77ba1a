#pragma once

#include <string_view>

// What a given name says of its bearer's sex.
enum class GivenNameSex { Male, Female, Either, Unlisted };

// The name's sex by the tables of Italian given names; a compound name
// ("CARLO MARIA", "ANNA-LISA") by its first name when the whole is in no
// table. The name is UTF-8, in capitals; accents and apostrophes are
// ignored ("NICOLÒ", "NICOLO'").
GivenNameSex LookUpGivenName(std::string_view name);

// As LookUpGivenName, and for a name in no table the old rule of thumb: a
// first name ending in A is a woman's, any other a man's. Either for a name
// given to both, Unlisted only for a name without letters.
GivenNameSex GuessGivenNameSex(std::string_view name);
