// codfisc encode --csv and match --csv on lists of persons as offices keep
// them: every code computed for a row must be the one codfisc encode gives
// for that person alone.
#include "MadeUpPersons.h"
#include "RunCodfisc.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using namespace codfisc_test;

namespace {

const std::vector<Person> &People = PersonsWithCodes;

std::string encodedAlone(const Person &p)
{
    const auto run = codfisc({"encode", "--surname", p.surname, "--name", p.name, "--sex", p.letter, "--date",
        isoDate(p), "--place", p.typed});
    EXPECT_EQ(run.exitCode, 0) << p.surname << ": " << run.err;
    return run.out.substr(0, run.out.find('\n'));
}

// A line of delimited text split into cells, quotes undone.
std::vector<std::string> splitCells(const std::string &line, char delimiter)
{
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            cells.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == delimiter && !quoted) {
            cells.emplace_back();
        } else if (c != '\r') {
            cells.back() += c;
        }
    }
    return cells;
}

// The output's rows by their header names.
std::vector<std::map<std::string, std::string>> outputRows(const std::string &out, char delimiter)
{
    const auto all = lines(out);
    std::vector<std::map<std::string, std::string>> rows;
    if (all.empty())
        return rows;
    const auto header = splitCells(all.front(), delimiter);
    for (std::size_t i = 1; i < all.size(); ++i) {
        const auto cells = splitCells(all[i], delimiter);
        std::map<std::string, std::string> row;
        for (std::size_t j = 0; j < header.size(); ++j)
            row[header[j]] = j < cells.size() ? cells[j] : "";
        rows.push_back(std::move(row));
    }
    return rows;
}

void writeSemicolonCsv(const std::string &path)
{
    std::ofstream(path, std::ios::binary) << personsSemicolonCsv(People);
}

void writeXlsx(const std::string &path) { writePersonsXlsx(path, People); }

void writeOdsFile(const std::string &path) { writePersonsOds(path, People); }

struct FormatCase
{
    const char *name;
    std::string fileName;
    std::function<void(const std::string &)> make;
    char delimiter; // of the output
};

class PersonFiles : public testing::TestWithParam<FormatCase>
{
};

TEST_P(PersonFiles, GiveEachPersonTheCodeEncodeGives)
{
    const auto &c = GetParam();
    TempFolder folder;
    const auto path = (folder.path() / c.fileName).string();
    c.make(path);
    const auto run = codfisc({"encode", "--csv", path});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto rows = outputRows(run.out, c.delimiter);
    ASSERT_EQ(rows.size(), People.size());
    for (std::size_t i = 0; i < People.size(); ++i) {
        SCOPED_TRACE(People[i].surname);
        EXPECT_EQ(rows[i].at("code"), encodedAlone(People[i]));
        EXPECT_EQ(rows[i].at("place_code"), rows[i].at("code").substr(11, 4));
        EXPECT_EQ(rows[i].at("errors"), "");
    }
    // The old name on a date after it ended is said, as encode says it.
    EXPECT_EQ(rows[2].at("notes"), "");
}

INSTANTIATE_TEST_SUITE_P(Formats, PersonFiles,
    testing::Values(FormatCase{"semicolon_csv_italian_headers", "iscritti.csv", writeSemicolonCsv, ';'},
        FormatCase{"xlsx_with_date_cells", "iscritti.xlsx", writeXlsx, ','},
        FormatCase{"ods_with_date_cells", "iscritti.ods", writeOdsFile, ','}),
    [](const testing::TestParamInfo<FormatCase> &info) { return std::string(info.param.name); });

TEST(PersonFiles, KeepTheDialectOfTheFile)
{
    TempFolder folder;
    const auto path = (folder.path() / "iscritti.csv").string();
    writeSemicolonCsv(path);
    const auto run = codfisc({"encode", "--csv", path});
    const auto out = lines(run.out);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.front(), "Cognome;Nome;Sesso;Data di nascita;Luogo di nascita;Prov.;code;place_code;errors;notes\r");
}

struct BadRow
{
    const char *name;
    std::string row; // Cognome;Nome;Sesso;Data di nascita;Luogo di nascita;Prov.
    std::string errors;
    std::string notes;
    std::string messageHolds;
};

class BadPersonRows : public testing::TestWithParam<BadRow>
{
};

// Each bad row among good ones: its reasons, no code, and the run goes on.
TEST_P(BadPersonRows, AreNamedAndTheRunGoesOn)
{
    const auto &c = GetParam();
    const std::string header = "Cognome;Nome;Sesso;Data di nascita;Luogo di nascita;Prov.\n";
    const auto run = codfisc({"encode", "--csv", "--messages", "-"},
        header + "Rossi;Mario;M;10/12/1985;San Giuliano Terme;PI\n" + c.row + "\nRusso;Ugo;M;05/05/1990;Castro;LE\n");
    const bool noted = c.errors.empty();
    EXPECT_EQ(run.exitCode, noted ? 0 : 1) << run.err;
    const auto rows = outputRows(run.out, ';');
    ASSERT_EQ(rows.size(), 3u) << run.out;
    EXPECT_EQ(rows[0].at("code"), "RSSMRA85T10A562S");
    EXPECT_EQ(rows[2].at("code"), "RSSGUO90E05M261K");
    EXPECT_EQ(rows[1].at("code"), "");
    EXPECT_EQ(rows[1].at("errors"), c.errors);
    EXPECT_EQ(rows[1].at("notes"), c.notes);
    EXPECT_NE(rows[1].at("messages").find(c.messageHolds), std::string::npos) << rows[1].at("messages");
}

INSTANTIATE_TEST_SUITE_P(Cells, BadPersonRows,
    testing::Values(BadRow{"ambiguous place with its candidates", "Bruni;Sara;F;05/05/1990;Castro;", "place-ambiguous",
                        "", "CASTRO (BG) C337, CASTRO (LE) M261"},
        BadRow{"unknown place", "Bruni;Sara;F;05/05/1990;Atlantide;", "place-unknown", "", "«Atlantide»"},
        BadRow{"sheet error in the place", "Bruni;Sara;F;05/05/1990;#N/D;", "place-cell-error", "", "«#N/D»"},
        BadRow{"two digit year", "Bruni;Sara;F;05/05/90;Milano;MI", "date-two-digit-year", "", "«05/05/90»"},
        BadRow{"text in the date", "Bruni;Sara;F;in attesa;Milano;MI", "date-unreadable", "", "«in attesa»"},
        BadRow{"a number for a date", "Bruni;Sara;F;33000;Milano;MI", "date-unreadable", "", "«33000»"},
        BadRow{"date in the future", "Bruni;Sara;F;01/01/2199;Milano;MI", "date-future", "", "01/01/2199"},
        BadRow{"sex X", "Bruni;Sara;X;05/05/1990;Milano;MI", "sex-unreadable", "", "«X»"},
        BadRow{"a name with no letter", "Bruni;12;F;05/05/1990;Milano;MI", "name", "", "nome"},
        BadRow{"fewer cells than the header", "Bruni;Sara;F", "date-missing;place-missing", "", "Manca la data"},
        BadRow{"header repeated", "Cognome;Nome;Sesso;Data di nascita;Luogo di nascita;Prov.", "", "repeated-header",
            "intestazione"}),
    [](const testing::TestParamInfo<BadRow> &info) { return testName(info.param.name); });

// A file's codes are computed on other cores while the file is read and
// written; standard input's are computed row by row. Thousands of rows, good
// and odd, must give the same output either way.
TEST(PersonFiles, ComputedAheadGiveTheCellsOfRowsComputedInTurn)
{
    const std::vector<std::string> odd = {
        "Rossi;Mario;M;10/12/1985;San Giuliano Terme;PI",
        "",
        ";;;;;",
        "Bruni;Sara;F",
        "Cognome;Nome;Sesso;Data di nascita;Luogo di nascita;Prov.",
        "Bruni;Sara;F;05/05/1990;#N/D;",
        "Bruni;Sara;F;05/05/90;Milano;MI",
        "Bruni;Sara;X;05/05/1990;Milano;MI",
        "Bruni;Sara;F;05.05.1990;Milano;MI",
        "Bruni;Sara;Femmina;1990-05-05;Milano;MI",
        "Bruni;Sara;F;5-5-1990;Milano;MI",
        "Bruni;Sara;F;05/05/1990;Castro;",
        "Ferri;Nadia;F;01/01/1970;Corigliano Calabro;CS",
        "\"Bruni; detta Bea\";Sara;F;05/05/1990;Milano;MI",
        "Russo;Ugo;M;05/05/1990;Castro;LE",
    };
    std::string text = "Cognome;Nome;Sesso;Data di nascita;Luogo di nascita;Prov.\n";
    for (std::size_t i = 0; i < 9000; ++i)
        text += odd[i % odd.size()] + '\n';
    // And the made-up persons of the other tests, their lines ending in CR LF.
    const std::string people = personsSemicolonCsv(People);
    text += people.substr(people.find('\n') + 1);
    TempFolder folder;
    const auto path = (folder.path() / "iscritti.csv").string();
    std::ofstream(path, std::ios::binary) << text;
    for (const bool messages : {false, true}) {
        SCOPED_TRACE(messages ? "with messages" : "without messages");
        std::vector<std::string> args = {"encode", "--csv"};
        if (messages)
            args.push_back("--messages");
        auto piped = args;
        args.push_back(path);
        piped.push_back("-");
        const auto fromFile = codfisc(args);
        const auto fromInput = codfisc(piped, text);
        EXPECT_EQ(fromFile.exitCode, 1);
        EXPECT_EQ(fromFile.exitCode, fromInput.exitCode);
        EXPECT_EQ(fromFile.err, fromInput.err);
        EXPECT_EQ(fromFile.out, fromInput.out);
        const auto rows = outputRows(fromFile.out, ';');
        ASSERT_EQ(rows.size(), 9000 + People.size());
        EXPECT_EQ(rows[0].at("code"), "RSSMRA85T10A562S");
        EXPECT_EQ(rows[8999].at("code"), "RSSGUO90E05M261K");
        EXPECT_EQ(rows[8996].at("errors"), "place-ambiguous");
        EXPECT_EQ(rows.back().at("code"), encodedAlone(People.back()));
    }
}

TEST(PersonFiles, WithoutPersonColumnsSayWhichWereLookedFor)
{
    const auto run = codfisc({"encode", "--csv", "-"}, "Cognome;Nome;Reparto\nRossi;Mario;Vendite\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("mancano le colonne Sesso, Data di nascita, Luogo di nascita"), std::string::npos)
        << run.err;
}

TEST(PersonFiles, ColumnsNamedWhereTheHeaderDoesNot)
{
    const auto run
        = codfisc({"encode", "--csv", "--columns", "surname=1,name=2,sex=3,birth_date=Quando,luogo=Dove", "-"},
            "A,B,C,Quando,Dove\nRossi,Mario,M,10/12/1985,San Giuliano Terme (PI)\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
        "A,B,C,Quando,Dove,code,place_code,errors,notes\n"
        "Rossi,Mario,M,10/12/1985,San Giuliano Terme (PI),RSSMRA85T10A562S,A562,,\n");
}

TEST(PersonFiles, WithoutAHeaderTakeTheColumnsByNumber)
{
    const std::string rows = "Rossi;Mario;M;10/12/1985;San Giuliano Terme;PI\nRusso;Ugo;M;05/05/1990;Castro;LE\n";
    const auto found = codfisc({"encode", "--csv", "-"}, rows);
    EXPECT_EQ(found.exitCode, 2);
    EXPECT_NE(found.err.find("indicale con --columns"), std::string::npos) << found.err;
    const auto named = codfisc(
        {"encode", "--csv", "--columns", "surname=1,name=2,sex=3,birth_date=4,birth_place=5,province=6", "-"}, rows);
    EXPECT_EQ(named.exitCode, 0) << named.err;
    EXPECT_EQ(named.out,
        "Rossi;Mario;M;10/12/1985;San Giuliano Terme;PI;RSSMRA85T10A562S;A562;;\n"
        "Russo;Ugo;M;05/05/1990;Castro;LE;RSSGUO90E05M261K;M261;;\n");
}

struct MatchCase
{
    const char *name;
    std::string row; // Codice fiscale,Cognome,Nome,Sesso,Data di nascita,Luogo di nascita
    std::string match;
    std::string differs;
    std::string reasons;
};

class MatchRows : public testing::TestWithParam<MatchCase>
{
};

TEST_P(MatchRows, SayWhetherCodeAndPersonAgree)
{
    const auto &c = GetParam();
    const auto run = codfisc(
        {"match", "--csv", "-"}, "Codice fiscale,Cognome,Nome,Sesso,Data di nascita,Luogo di nascita\n" + c.row + "\n");
    EXPECT_EQ(run.exitCode, c.match == "yes" ? 0 : 1) << run.err;
    const auto rows = outputRows(run.out, ',');
    ASSERT_EQ(rows.size(), 1u) << run.out;
    EXPECT_EQ(rows[0].at("match"), c.match);
    EXPECT_EQ(rows[0].at("differs"), c.differs);
    EXPECT_EQ(rows[0].at("reasons"), c.reasons);
}

INSTANTIATE_TEST_SUITE_P(Rows, MatchRows,
    testing::Values(
        MatchCase{"same person", "RSSMRA85T10A562S,Rossi,Mario,M,10/12/1985,San Giuliano Terme", "yes", "", ""},
        MatchCase{"omocode", "RSSMRAURTMLARSNL,Rossi,Mario,M,10/12/1985,San Giuliano Terme (PI)", "yes", "", ""},
        MatchCase{"other sex and day", "RSSMRA85T10A562S,Rossi,Maria,F,11/12/1985,A562", "no", "birth_date;sex", ""},
        MatchCase{"other surname", "RSSMRA85T10A562S,Bianchi,Mario,M,10/12/1985,A562", "no", "surname", ""},
        MatchCase{"old name of the place", "FRRNDA70A41D005T,Ferri,Nadia,F,01/01/1970,Corigliano Calabro (CS)", "yes",
            "", ""},
        // Corigliano-Rossano is a new comune with a code of its own, not a new name of the old one.
        MatchCase{"the comune that took its place", "FRRNDA70A41D005T,Ferri,Nadia,F,01/01/1970,Corigliano-Rossano",
            "no", "birth_place", ""},
        MatchCase{
            "wrong check character", "RSSMRA85T10A562X,Rossi,Mario,M,10/12/1985,A562", "no", "", "check-character"},
        MatchCase{"unreadable date", "RSSMRA85T10A562S,Rossi,Mario,M,10/12/85,A562", "no", "", "date-two-digit-year"}),
    [](const testing::TestParamInfo<MatchCase> &info) { return testName(info.param.name); });

} // namespace
