#pragma once

#include <span>
#include <string_view>

namespace placesearch {

// A name people write for a place whose official one is longer or other, and
// that the search would not otherwise find at its start: "Reggio Emilia" for
// REGGIO NELL'EMILIA. The reason for each is beside it in CommonNames.cpp.
struct CommonName
{
    std::string_view name;
    std::string_view code;
};

// Ordered by code.
std::span<const CommonName> CommonNames();

} // namespace placesearch
