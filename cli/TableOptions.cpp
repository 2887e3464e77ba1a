#include "TableOptions.h"

#include <CLI/CLI.hpp>

namespace cli {

void AddTableOptions(CLI::App &command, tables::Options &options, bool &table)
{
    const auto meansTable = [&table](const std::string &) { table = true; };
    command
        .add_option_function<std::string>(
            "--delimiter",
            [&options](
                const std::string &text) { options.delimiter = text == "tab" || text == "\\t" ? '\t' : text[0]; },
            "the delimiter of the file, one character or \"tab\" (found from its first lines when not given)")
        ->check(CLI::Validator(
            [](std::string &text) {
                return text.size() == 1 || text == "tab" || text == "\\t" ? std::string() : "one character, or \"tab\"";
            },
            "C"))
        ->each(meansTable);
    command.add_option("--column", options.column, "the column of the codes: its header or its number from 1")
        ->each(meansTable);
    command.add_option("--encoding", options.encoding, "the encoding of the file, found when not given")
        ->transform(CLI::CheckedTransformer(
            std::map<std::string, tables::Encoding>{{"utf8", tables::Encoding::Utf8}, {"utf-8", tables::Encoding::Utf8},
                {"windows1252", tables::Encoding::Windows1252}, {"windows-1252", tables::Encoding::Windows1252},
                {"cp1252", tables::Encoding::Windows1252}, {"latin1", tables::Encoding::Windows1252}},
            CLI::ignore_case))
        ->each(meansTable);
    command.add_option("--sheet", options.sheet, "the sheet of an .xlsx or .ods workbook (the first when not given)")
        ->each(meansTable);
}

} // namespace cli
