#include "TableOptions.h"

#include "CodeShape.h"

#include <CLI/CLI.hpp>

namespace cli {

void AddTableOptions(CLI::App &command, tables::Options &options, bool &table)
{
    options.code = reading::LooksLikeCode;
    const auto meansTable = [&table](const std::string &) { table = true; };
    command
        .add_option_function<std::string>(
            "--delimiter",
            [&options](
                const std::string &text) { options.delimiter = text == "tab" || text == "\\t" ? '\t' : text[0]; },
            "il delimitatore del file, un carattere o \"tab\" (se non dato, dalle prime righe)")
        ->check(CLI::Validator(
            [](std::string &text) {
                return text.size() == 1 || text == "tab" || text == "\\t" ? std::string() : "un carattere, o \"tab\"";
            },
            ""))
        ->type_name("CARATTERE|tab")
        ->each(meansTable);
    command.add_option("--column", options.column, "la colonna dei codici: la sua intestazione o il suo numero da 1")
        ->each(meansTable);
    command
        .add_option("--header-row", options.headerRow,
            "la riga dell'intestazione, da 1 (se non data, cercata tra le prime righe; quelle sopra sono il titolo)")
        ->check(CLI::PositiveNumber.description(""))
        ->type_name("N")
        ->each(meansTable);
    command.add_option("--encoding", options.encoding, "la codifica del file, riconosciuta se non data")
        ->transform(CLI::CheckedTransformer(
            std::map<std::string, tables::Encoding>{{"utf8", tables::Encoding::Utf8}, {"utf-8", tables::Encoding::Utf8},
                {"windows1252", tables::Encoding::Windows1252}, {"windows-1252", tables::Encoding::Windows1252},
                {"cp1252", tables::Encoding::Windows1252}, {"latin1", tables::Encoding::Windows1252}},
            CLI::ignore_case)
                        .description(""))
        ->type_name("utf8|windows1252")
        ->each(meansTable);
    command
        .add_option("--sheet", options.sheet,
            "il foglio di una cartella di lavoro .xlsx o .ods, maiuscole e accenti a parte (se non dato, il primo con "
            "dei codici)")
        ->each(meansTable);
}

} // namespace cli
