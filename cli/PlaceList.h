#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace cli {

struct PlaceLookup
{
    std::string name;
    bool json = false;
};

// Adds NAME and --json to the places command.
void AddPlaceLookup(CLI::App &places, PlaceLookup &lookup);

// codfisc places NAME: the places that answer NAME, best first, with their
// codes and periods. 0 when some do, 1 when none, 2 without a name.
int ListPlaces(const PlaceLookup &lookup);

} // namespace cli
