#include "Commands.h"
#include "System.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>

namespace {

constexpr const char *Usage = R"(usage: codfisc check CODE...
       codfisc check --csv [FILE|-]
       codfisc decode [--json] CODE...
       codfisc variants CODE
       codfisc encode --surname S --name N --sex M|F --date YYYY-MM-DD --place PLACE [--json]
       codfisc match CODE --surname S --name N --sex M|F --date YYYY-MM-DD --place PLACE [--json]
       codfisc [SUBCOMMAND] --help | --version
)";

struct UsageError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

std::optional<reading::Date> parseDate(const std::string &text)
{
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    char tail = 0;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &year, &month, &day, &tail) != 3)
        return std::nullopt;
    const reading::Date date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
    return date.ok() ? std::optional(date) : std::nullopt;
}

struct PersonOptions
{
    std::string surname;
    std::string name;
    std::string sex;
    std::string date;
    std::string place;

    void addTo(CLI::App &command)
    {
        command.add_option("--surname", surname, "surname, as written (UTF-8, any case)")->required();
        command.add_option("--name", name, "given name(s)")->required();
        command.add_option("--sex", sex, "M or F")->required()->check(CLI::IsMember({"M", "F"}, CLI::ignore_case));
        command.add_option("--date", date, "birth date, YYYY-MM-DD")
            ->required()
            ->check(CLI::Validator(
                [](std::string &text) { return parseDate(text) ? std::string() : "not a date of the form YYYY-MM-DD"; },
                "YYYY-MM-DD"));
        command.add_option("--place", place, "birthplace: NAME, \"NAME (PR)\" or cadastral code")->required();
    }

    reading::PersonQuery query() const
    {
        reading::PersonQuery person;
        person.surname = surname;
        person.name = name;
        person.sex = static_cast<char>(std::toupper(static_cast<unsigned char>(sex.at(0))));
        person.birthDate = *parseDate(date);
        person.place = place;
        return person;
    }
};

} // namespace

int main(int argc, char **argv)
{
    cli::UseBinaryStandardStreams();
    CLI::App app{"Checks, decodes and computes Italian tax codes (codice fiscale), offline.", "codfisc"};
    app.set_version_flag("--version", std::string("codfisc 1.0"));
    app.require_subcommand(1);
    app.footer("Run 'codfisc SUBCOMMAND --help' for the examples of each.\n"
               "Exit status: 0 all well, 1 an invalid code or a mismatch, 2 a usage error or an unreadable file.");

    std::vector<std::string> codes;
    bool csv = false;
    bool json = false;

    auto *check = app.add_subcommand("check", "Check codes: one line each with the code, its verdict and why.");
    check->add_option("CODE", codes, "codes to check; with --csv, the file (\"-\" or none: standard input)");
    check->add_flag("--csv", csv, "read a CSV file with a header row and append the findings to each row");
    check->footer(R"(Output: CODE<TAB>valid|note|invalid<TAB>messages joined by "; ".
With --csv the code is in the column named codice_fiscale (any case), else the
first; the rows come out with the columns verdict, reasons (ids joined by ";"),
sex, birth_date and place_code appended.

Examples:
  codfisc check RSSMRA85T10A562S
  codfisc check RSSMRA85T10A562X RSSMRA85T10A56NH
  codfisc check --csv people.csv > checked.csv
  cut -d, -f3 people.csv | codfisc check --csv -)");

    auto *decode = app.add_subcommand("decode", "Decode codes: sex, birth date, birthplace, omocode level.");
    decode->add_option("CODE", codes, "codes to decode")->required();
    decode->add_flag("--json", json, "a JSON array, one object per code");
    decode->footer(R"(Examples:
  codfisc decode RSSMRA85T10A562S
  codfisc decode --json RSSMRAURTMLARSNL RSSMRA63T27I560H)");

    auto *variants = app.add_subcommand("variants", "Print the 128 omocodic variants of a code.");
    variants->add_option("CODE", codes, "the code")->required()->expected(1);
    variants->footer(R"(Variant i replaces the digits at the positions given by the bits of i, bit 0
being the rightmost digit; variant 0 is the code with digits only.

Example:
  codfisc variants RSSMRA85T10A562S)");

    PersonOptions personOptions;
    auto *encode = app.add_subcommand("encode", "Compute the code of a person.");
    personOptions.addTo(*encode);
    encode->add_flag("--json", json, "a JSON object");
    encode->footer(R"x(Examples:
  codfisc encode --surname Rossi --name Mario --sex M --date 1985-12-10 --place "San Giuliano Terme"
  codfisc encode --surname Alù --name Marco --sex M --date 1976-03-03 --place "ROMA (RM)"
  codfisc encode --surname Bianchi --name Laura --sex F --date 2000-04-10 --place Sovizzo --json)x");

    std::string matchCode;
    auto *match = app.add_subcommand("match", "Compare a code with a person's data, field by field.");
    match->add_option("CODE", matchCode, "the code")->required();
    PersonOptions matchOptions;
    matchOptions.addTo(*match);
    match->add_flag("--json", json, "a JSON object");
    match->footer(R"(Omocodic codes, codes written before 2011 without accented letters and another
code of the same place over time all match. Exit status 0 when every field
matches and the code is not invalid, else 1.

Example:
  codfisc match RSSMRAURTMLARSNL --surname Rossi --name Mario --sex M --date 1985-12-10 --place A562)");

    try {
        // CLI11 takes the arguments last first.
        std::vector<std::string> arguments = cli::Utf8Arguments(argc, argv);
        std::reverse(arguments.begin(), arguments.end());
        app.parse(arguments);
        if (check->parsed() && !csv && codes.empty())
            throw UsageError("check needs at least one code, or --csv");
        if (check->parsed() && csv && codes.size() > 1)
            throw UsageError("check --csv reads one file");
    } catch (const CLI::Success &success) {
        return app.exit(success);
    } catch (const CLI::ParseError &error) {
        std::cerr << "codfisc: " << error.what() << '\n' << Usage;
        return cli::ExitUsage;
    } catch (const std::runtime_error &error) { // a UsageError, or arguments that are not text
        std::cerr << "codfisc: " << error.what() << '\n' << Usage;
        return cli::ExitUsage;
    }

    try {
        if (check->parsed())
            return csv ? cli::CheckCsv(codes.empty() ? "-" : codes.front()) : cli::CheckCodes(codes);
        if (decode->parsed())
            return cli::DecodeCodes(codes, json);
        if (variants->parsed())
            return cli::PrintVariants(codes.front());
        if (encode->parsed())
            return cli::EncodePerson(personOptions.query(), json);
        if (match->parsed())
            return cli::MatchPerson(matchCode, matchOptions.query(), json);
    } catch (const std::exception &error) {
        std::cerr << "codfisc: " << error.what() << '\n';
        return cli::ExitUsage;
    }
    std::cerr << Usage;
    return cli::ExitUsage;
}
