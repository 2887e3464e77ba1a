#include "Commands.h"
#include "DateText.h"
#include "Dates.h"
#include "PlaceList.h"
#include "PlacesCommand.h"
#include "StandardOutput.h"
#include "System.h"
#include "SystemErrorText.h"
#include "TableOptions.h"
#include "Usage.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <sstream>

namespace {

using cli::UsageError;

using reading::dates::EarliestBirthYear;

struct PersonOptions
{
    std::string surname;
    std::string name;
    std::string sex;
    std::string date;
    std::string place;

    std::vector<CLI::Option *> options;

    void addTo(CLI::App &command)
    {
        options = {command.add_option("--surname", surname, "cognome, come si scrive (UTF-8, maiuscole o minuscole)")
                       ->type_name("TESTO"),
            command.add_option("--name", name, "nome o nomi")->type_name("TESTO"),
            command.add_option("--sex", sex, "sesso: M o F")->type_name("M|F"),
            command.add_option("--date", date, "data di nascita")->type_name("AAAA-MM-GG"),
            command.add_option("--place", place, "luogo di nascita: NOME, \"NOME (PR)\" o codice catastale")
                ->type_name("LUOGO")};
    }

    // A table of persons stands for them all.
    void excludedBy(CLI::Option *table)
    {
        for (CLI::Option *option : options)
            table->excludes(option);
    }

    // Throws UsageError for data that can be nobody's.
    reading::PersonQuery query() const
    {
        for (const CLI::Option *option : options)
            if (option->count() == 0)
                throw UsageError("manca l'opzione " + option->get_name());
        reading::PersonQuery person;
        person.surname = surname;
        person.name = name;
        if (sex != "M" && sex != "F" && sex != "m" && sex != "f")
            throw UsageError("--sex vuole M o F, non «" + sex + "»");
        person.sex = static_cast<char>(std::toupper(static_cast<unsigned char>(sex.at(0))));
        const auto birth = places::ParseDate(date, places::DateForm::Iso);
        if (!birth)
            throw UsageError("--date vuole una data che esista, scritta AAAA-MM-GG, non «" + date + "»");
        if (*birth > cli::Today())
            throw UsageError("--date: il " + date + " è nel futuro");
        if (static_cast<int>(birth->year()) < EarliestBirthYear)
            throw UsageError("--date: il " + date + " è prima del " + std::to_string(EarliestBirthYear));
        person.birthDate = *birth;
        person.place = place;
        return person;
    }
};

// What codes read one at a time from a pipe may need: the answers as JSON on
// one line each, and each answer sent on at once.
struct StreamOptions
{
    bool json = false;
    bool jsonLines = false;
    bool lineBuffered = false;
    bool quiet = false;

    // Returns --json, for the options that exclude it.
    CLI::Option *addTo(CLI::App &command, const char *jsonHelp)
    {
        auto *jsonFlag = command.add_flag("--json", json, jsonHelp);
        auto *linesFlag = command.add_flag(
            "--json-lines", jsonLines, "JSON: un oggetto per riga, da argomenti o dallo standard input");
        jsonFlag->excludes(linesFlag);
        command.add_flag("--line-buffered", lineBuffered,
            "scrive ogni risposta appena pronta, anche quando lo standard input è un file");
        return jsonFlag;
    }

    cli::Format format() const
    {
        return quiet    ? cli::Format::Quiet
            : jsonLines ? cli::Format::JsonLines
            : json      ? cli::Format::Json
                        : cli::Format::Text;
    }
};

int run(int argc, char **argv)
{
    cli::UseBinaryStandardStreams();
    CLI::App app{"Verifica, decodifica e calcola codici fiscali italiani, senza rete.", "codfisc"};
    cli::SpeakItalian(app, argc, argv);
    app.set_version_flag("--version", std::string("codfisc 1.0"), "mostra la versione ed esce");
    app.require_subcommand(1);
    app.footer(R"(Per gli esempi di ciascun comando: codfisc COMANDO --help
I codici si danno come argomenti, oppure uno per riga dallo standard input
quando non se ne dà nessuno o al posto di "-".
Stato di uscita: 0 tutto bene, 1 un codice non valido o che non corrisponde,
2 un errore d'uso, di lettura o di scrittura.)");

    std::vector<std::string> codes;
    bool csv = false;
    bool json = false;
    StreamOptions stream;

    auto *check = app.add_subcommand("check", "Verifica codici: una riga per codice, con l'esito e il perché.");
    check->add_option("CODICE", codes, "codici da verificare; con --csv, il file (\"-\" o nessuno: standard input)")
        ->type_name("");
    auto *checkCsv
        = check->add_flag("--csv", csv, "legge una tabella (CSV, TSV, .xlsx, .ods) e aggiunge l'esito a ogni riga");
    auto *checkJson = stream.addTo(*check, "JSON: un oggetto per codice");
    auto *checkQuiet = check->add_flag("-q,--quiet", stream.quiet, "non scrive nulla: lo dice lo stato di uscita");
    checkCsv->excludes(checkJson)->excludes(checkQuiet)->excludes("--json-lines")->excludes("--line-buffered");
    checkJson->excludes(checkQuiet);
    checkQuiet->excludes("--json-lines");
    tables::Options tableOptions;
    cli::AddTableOptions(*check, tableOptions, csv);
    check->footer(R"(Uscita: CODICE<TAB>valid|note|invalid<TAB>messaggi separati da "; ".
Nel codice ripetuto i caratteri di controllo e i byte che non sono UTF-8 sono
scritti \t, \n, \x01, \xFF e la barra rovesciata \\, così ogni risposta sta
su una riga. Con --json un array di oggetti (code, verdict, reasons, notes);
per i codici letti dallo standard input un oggetto per riga; con --json-lines
un oggetto per riga sempre.
Dallo standard input che non è un file (una pipe, un terminale) ogni codice ha
la sua risposta appena letta la riga: un programma può tenere codfisc aperto,
scrivere un codice e leggere la risposta; --line-buffered fa lo stesso anche
quando lo standard input è un file.
Con --csv il file può essere CSV o TSV (delimitatore e codifica riconosciuti,
o dati) o una cartella di lavoro .xlsx o .ods. I codici sono nella colonna
intitolata "codice fiscale", "CF" o simili, se no in quella le cui celle
sembrano codici; la prima riga è un'intestazione solo se lì non ha un codice.
Le righe escono come erano, con il delimitatore del file, e con le colonne
verdict, reasons (id separati da ";"), sex, birth_date, place_code e notes (id).

Esempi:
  codfisc check RSSMRA85T10A562S
  codfisc check RSSMRA85T10A562X RSSMRA85T10A56NH
  cut -d, -f3 persone.csv | codfisc check
  codfisc check -q RSSMRA85T10A562S && echo valido
  codfisc check --json-lines RSSMRA85T10A562S | jq -r .verdict
  codfisc check --csv persone.csv > verificate.csv
  codfisc check --csv --sheet Dipendenti personale.xlsx > verificate.csv
  codfisc check --csv --delimiter ';' --column 3 esportati.txt)");

    auto *decode = app.add_subcommand("decode", "Decodifica codici: sesso, data e luogo di nascita, omocodia.");
    decode->add_option("CODICE", codes, "codici da decodificare (\"-\" o nessuno: standard input)")->type_name("");
    stream.addTo(*decode, "JSON: un array di oggetti; dallo standard input un oggetto per riga");
    decode->footer(R"(Esempi:
  codfisc decode RSSMRA85T10A562S
  codfisc decode --json RSSMRAURTMLARSNL RSSMRA63T27I560H
  codfisc decode --json < codici.txt > codici.jsonl)");

    auto *variants = app.add_subcommand("variants", "Scrive le 128 varianti omocodiche di un codice.");
    variants->add_option("CODICE", codes, "il codice (\"-\" o nessuno: uno per riga dallo standard input)")
        ->expected(0, 1)
        ->type_name("");
    stream.addTo(*variants, "JSON: code, verdict, reasons, notes e variants");
    variants->footer(R"(La variante i sostituisce le cifre nelle posizioni date dai bit di i, il bit 0
essendo la cifra più a destra; la variante 0 è il codice con le sole cifre.
Un codice numerico di 11 cifre non ha varianti: errore d'uso (stato 2).
Per più codici dallo standard input conviene --json: una riga per codice.

Esempi:
  codfisc variants RSSMRA85T10A562S
  codfisc variants --json < codici.txt)");

    PersonOptions personOptions;
    std::string personFile;
    std::string personColumns;
    bool messages = false;
    tables::Options personTable;
    const auto addPersonTable = [&](CLI::App &command, PersonOptions &person, const char *what) {
        command.add_option("FILE", personFile, "con --csv, il file (\"-\" o nessuno: standard input)")->type_name("");
        auto *flag = command.add_flag("--csv", csv, what);
        person.excludedBy(flag);
        command
            .add_option("--columns", personColumns,
                "le colonne delle persone, se le intestazioni non bastano: CAMPO=COLONNA separati da virgole; "
                "CAMPO è surname, name, sex, birth_date, birth_place o province, COLONNA l'intestazione o il "
                "numero da 1")
            ->type_name("CAMPO=COLONNA,...")
            ->each([&csv](const std::string &) { csv = true; });
        command.add_flag("--messages", messages, "con --csv, aggiunge la colonna messages: i motivi in frasi");
        cli::AddTableOptions(command, personTable, csv);
        return flag;
    };
    auto *encode = app.add_subcommand("encode", "Calcola il codice di una persona, o di ogni persona di una tabella.");
    personOptions.addTo(*encode);
    auto *encodeCsv = addPersonTable(*encode, personOptions,
        "legge una tabella di persone (CSV, TSV, .xlsx, .ods) e aggiunge il codice a ogni riga");
    encodeCsv->excludes(
        encode->add_flag("--json", json, "JSON: code, older_practice_code, place, other_places, errors, notes"));
    encode->footer(R"x(Sullo standard output il solo codice; il codice secondo l'uso prima del 2011,
il luogo e le note sullo standard error (o tutto in --json).
Una data nel futuro o prima del 1861, o un cognome o un nome senza alcuna
lettera, sono errori d'uso (stato 2); così un luogo che non si trova o che
non è univoco (stato 2, con i luoghi possibili).

Con --csv legge una tabella di persone (CSV, TSV, .xlsx, .ods) e la riscrive
con il delimitatore del file (le cartelle di lavoro in CSV con la virgola),
aggiungendo a ogni riga code, place_code, errors (id separati da ";") e notes
(id); con --messages anche messages, i motivi in frasi. Le colonne si trovano
per intestazione: Cognome/Surname, Nome/Nomi/Name, Sesso/Sex/M/F, Data di
nascita/Nato il/Birth date/DOB, Luogo di nascita/Comune di nascita/Nato
a/Birthplace e, facoltativa, Provincia/Prov./Stato accanto al luogo; se no,
--columns. Date GG/MM/AAAA, G/M/AAAA, GG-MM-AAAA, GG.MM.AAAA, AAAA-MM-GG o
celle data; un anno di due cifre non si indovina. Una riga senza codice
dice perché e le altre proseguono. Stato 0 se ogni riga ha il codice, 1 se
qualcuna no, 2 se il file non si legge o mancano le colonne.

Esempi:
  cf=$(codfisc encode --surname Rossi --name Mario --sex M --date 1985-12-10 --place "San Giuliano Terme")
  codfisc encode --surname Alù --name Marco --sex M --date 1976-03-03 --place "ROMA (RM)"
  codfisc encode --surname Bianchi --name Laura --sex F --date 2000-04-10 --place Sovizzo --json
  codfisc encode --csv iscritti.csv > iscritti-codici.csv
  codfisc encode --csv --messages --sheet Classe1A iscritti.xlsx > codici.csv
  codfisc encode --csv --columns surname=Cogn,name=Nom,birth_date=3 elenco.csv)x");

    std::string matchCode;
    auto *match = app.add_subcommand("match", "Confronta un codice con i dati di una persona, campo per campo.");
    match->add_option("CODICE", matchCode, "il codice; con --csv, il file (\"-\" o nessuno: standard input)")
        ->type_name("");
    PersonOptions matchOptions;
    matchOptions.addTo(*match);
    auto *matchCsv = addPersonTable(*match, matchOptions,
        "legge una tabella con i codici e i dati delle persone e dice di ogni riga se corrispondono");
    matchCsv->excludes(match->add_flag("--json", json, "JSON: code, verdict, matches, fields, reasons, notes"));
    match->footer(R"(Corrispondono anche i codici omocodici, quelli scritti prima del 2011 senza
lettere accentate e gli altri codici dello stesso luogo nel tempo. Stato 0
quando ogni campo corrisponde e il codice è valido, altrimenti 1.

Con --csv legge una tabella con una colonna di codici e le colonne della
persona (trovate come per encode --csv) e aggiunge a ogni riga match (yes o
no), differs (i campi che non corrispondono: surname, name, sex, birth_date,
birth_place, separati da ";"), reasons e notes (id); con --messages anche
messages. Stato 0 se ogni riga corrisponde, altrimenti 1.

Esempi:
  codfisc match RSSMRAURTMLARSNL --surname Rossi --name Mario --sex M --date 1985-12-10 --place A562
  codfisc match --csv dipendenti.csv > confronto.csv
  codfisc match --csv --messages --column "Cod. fiscale" dipendenti.xlsx)");

    const cli::PlacesCommand places = cli::AddPlacesCommand(app);
    cli::PlaceLookup lookup;
    cli::AddPlaceLookup(*places.command, lookup);

    try {
        try {
            // CLI11 takes the arguments last first.
            std::vector<std::string> arguments = cli::Utf8Arguments(argc, argv);
            std::reverse(arguments.begin(), arguments.end());
            app.parse(arguments);
        } catch (const CLI::Success &success) {
            std::ostringstream out;
            app.exit(success, out, std::cerr);
            cli::Write(out.str());
            return cli::ExitOk;
        } catch (const CLI::ParseError &error) {
            app.exit(error, std::cout, std::cerr);
            return cli::ExitUsage;
        }
        if (check->parsed() && csv && codes.size() > 1)
            throw UsageError("check --csv legge un solo file");

        cli::UsePlacesTakenIn();
        if (check->parsed())
            return csv ? cli::CheckCsv(codes.empty() ? "-" : codes.front(), tableOptions)
                       : cli::CheckCodes(codes, stream.format(), stream.lineBuffered);
        if (decode->parsed())
            return cli::DecodeCodes(codes, stream.format(), stream.lineBuffered);
        if (variants->parsed())
            return cli::PrintVariants(codes, stream.format(), stream.lineBuffered);
        if ((encode->parsed() || match->parsed()) && !csv && (!personFile.empty() || messages))
            throw UsageError(std::string(personFile.empty() ? "--messages" : "un file") + " vale solo con --csv");
        if (encode->parsed())
            return csv ? cli::EncodeCsv(personFile.empty() ? "-" : personFile, personTable, personColumns, messages)
                       : cli::EncodePerson(personOptions.query(), json);
        if (match->parsed()) {
            if (csv) {
                // The code's place holds the file: a second name is one too many.
                if (!matchCode.empty() && !personFile.empty())
                    throw UsageError("match --csv legge un solo file");
                const std::string file = !personFile.empty() ? personFile : matchCode.empty() ? "-" : matchCode;
                return cli::MatchCsv(file, personTable, personColumns, messages);
            }
            if (matchCode.empty())
                throw UsageError("manca il codice");
            return cli::MatchPerson(matchCode, matchOptions.query(), json);
        }
        if (places.command->parsed()) {
            if (const int status = cli::RunPlacesSubcommand(places, lookup.json); status >= 0)
                return status;
            return cli::ListPlaces(lookup);
        }
    } catch (const UsageError &error) {
        std::cerr << cli::UsageMessage(error.what());
        return cli::ExitUsage;
    }
    std::cerr << cli::UsageMessage("manca il comando");
    return cli::ExitUsage;
}

} // namespace

int main(int argc, char **argv)
{
    try {
        const int status = run(argc, argv);
        cli::FinishOutput();
        return status;
    } catch (const cli::WriteError &error) {
        if (cli::IsClosedPipe(error))
            cli::EndOnClosedPipe();
        std::cerr << "codfisc: errore di scrittura: " << SystemErrorText(error.error()) << '\n';
    } catch (const std::exception &error) {
        std::cerr << "codfisc: " << error.what() << '\n';
    }
    return cli::ExitUsage;
}
