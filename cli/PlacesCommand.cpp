#include "PlacesCommand.h"

#include "Commands.h"

#include <iostream>

namespace cli {

PlacesCommand AddPlacesCommand(CLI::App &app)
{
    PlacesCommand places;
    places.command = app.add_subcommand("places", "The list of places in use; take in a newer official one.");
    places.import = places.command->add_subcommand("import", "Take in a newer ANPR archive of municipalities.");
    places.import->add_option("FILE", places.importPath, "the archive, a CSV file")->required();
    places.info = places.command->add_subcommand("info", "Say the date and source of the list of places in use.");
    places.reset = places.command->add_subcommand("reset", "Go back to the list of places shipped with the program.");
    return places;
}

int RunPlacesSubcommand(const PlacesCommand &places)
{
    if (places.import->parsed() || places.info->parsed() || places.reset->parsed()) {
        std::cerr << "codfisc: places: not available yet\n";
        return ExitUsage;
    }
    return -1;
}

} // namespace cli
