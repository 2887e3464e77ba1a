#include "PlacesCommand.h"

#include "ArchiveError.h"
#include "Commands.h"
#include "FileFolders.h"
#include "ListInUse.h"
#include "Output.h"
#include "PlaceStore.h"
#include "StandardOutput.h"

#include <iostream>
#include <string>

namespace cli {
namespace {

// The same folders the window chooses: a working directory with a register
// is a portable copy and keeps its list there; otherwise the user's data folder.
TFileFolders folders() { return ChooseFileFolders({}, {}, std::filesystem::current_path(), UserDataFolder()); }

// JSON is UTF-8 whatever the system's code page.
std::string utf8(const std::filesystem::path &path)
{
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

int importArchive(const std::string &path, bool json, bool takeOlder)
{
    const TFileFolders where = folders();
    if (where.Places.empty()) {
        std::cerr << "codfisc: places import: nessuna cartella dove tenere l'elenco: impostare HOME o XDG_DATA_HOME\n";
        return ExitUsage;
    }
    try {
        const archive::ImportSummary summary = archive::ImportArchive(path, where.Places, where.Portable, takeOlder);
        if (json) {
            Json out;
            out["as_of"] = summary.asOf;
            out["codes"] = summary.codes;
            out["added"] = summary.added;
            out["dropped"] = 0; // codes the archive lacks are kept, never dropped
            out["kept"] = summary.keptCodes;
            out["records"] = summary.records;
            out["kept_in"] = utf8(where.Places);
            Write(DumpJson(out, 2) + '\n');
            return ExitOk;
        }
        std::cerr << "codfisc: luoghi al " << summary.asOf << " presi da " << path << ": " << summary.codes
                  << " codici italiani, " << summary.added << " nuovi; " << summary.records
                  << " voci per la finestra; tenuti in " << where.Places.string() << '\n';
        if (summary.kept > 0) {
            std::string codes;
            for (const std::string &code : summary.keptCodes)
                codes += (codes.empty() ? "" : ", ") + code;
            std::cerr << "codfisc: " << summary.kept
                      << (summary.kept == 1 ? " codice dell'elenco in uso manca" : " codici dell'elenco in uso mancano")
                      << " nell'archivio e " << (summary.kept == 1 ? "resta con i suoi" : "restano con i loro")
                      << " periodi: " << codes << '\n';
        }
        return ExitOk;
    } catch (const archive::ArchiveError &error) {
        std::cerr << "codfisc: places import: " << path << ": " << error.what()
                  << "\ncodfisc: nulla è cambiato: i luoghi in uso sono ancora quelli al " << places::OriginInUse().asOf
                  << '\n';
        return ExitUsage;
    }
}

int sayInfo(bool json)
{
    const places::ListOrigin &origin = places::OriginInUse();
    if (json) {
        Json out;
        out["as_of"] = origin.asOf;
        out["source"] = origin.source;
        out["kind"] = origin.shipped ? "shipped" : "imported";
        out["kept_in"] = origin.shipped ? Json() : Json(utf8(folders().Places));
        out["codes"] = places::CodeCount();
        out["periods"] = places::PeriodCount();
        Write(DumpJson(out, 2) + '\n');
        return ExitOk;
    }
    std::string out = "as of\t" + origin.asOf + "\nsource\t" + origin.source + "\nkind\t"
        + (origin.shipped ? "shipped" : "imported") + '\n';
    if (!origin.shipped)
        out += "kept in\t" + folders().Places.string() + '\n';
    out += "codes\t" + std::to_string(places::CodeCount()) + "\nperiods\t" + std::to_string(places::PeriodCount())
        + '\n';
    Write(out);
    return ExitOk;
}

int reset(bool json)
{
    const TFileFolders where = folders();
    const bool removed = !where.Places.empty() && archive::ResetPlaces(where.Places, where.Portable);
    if (json) {
        Json out;
        out["removed"] = removed;
        out["as_of"] = places::ShippedOrigin().asOf;
        Write(DumpJson(out, 2) + '\n');
        return ExitOk;
    }
    std::cerr << (removed ? "codfisc: di nuovo in uso i luoghi forniti con il programma, al "
                          : "codfisc: nessun elenco dei luoghi importato; in uso quelli forniti, al ")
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
        std::cerr << "codfisc: l'elenco dei luoghi importato è illeggibile (" << error.what()
                  << "); in uso quello fornito; 'codfisc places reset' lo rimuove\n";
    }
}

PlacesCommand AddPlacesCommand(CLI::App &app)
{
    PlacesCommand places;
    places.command = app.add_subcommand("places", "L'elenco dei luoghi in uso; ne prende uno ufficiale più recente.");
    places.import = places.command->add_subcommand("import", "Prende un archivio dei comuni dell'ANPR più recente.");
    places.import->add_option("FILE", places.importPath, "l'archivio, un file CSV")->required();
    places.import->add_flag("--json")->description(
        "JSON sullo standard output: as_of, codes, added, dropped (sempre 0), kept, records, kept_in");
    places.import->add_flag("--older", places.takeOlder, "prende anche un archivio più vecchio dell'elenco in uso");
    places.import->footer(R"(Il file è l'"archivio storico dei comuni" dell'ANPR come l'ANPR lo pubblica
(colonne DATAISTITUZIONE, CODCATASTALE, ...) o come ripubblicato con i nomi
delle colonne in inglese (institution_date, registry_code, ...). Prima è
verificato per intero: un file che non è quell'archivio, è tronco o si
contraddice non cambia nulla; uno più vecchio dell'elenco in uso è rifiutato,
a meno di --older. Preso, è quello che codfisc e la finestra usano da allora,
tenuto nella cartella dei dati dell'utente (o accanto a cdcmn.cff in una
copia portatile, i vecchi file tenuti come .bak). I codici dell'elenco in uso
che l'archivio non ha restano, con i loro periodi: un codice non si ritira.
Il file può avere le virgole o i punti e virgola di un foglio di calcolo.

Esempi:
  codfisc places import ANPR_archivio_comuni.csv
  codfisc places info
  codfisc places reset)");
    places.info = places.command->add_subcommand("info", "Dice la data e la fonte dell'elenco dei luoghi in uso.");
    places.info->footer(R"(Uscita: righe CHIAVE<TAB>VALORE, con le chiavi as of (la data dell'elenco),
source (la fonte), kind (shipped se fornito, imported se importato), kept in
(la cartella, solo se importato), codes (i codici) e periods (i periodi).
Con --json un oggetto con le stesse chiavi: as_of, source, kind, kept_in
(null se fornito), codes, periods.

Esempio:
  codfisc places info)");
    places.info->add_flag("--json")->description("JSON: un oggetto con le stesse chiavi");
    places.reset = places.command->add_subcommand("reset", "Torna all'elenco dei luoghi fornito con il programma.");
    places.reset->add_flag("--json")->description("JSON sullo standard output: removed, as_of");
    return places;
}

int RunPlacesSubcommand(const PlacesCommand &places, bool json)
{
    if (places.import->parsed())
        return importArchive(places.importPath, json || places.import->count("--json") > 0, places.takeOlder);
    if (places.info->parsed())
        return sayInfo(json || places.info->count("--json") > 0);
    if (places.reset->parsed())
        return reset(json || places.reset->count("--json") > 0);
    return -1;
}

} // namespace cli
