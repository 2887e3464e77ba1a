#include "PlacesCommand.h"

#include "ArchiveError.h"
#include "Commands.h"
#include "FileFolders.h"
#include "ListInUse.h"
#include "PlaceStore.h"

#include <iostream>

namespace cli {
namespace {

// The same folders the window chooses: a working directory with a register
// is a portable copy and keeps its list there; otherwise the user's data folder.
TFileFolders folders() { return ChooseFileFolders({}, {}, std::filesystem::current_path(), UserDataFolder()); }

int importArchive(const std::string &path)
{
    const TFileFolders where = folders();
    if (where.Places.empty()) {
        std::cerr << "codfisc: places import: no folder to keep the list in: set HOME or XDG_DATA_HOME\n";
        return ExitUsage;
    }
    try {
        const archive::ImportSummary summary = archive::ImportArchive(path, where.Places, where.Portable);
        std::cerr << "codfisc: places of " << summary.asOf << " taken in from " << path << ": " << summary.codes
                  << " Italian codes, " << summary.added << " new, " << summary.dropped << " no longer listed; "
                  << summary.records << " entries for the window; kept in " << where.Places.string() << '\n';
        return ExitOk;
    } catch (const archive::ArchiveError &error) {
        std::cerr << "codfisc: places import: " << path << ": " << error.what()
                  << "\ncodfisc: nothing changed: the places in use are still those of " << places::OriginInUse().asOf
                  << '\n';
        return ExitUsage;
    }
}

int sayInfo()
{
    const places::ListOrigin &origin = places::OriginInUse();
    std::cout << "as of\t" << origin.asOf << "\nsource\t" << origin.source << "\nkind\t"
              << (origin.shipped ? "shipped" : "imported") << '\n';
    if (!origin.shipped)
        std::cout << "kept in\t" << folders().Places.string() << '\n';
    std::cout << "codes\t" << places::CodeCount() << "\nperiods\t" << places::PeriodCount() << '\n';
    return ExitOk;
}

int reset()
{
    const TFileFolders where = folders();
    const bool removed = !where.Places.empty() && archive::ResetPlaces(where.Places, where.Portable);
    std::cerr << (removed ? "codfisc: back to the places shipped with the program, of "
                          : "codfisc: no imported list of places; in use are those shipped, of ")
              << places::ShippedOrigin().asOf << '\n';
    return ExitOk;
}

} // namespace

void UsePlacesTakenIn()
{
    const TFileFolders where = folders();
    try {
        if (!where.Places.empty())
            archive::UseImportedPlaces(where.Places);
    } catch (const archive::ArchiveError &error) {
        std::cerr << "codfisc: the imported list of places cannot be read (" << error.what()
                  << "); the shipped one is in use; 'codfisc places reset' removes it\n";
    }
}

PlacesCommand AddPlacesCommand(CLI::App &app)
{
    PlacesCommand places;
    places.command = app.add_subcommand("places", "The list of places in use; take in a newer official one.");
    places.import = places.command->add_subcommand("import", "Take in a newer ANPR archive of municipalities.");
    places.import->add_option("FILE", places.importPath, "the archive, a CSV file")->required();
    places.import->footer(R"(The file is ANPR's "archivio storico dei comuni" as ANPR publishes it (columns
DATAISTITUZIONE, CODCATASTALE, ...) or as republished with English column names
(institution_date, registry_code, ...). It is checked whole first: a file that
is not that archive, is cut short or contradicts itself changes nothing. Taken
in, it is what codfisc and the window use from then on, kept in the user's data
folder (or beside cdcmn.cff in a portable copy, the old files kept as .bak).

Examples:
  codfisc places import ANPR_archivio_comuni.csv
  codfisc places info
  codfisc places reset)");
    places.info = places.command->add_subcommand("info", "Say the date and source of the list of places in use.");
    places.info->footer(R"(Output: lines of KEY<TAB>VALUE: as of, source, kind (shipped or imported),
kept in (imported only), codes, periods.

Example:
  codfisc places info)");
    places.reset = places.command->add_subcommand("reset", "Go back to the list of places shipped with the program.");
    return places;
}

int RunPlacesSubcommand(const PlacesCommand &places)
{
    if (places.import->parsed())
        return importArchive(places.importPath);
    if (places.info->parsed())
        return sayInfo();
    if (places.reset->parsed())
        return reset();
    return -1;
}

} // namespace cli
