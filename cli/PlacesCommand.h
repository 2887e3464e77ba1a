#pragma once

#include <CLI/CLI.hpp>

#include <string>

// `codfisc places`: the list of places in use, and taking in a newer one.
namespace cli {

struct PlacesCommand
{
    CLI::App *command = nullptr; // "places" itself; a name lookup hangs its arguments here
    CLI::App *import = nullptr;
    CLI::App *info = nullptr;
    CLI::App *reset = nullptr;
    std::string importPath;
    bool takeOlder = false;
};

// Makes a list of places the user took in the one in use, if there is one;
// a damaged one is said on stderr and the shipped list stays.
void UsePlacesTakenIn();

// Adds "places" with its subcommands to app; the returned parts stay owned by app.
PlacesCommand AddPlacesCommand(CLI::App &app);

// Runs whichever subcommand of places was given and returns the exit status;
// -1 when none was (the caller's own use of "places"). json: --json was
// given to places itself, before the subcommand.
int RunPlacesSubcommand(const PlacesCommand &places, bool json);

} // namespace cli
