#include "RunCodfisc.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace {

using namespace codfisc_test;

struct CheckCase
{
    const char *name;
    std::vector<std::string> args;
    int exitCode;
    std::vector<std::string> lineStarts; // each line of stdout starts so
    std::vector<std::string> inMessages; // and holds this, line by line
};

class CheckCommand : public testing::TestWithParam<CheckCase>
{
};

TEST_P(CheckCommand, PrintsOneLinePerCodeAndExits)
{
    const auto &c = GetParam();
    const auto run = codfisc(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    const auto got = lines(run.out);
    ASSERT_EQ(got.size(), c.lineStarts.size()) << run.out;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_TRUE(got[i].starts_with(c.lineStarts[i])) << got[i];
        EXPECT_NE(got[i].find(c.inMessages[i]), std::string::npos) << got[i];
        EXPECT_EQ(std::count(got[i].begin(), got[i].end(), '\t'), 2) << got[i];
    }
    if (c.exitCode == 2)
        EXPECT_NE(run.err.find("Per l'aiuto: codfisc --help"), std::string::npos) << run.err;
    else
        EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(Codes, CheckCommand,
    testing::Values(CheckCase{"valid", {"check", "RSSMRA85T10A562S"}, 0, {"RSSMRA85T10A562S\tvalid\t"}, {""}},
        CheckCase{"as given, lower case", {"check", "rssmra85t10a562s"}, 0, {"rssmra85t10a562s\tvalid\t"}, {""}},
        CheckCase{"omocode is a note", {"check", "RSSMRA85T10A56NH"}, 0, {"RSSMRA85T10A56NH\tnote\t"}, {"livello 1"}},
        CheckCase{"one invalid among two", {"check", "RSSMRA85T10A562S", "RSSMRA85T10A562X"}, 1,
            {"RSSMRA85T10A562S\tvalid\t", "RSSMRA85T10A562X\tinvalid\t"}, {"", "dovrebbe essere S"}},
        CheckCase{"two reasons joined", {"check", "RSSMRA85F72H501N"}, 1, {"RSSMRA85F72H501N\tinvalid\t"},
            {"A B C D E H L M P R S T.; Il giorno 72"}},
        // Places as the lists now hold them.
        CheckCase{"Hong Kong, a code of the tax agency's own", {"check", "RSSMRA90E01Z221Q"}, 0,
            {"RSSMRA90E01Z221Q\tvalid\t"}, {""}},
        CheckCase{"the day the archive misses for Ghilarza", {"check", "RSSMRA58M14E004R"}, 0,
            {"RSSMRA58M14E004R\tvalid\t"}, {""}},
        CheckCase{"East Germany a month after reunification", {"check", "RSSMRA90S01Z111N"}, 0,
            {"RSSMRA90S01Z111N\tnote\t"}, {"non era in uso il 01/11/1990"}},
        CheckCase{"a code abroad in no list", {"check", "RSSMRA90E01Z999I"}, 0, {"RSSMRA90E01Z999I\tnote\t"},
            {"stato o territorio estero che non è negli elenchi"}},
        CheckCase{"an Italian code in no list", {"check", "RSSMRA90E01M999V"}, 1, {"RSSMRA90E01M999V\tinvalid\t"},
            {"non è di nessun comune"}},
        CheckCase{"no code reads nothing from empty input", {"check"}, 0, {}, {}},
        CheckCase{"unknown option", {"check", "--frobnicate"}, 2, {}, {}},
        CheckCase{"unknown subcommand", {"frobnicate"}, 2, {}, {}}, CheckCase{"no subcommand", {}, 2, {}, {}}),
    [](const testing::TestParamInfo<CheckCase> &info) { return testName(info.param.name); });

TEST(Decode, JsonHasEveryFieldInOrderAndNullsWhatAnInvalidCodeCannotGive)
{
    const auto run = codfisc({"decode", "--json", "RSSMRAURTMLARSNL", "RSSMRA85"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    const auto json = nlohmann::ordered_json::parse(run.out);
    ASSERT_TRUE(json.is_array());
    ASSERT_EQ(json.size(), 2u);

    const auto &omocode = json[0];
    std::vector<std::string> keys;
    for (const auto &item : omocode.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys,
        (std::vector<std::string>{"code", "verdict", "sex", "birth_date", "other_birth_date", "place", "omocode_level",
            "normalized", "reasons", "notes"}));
    EXPECT_EQ(omocode["code"], "RSSMRAURTMLARSNL");
    EXPECT_EQ(omocode["verdict"], "note");
    EXPECT_EQ(omocode["sex"], "M");
    EXPECT_EQ(omocode["birth_date"], "1985-12-10");
    EXPECT_EQ(omocode["place"]["code"], "A562");
    EXPECT_EQ(omocode["place"]["name"], "SAN GIULIANO TERME");
    EXPECT_EQ(omocode["place"]["province"], "PI");
    EXPECT_EQ(omocode["omocode_level"], 7);
    EXPECT_EQ(omocode["normalized"], "RSSMRA85T10A562S");
    EXPECT_EQ(omocode["reasons"], nlohmann::ordered_json::array());
    ASSERT_EQ(omocode["notes"].size(), 1u);
    EXPECT_EQ(omocode["notes"][0]["id"], "omocode");
    EXPECT_TRUE(omocode["notes"][0]["position"].is_null());
    EXPECT_TRUE(omocode["notes"][0]["message"].is_string());

    const auto &cut = json[1];
    EXPECT_EQ(cut["verdict"], "invalid");
    for (const char *field : {"sex", "birth_date", "place", "omocode_level", "normalized"})
        EXPECT_TRUE(cut[field].is_null()) << field;
    ASSERT_EQ(cut["reasons"].size(), 1u);
    EXPECT_EQ(cut["reasons"][0]["id"], "length");
}

TEST(Decode, TextNamesEachField)
{
    const auto run = codfisc({"decode", "RSSMRA63T27I560H"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("birth_date:       1963-12-27"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("I560 SECONDIGLIANO (NA)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("note:             place-not-valid-on-date"), std::string::npos) << run.out;
}

TEST(Variants, PrintsAll128InOrder)
{
    const auto run = codfisc({"variants", "RSSMRA85T10A562S"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto got = lines(run.out);
    ASSERT_EQ(got.size(), 128u);
    EXPECT_EQ(got[0], "RSSMRA85T10A562S");
    EXPECT_EQ(got[1], "RSSMRA85T10A56NH");
    EXPECT_EQ(got[127], "RSSMRAURTMLARSNL");
}

TEST(Variants, RefusesAnInvalidCode)
{
    const auto run = codfisc({"variants", "RSSMRA85T10A562X"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("dovrebbe essere S"), std::string::npos) << run.err;
    EXPECT_EQ(codfisc({"variants", "RSSMRA85T10A562S", "RSSMRA85T10A562S"}).exitCode, 2);
}

struct PersonCase
{
    const char *name;
    std::vector<std::string> args;
    int exitCode;
    std::string firstLine;
};

class PersonCommands : public testing::TestWithParam<PersonCase>
{
};

TEST_P(PersonCommands, ExitAndFirstLine)
{
    const auto &c = GetParam();
    const auto run = codfisc(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    const auto got = lines(run.out);
    EXPECT_EQ(got.empty() ? "" : got[0], c.firstLine) << run.out << run.err;
}

INSTANTIATE_TEST_SUITE_P(EncodeAndMatch, PersonCommands,
    testing::Values(PersonCase{"encode",
                        {"encode", "--surname", "Rossi", "--name", "Mario", "--sex", "M", "--date", "1985-12-10",
                            "--place", "San Giuliano Terme"},
                        0, "RSSMRA85T10A562S"},
        PersonCase{"encode, place with province",
            {"encode", "--surname", "Rossi", "--name", "Mario", "--sex", "m", "--date", "1885-06-15", "--place",
                "vignola (mo)"},
            0, "RSSMRA85H15L885I"},
        PersonCase{"encode, unknown place",
            {"encode", "--surname", "Rossi", "--name", "Mario", "--sex", "M", "--date", "1985-12-10", "--place",
                "Atlantide"},
            2, ""},
        PersonCase{"encode, impossible date",
            {"encode", "--surname", "Rossi", "--name", "Mario", "--sex", "M", "--date", "1985-02-30", "--place",
                "Roma"},
            2, ""},
        PersonCase{"encode, no such sex",
            {"encode", "--surname", "Rossi", "--name", "Mario", "--sex", "X", "--date", "1985-12-10", "--place",
                "Roma"},
            2, ""},
        PersonCase{"encode, missing place",
            {"encode", "--surname", "Rossi", "--name", "Mario", "--sex", "M", "--date", "1985-12-10"}, 2, ""},
        PersonCase{"match",
            {"match", "RSSMRAURTMLARSNL", "--surname", "Rossi", "--name", "Mario", "--sex", "M", "--date", "1985-12-10",
                "--place", "A562"},
            0,
            "RSSMRAURTMLARSNL\tnote\tCodice omocodico di livello 7: lettere al posto delle cifre nei caratteri 7°, "
            "8°, 10°, 11°, 13°, 14°, 15°."},
        PersonCase{"mismatch",
            {"match", "RSSMRA85T10A562S", "--surname", "Rossi", "--name", "Marta", "--sex", "F", "--date", "1985-12-10",
                "--place", "A562"},
            1, "RSSMRA85T10A562S\tvalid\t"},
        // Letters typed as a letter and a combining mark count as the letter with it.
        PersonCase{"encode, accents composed",
            {"encode", "--surname", "L\u00e4", "--name", "Jos\u00e9", "--sex", "M", "--date", "1985-12-10", "--place",
                "Roma"},
            0, "LAEJSO85T10H501E"},
        PersonCase{"encode, accents decomposed",
            {"encode", "--surname", "La\u0308", "--name", "Jose\u0301", "--sex", "M", "--date", "1985-12-10", "--place",
                "Roma"},
            0, "LAEJSO85T10H501E"},
        PersonCase{"match, accents decomposed",
            {"match", "LAEJSO85T10H501E", "--surname", "LA\u0308", "--name", "JOSE\u0301", "--sex", "M", "--date",
                "1985-12-10", "--place", "Roma"},
            0, "LAEJSO85T10H501E\tvalid\t"},
        PersonCase{"encode, small sharp s",
            {"encode", "--surname", "Gro\u00dfmann", "--name", "Mario", "--sex", "M", "--date", "1985-12-10", "--place",
                "Roma"},
            0, "GRSMRA85T10H501U"},
        PersonCase{"encode, capital sharp s",
            {"encode", "--surname", "GRO\u1e9eMANN", "--name", "Mario", "--sex", "M", "--date", "1985-12-10", "--place",
                "Roma"},
            0, "GRSMRA85T10H501U"},
        PersonCase{"encode, place with a decomposed accent",
            {"encode", "--surname", "Rossi", "--name", "Mario", "--sex", "M", "--date", "2020-01-01", "--place",
                "Paterno\u0300"},
            0, "RSSMRA20A01G371G"}),
    [](const testing::TestParamInfo<PersonCase> &info) { return testName(info.param.name); });

TEST(Encode, JsonGivesTheOlderPracticeAndTheOtherCodes)
{
    const auto accented = codfisc({"encode", "--surname", "Alù", "--name", "Marco", "--sex", "M", "--date",
        "1976-03-03", "--place", "Roma", "--json"});
    EXPECT_EQ(accented.exitCode, 0) << accented.err;
    const auto json = nlohmann::json::parse(accented.out);
    EXPECT_EQ(json["code"], "LAUMRC76C03H501T");
    EXPECT_EQ(json["older_practice_code"], "LAXMRC76C03H501C");
    EXPECT_EQ(json["place"]["code"], "H501");

    const auto sovizzo = codfisc({"encode", "--surname", "Bianchi", "--name", "Laura", "--sex", "F", "--date",
        "2000-04-10", "--place", "Sovizzo", "--json"});
    const auto other = nlohmann::json::parse(sovizzo.out);
    EXPECT_EQ(other["code"], "BNCLRA00D50I879C");
    EXPECT_TRUE(other["older_practice_code"].is_null());
    ASSERT_EQ(other["other_places"].size(), 1u);
    EXPECT_EQ(other["other_places"][0]["code"], "M436");
    EXPECT_EQ(other["other_places"][0]["valid_from"], "2024-01-22");
}

TEST(Match, JsonListsTheFiveFields)
{
    const auto run = codfisc({"match", "RSSMRA85T10A562S", "--surname", "Rossi", "--name", "Marta", "--sex", "F",
        "--date", "1985-12-10", "--place", "San Giuliano Terme", "--json"});
    EXPECT_EQ(run.exitCode, 1);
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["matches"], false);
    ASSERT_EQ(json["fields"].size(), 5u);
    const char *states[] = {"matched", "mismatched", "matched", "mismatched", "matched"};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(json["fields"][i]["state"], states[i]) << json["fields"][i]["field"];
}

// A code of sixteen ASCII letters and digits is read by a quicker way than
// one with blanks around it or a character outside ASCII: both ways must
// give every field and finding alike, whatever is wrong with the code.
TEST(Decode, PlainCodesAndTheSameWithBlanksAroundReadAlike)
{
    const std::vector<std::string> codes = {"RSSMRA85T10A562S", "RSSMRA85T10A56NH", "RSSMRAURTMLARSNL",
        "BNCGNN7LA0MG08SB", "RSSMRA85T10A5Q2C", "RSSMRA85T10A562X", "RSSMRA85F72H501N", "RSSMRA85B30H501C",
        "RSSMRA85B29H501V", "RSSMRA84B29H501U", "RSSMRA90E01Z999I", "RSSMRA90E01M999V", "RSSMRA90S01Z111N",
        "RSSMR185T10A562S", "RSSMRA8AT10A562S", "RSSMRA85T50A562W", "RSSMRA85T00A562R", "RSSMRA85T10A5621",
        "RSSMRA85T10A56-S", "RSSMRA85T10A562\\", "RSSMRA85T1O\x01" "562S"};
    std::string input;
    for (const auto &code : codes) {
        std::string lower = code;
        for (char &c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // As it stands, lower-cased, with blanks around, with a no-break
        // space (U+00A0) after it.
        input += code + "\n" + lower + "\n" + "  " + code + "\t\n" + code + "\xC2\xA0\n";
    }
    const auto run = codfisc({"decode", "--json-lines"}, input);
    const auto got = lines(run.out);
    ASSERT_EQ(got.size(), 4 * codes.size()) << run.err;
    std::set<std::string> verdicts;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        auto first = nlohmann::json::parse(got[4 * i]);
        first.erase("code");
        verdicts.insert(first["verdict"]);
        for (std::size_t form = 1; form < 4; ++form) {
            auto other = nlohmann::json::parse(got[4 * i + form]);
            other.erase("code");
            EXPECT_EQ(other, first) << codes[i] << ", form " << form;
        }
    }
    EXPECT_EQ(verdicts, (std::set<std::string>{"valid", "note", "invalid"}));
}

struct CsvCase
{
    const char *name;
    std::string input;
    int exitCode;
    std::string output;
    std::string errorHolds; // "" when stderr stays empty
};

class CsvCheck : public testing::TestWithParam<CsvCase>
{
};

TEST_P(CsvCheck, FromAFileAndFromStandardInput)
{
    const auto &c = GetParam();
    TempFolder folder;
    folder.write("people.csv", c.input);
    for (const auto &run : {codfisc({"check", "--csv", (folder.path() / "people.csv").string()}),
             codfisc({"check", "--csv", "-"}, c.input), codfisc({"check", "--csv"}, c.input)}) {
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_EQ(run.out, c.output);
        ExpectErrorHolds(run, c.errorHolds);
    }
}

const std::string Appended = ",verdict,reasons,sex,birth_date,place_code,notes\n";

INSTANTIATE_TEST_SUITE_P(Files, CsvCheck,
    testing::Values(CsvCase{"byte order mark, CRLF, quotes",
                        "\xEF\xBB\xBFNome,Codice_Fiscale,Note\r\n"
                        "\"Rossi, Mario\",RSSMRA85T10A562S,\"disse \"\"sì\"\"\"\r\n"
                        "Bianchi,\"RSSMRA85T10A562X\",\"due\r\nrighe\"\r\n"
                        "\r\n"
                        "Verdi,RSSMRAURTMLARSNL,\r\n",
                        1,
                        "\xEF\xBB\xBFNome,Codice_Fiscale,Note,verdict,reasons,sex,birth_date,place_code,notes\r\n"
                        "\"Rossi, Mario\",RSSMRA85T10A562S,\"disse \"\"sì\"\"\",valid,,M,1985-12-10,A562,\r\n"
                        "Bianchi,\"RSSMRA85T10A562X\",\"due\nrighe\",invalid,check-character,M,1985-12-10,A562,\r\n"
                        "\r\n"
                        "Verdi,RSSMRAURTMLARSNL,,note,,M,1985-12-10,A562,omocode\r\n",
                        ""},
        CsvCase{"header CF", "cf,nome\nRSSMRA85B30H501C,Mario\nRSSMRA61B15Z135Z,Ivan", 1,
            "cf,nome" + Appended
                + "RSSMRA85B30H501C,Mario,invalid,date,M,,H501,\n"
                  "RSSMRA61B15Z135Z,Ivan,valid,,M,1961-02-15,Z135,\n",
            ""},
        CsvCase{"all valid", "codice_fiscale\n RSSMRA68A01H501Y \n", 0,
            "codice_fiscale" + Appended + " RSSMRA68A01H501Y ,valid,,M,1968-01-01,H501,\n", ""},
        CsvCase{"quote inside a field taken as it stands",
            "nome,codice_fiscale\nRossi,RSSMRA85T10A562S\nBian\"chi,RSSMRA85T10A562S\n", 0,
            "nome,codice_fiscale" + Appended
                + "Rossi,RSSMRA85T10A562S,valid,,M,1985-12-10,A562,\nBian\"chi,RSSMRA85T10A562S,valid,,M,1985-12-10,"
                  "A562,\n",
            ""},
        CsvCase{"quote never closed", "nome,codice_fiscale\nRossi,RSSMRA85T10A562S\n\"Bianchi,RSSMRA85T10A562S\n", 2,
            "nome,codice_fiscale" + Appended + "Rossi,RSSMRA85T10A562S,valid,,M,1985-12-10,A562,\n", "riga 3: "},
        CsvCase{"row without the code column", "nome,codice_fiscale\nRossi\n", 1,
            "nome,codice_fiscale" + Appended + "Rossi,,invalid,length,,,,\n", "riga 2: "},
        CsvCase{"nothing", "", 2, "", "nessuna riga"}),
    [](const testing::TestParamInfo<CsvCase> &info) { return testName(info.param.name); });

TEST(CsvCheckFile, UnreadableFileIsAUsageError)
{
    const auto run = codfisc({"check", "--csv", "/nonexistent/people.csv"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("/nonexistent/people.csv"), std::string::npos) << run.err;
}

// script(1) gives codfisc a terminal for stderr; stdout still goes to a file.
TEST(CsvCheckFile, ShowsProgressOnlyOnATerminalAndForAFile)
{
    if (std::system("command -v script >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "script (util-linux) is not installed";
    TempFolder folder;
    std::string csv = "codice_fiscale\n";
    for (int i = 0; i < 70000; ++i)
        csv += "RSSMRA85T10A562S\n";
    folder.write("people.csv", csv);
    const auto file = (folder.path() / "people.csv").string();
    const auto terminal = (folder.path() / "terminal").string();
    const auto run = [&](const std::string &command) {
        const std::string line
            = "script -qec " + quoted(command + " >/dev/null") + " " + quoted(terminal) + " </dev/null >/dev/null 2>&1";
        EXPECT_EQ(std::system(line.c_str()), 0) << line;
        return folder.read("terminal");
    };
    EXPECT_NE(
        run(quoted(CODFISC_PATH) + " check --csv " + quoted(file)).find("codfisc: 65536 righe"), std::string::npos);
    EXPECT_EQ(run(quoted(CODFISC_PATH) + " check --csv - <" + quoted(file)).find("righe"), std::string::npos);
}

struct HelpCase
{
    const char *name;
    std::vector<std::string> args;
    std::string holds;
};

class Help : public testing::TestWithParam<HelpCase>
{
};

TEST_P(Help, ShowsExamples)
{
    const auto run = codfisc(GetParam().args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find(GetParam().holds), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Subcommands, Help,
    testing::Values(HelpCase{"program", {"--help"}, "codfisc COMANDO --help"},
        HelpCase{"check", {"check", "--help"}, "codfisc check --csv persone.csv"},
        HelpCase{"decode", {"decode", "--help"}, "codfisc decode --json"},
        HelpCase{"variants", {"variants", "--help"}, "codfisc variants RSSMRA85T10A562S"},
        HelpCase{"encode", {"encode", "--help"}, "codfisc encode --surname Rossi"},
        HelpCase{"match", {"match", "--help"}, "codfisc match RSSMRAURTMLARSNL"},
        HelpCase{"version", {"--version"}, "codfisc 1.0"}),
    [](const testing::TestParamInfo<HelpCase> &info) { return testName(info.param.name); });

} // namespace
