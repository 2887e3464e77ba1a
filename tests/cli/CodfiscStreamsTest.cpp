// codfisc as scripts meet it: standard input, a full disk, a closed pipe,
// bytes that are not UTF-8, control characters, usage errors in Italian.
#include "RunCodfisc.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace codfisc_test;

const std::string Valid = "RSSMRA85T10A562S";
const std::string WrongCheck = "RSSMRA85T10A562X";
const std::string Hint = "Per l'aiuto: codfisc --help\n";

struct StreamCase
{
    const char *name;
    std::vector<std::string> args;
    std::optional<std::string> input;
    int exitCode;
    std::string out;
    std::string err;
};

class Streams : public testing::TestWithParam<StreamCase>
{
};

TEST_P(Streams, GiveStdoutStderrAndStatus)
{
    const auto &c = GetParam();
    const auto run = codfisc(c.args, c.input);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
}

const std::string WrongCheckLine = WrongCheck + "\tinvalid\tIl carattere di controllo è «X», ma dovrebbe essere S.\n";

INSTANTIATE_TEST_SUITE_P(StandardInput, Streams,
    testing::Values(StreamCase{"check with no code reads lines, CRLF and blank lines", {"check"},
                        Valid + "\r\n\n  \t\n" + WrongCheck + "\n", 1, Valid + "\tvalid\t\n" + WrongCheckLine, ""},
        StreamCase{"a last line without its end", {"check"}, Valid, 0, Valid + "\tvalid\t\n", ""},
        StreamCase{"dash reads standard input in its place", {"check", WrongCheck, "-", "RSSMRA85T10A56NH"},
            Valid + "\n", 1,
            WrongCheckLine + Valid + "\tvalid\t\n"
                + "RSSMRA85T10A56NH\tnote\tCodice omocodico di livello 1: una lettera al posto della cifra nel "
                  "carattere 15°.\n",
            ""},
        StreamCase{"quiet and valid", {"check", "-q", Valid}, std::nullopt, 0, "", ""},
        StreamCase{"quiet and invalid", {"check", "--quiet"}, Valid + "\n" + WrongCheck + "\n", 1, "", ""},
        StreamCase{"decode JSON from standard input, one object per line", {"decode", "--json"}, "RSSMRA06T14H501F\n\n",
            0,
            R"({"code":"RSSMRA06T14H501F","verdict":"valid","sex":"M","birth_date":"2006-12-14",)"
            R"("other_birth_date":"1906-12-14","place":{"code":"H501","name":"ROMA","province":"RM",)"
            R"("valid_from":"1884-09-11","valid_to":null},"omocode_level":0,"normalized":"RSSMRA06T14H501F",)"
            R"("reasons":[],"notes":[]})"
            "\n",
            ""},
        StreamCase{"check JSON from arguments is an array", {"check", "--json", WrongCheck}, std::nullopt, 1,
            "[\n  {\n    \"code\": \"RSSMRA85T10A562X\",\n    \"verdict\": \"invalid\",\n    \"reasons\": [\n      {\n"
            "        \"id\": \"check-character\",\n        \"position\": 15,\n        \"message\": \"Il carattere di "
            "controllo è «X», ma dovrebbe essere S.\"\n      }\n    ],\n    \"notes\": []\n  }\n]\n",
            ""},
        StreamCase{"variants of a numeric code", {"variants", "12345678903"}, std::nullopt, 2, "",
            "codfisc: 12345678903: un codice numerico non ha varianti omocodiche.\n"},
        StreamCase{"variants of an invalid code", {"variants", WrongCheck}, std::nullopt, 1, "",
            "codfisc: RSSMRA85T10A562X: Il carattere di controllo è «X», ma dovrebbe essere S.\n"}),
    [](const testing::TestParamInfo<StreamCase> &info) { return testName(info.param.name); });

INSTANTIATE_TEST_SUITE_P(OneAnswerPerLine, Streams,
    testing::Values(
        StreamCase{"a tab after the code", {"check", Valid + "\t"}, std::nullopt, 0, Valid + "\\t\tvalid\t\n", ""},
        StreamCase{"a newline inside the code", {"check", "RSSMRA85\nT10A562S"}, std::nullopt, 0,
            "RSSMRA85\\nT10A562S\tvalid\t\n", ""},
        StreamCase{"a backslash doubled", {"check", "RSSMRA85T10A56\\S"}, std::nullopt, 1,
            "RSSMRA85T10A56\\\\S\tinvalid\tIl 15° carattere è «\\\\»: qui va una cifra o una delle lettere L M N P Q "
            "R S T U V.\n",
            ""},
        StreamCase{"bytes that are not UTF-8, and the next code answered",
            {"check",
                "\xFF\xFE"
                "RSSMRA85T10A562",
                Valid},
            std::nullopt, 1,
            "\\xFF\\xFERSSMRA85T10A562\tinvalid\tIl codice è troppo lungo: ha 17 caratteri, ne servono 16.; Il 1° "
            "carattere è il byte 0xFF (non UTF-8): un codice ha solo lettere e cifre.; Il 2° carattere è il byte 0xFE "
            "(non UTF-8): un codice ha solo lettere e cifre.\n"
                + Valid + "\tvalid\t\n",
            ""},
        StreamCase{"an accented letter counts one", {"check", "RSSMRA85T10A56À"}, std::nullopt, 1,
            "RSSMRA85T10A56À\tinvalid\tIl codice ha 15 caratteri: ne servono 16 (11 per un codice numerico).; Il 15° "
            "carattere è «À» (U+00C0): un codice ha solo lettere e cifre.\n",
            ""},
        StreamCase{"a no-break space is a blank", {"check", "RSSMRA85T10\u00A0A562S"}, std::nullopt, 0,
            "RSSMRA85T10\u00A0A562S\tvalid\t\n", ""},
        StreamCase{"encode writes the code alone on standard output",
            {"encode", "--surname", "Alù", "--name", "Marco", "--sex", "M", "--date", "1976-03-03", "--place", "Roma"},
            std::nullopt, 0, "LAUMRC76C03H501T\n",
            "codice secondo l'uso prima del 2011 (lettere accentate omesse): LAXMRC76C03H501C\n"
            "luogo: H501 ROMA (RM) 1884-09-11 - ...\n"}),
    [](const testing::TestParamInfo<StreamCase> &info) { return testName(info.param.name); });

const std::vector<std::string> Person = {"--name", "Mario", "--sex", "M", "--place", "Roma"};

std::vector<std::string> encode(const std::string &surname, const std::string &date)
{
    std::vector<std::string> args = {"encode", "--surname", surname, "--date", date};
    args.insert(args.end(), Person.begin(), Person.end());
    return args;
}

// One line that says what is wrong, in Italian, and the hint; nothing on
// standard output.
INSTANTIATE_TEST_SUITE_P(UsageErrors, Streams,
    testing::Values(StreamCase{"unknown command named", {"chek", Valid}, std::nullopt, 2, "",
                        "codfisc: comando sconosciuto «chek»: forse «check»?\n" + Hint},
        StreamCase{"no command", {}, std::nullopt, 2, "",
            "codfisc: manca il comando: check, decode, variants, encode, match o places\n" + Hint},
        StreamCase{"unknown option named", {"decode", "--jsno", Valid}, std::nullopt, 2, "",
            "codfisc: opzione sconosciuta «--jsno»: forse «--json»?\n" + Hint},
        StreamCase{"a top-level option is not offered to a command", {"check", "--version"}, std::nullopt, 2, "",
            "codfisc: opzione sconosciuta «--version»\n" + Hint},
        StreamCase{"a command's option before the command", {"--json", "check", Valid}, std::nullopt, 2, "",
            "codfisc: l'opzione «--json» va dopo il comando: codfisc check --json\n" + Hint},
        StreamCase{"option without its value", {"encode", "--surname"}, std::nullopt, 2, "",
            "codfisc: l'opzione --surname vuole un valore\n" + Hint},
        StreamCase{
            "missing option", {"match", Valid}, std::nullopt, 2, "", "codfisc: manca l'opzione --surname\n" + Hint},
        StreamCase{"options that exclude each other", {"check", "--json", "-q", Valid}, std::nullopt, 2, "",
            "codfisc: le opzioni --json e --quiet non vanno insieme\n" + Hint},
        StreamCase{"a flag given a value", {"check", "--json=forse", Valid}, std::nullopt, 2, "",
            "codfisc: l'opzione --json non vuole un valore\n" + Hint},
        StreamCase{"an encoding not known", {"check", "--csv", "elenco.csv", "--encoding", "koi8"}, std::nullopt, 2, "",
            "codfisc: valore non valido per --encoding: «koi8» (atteso: utf8 o windows1252)\n" + Hint},
        StreamCase{"a delimiter of two characters", {"check", "--csv", "elenco.csv", "--delimiter=;;"}, std::nullopt, 2,
            "", "codfisc: valore non valido per --delimiter: «;;» (atteso: CARATTERE o tab)\n" + Hint},
        StreamCase{"a second code for variants", {"variants", Valid, Valid}, std::nullopt, 2, "",
            "codfisc: argomento in più: «RSSMRA85T10A562S»\n" + Hint},
        StreamCase{"birth in the future", encode("Rossi", "2999-01-01"), std::nullopt, 2, "",
            "codfisc: --date: il 2999-01-01 è nel futuro\n" + Hint},
        StreamCase{"birth before 1861", encode("Rossi", "1860-12-31"), std::nullopt, 2, "",
            "codfisc: --date: il 1860-12-31 è prima del 1861\n" + Hint},
        StreamCase{"a surname with no letter", encode("123", "1985-12-10"), std::nullopt, 2, "",
            "codfisc: Il cognome non contiene nessuna lettera.\n" + Hint},
        // The engine takes no letter from Ñ, as from an apostrophe.
        StreamCase{"a surname of letters the code takes nothing from", encode("Ññ", "1985-12-10"), std::nullopt, 2, "",
            "codfisc: Il cognome non contiene nessuna lettera.\n" + Hint},
        StreamCase{"a surname of an apostrophe", encode("’", "1985-12-10"), std::nullopt, 2, "",
            "codfisc: Il cognome non contiene nessuna lettera.\n" + Hint},
        StreamCase{"no such sex",
            {"encode", "--surname", "Rossi", "--name", "Mario", "--sex", "X", "--date", "1985-12-10", "--place",
                "Roma"},
            std::nullopt, 2, "", "codfisc: --sex vuole M o F, non «X»\n" + Hint},
        StreamCase{"a nested command without its file", {"places", "import"}, std::nullopt, 2, "",
            "codfisc: manca il FILE\n" + Hint},
        StreamCase{"a line end in an unknown command", {"ch\neck", Valid}, std::nullopt, 2, "",
            "codfisc: comando sconosciuto «ch\\neck»: forse «check»?\n" + Hint},
        StreamCase{"a line end in a value",
            {"encode", "--surname", "Rossi", "--name", "Mario", "--sex", "M\nF", "--date", "1985-12-10", "--place",
                "Roma"},
            std::nullopt, 2, "", "codfisc: --sex vuole M o F, non «M\\nF»\n" + Hint}),
    [](const testing::TestParamInfo<StreamCase> &info) { return testName(info.param.name); });

struct WriteCase
{
    const char *name;
    std::vector<std::string> args;
    std::optional<std::string> input;
};

class FullDisk : public testing::TestWithParam<WriteCase>
{
};

TEST_P(FullDisk, EndsWithAMessageAndStatus2)
{
    const auto run = codfisc(GetParam().args, GetParam().input, "/dev/full");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "codfisc: errore di scrittura: spazio esaurito sul dispositivo\n");
}

std::string manyCodes(std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += Valid + "\n";
    return text;
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, FullDisk,
    testing::Values(WriteCase{"check", {"check", Valid}, std::nullopt},
        WriteCase{"check, more than a buffer", {"check"}, manyCodes(20000)},
        WriteCase{"check CSV", {"check", "--csv"}, "codice_fiscale\n" + manyCodes(10)},
        WriteCase{"check JSON", {"check", "--json", Valid}, std::nullopt},
        WriteCase{"decode", {"decode", Valid}, std::nullopt},
        WriteCase{"decode JSON lines", {"decode", "--json"}, manyCodes(3)},
        WriteCase{"variants", {"variants", Valid}, std::nullopt},
        WriteCase{"encode", encode("Rossi", "1985-12-10"), std::nullopt},
        WriteCase{"match",
            {"match", Valid, "--surname", "Rossi", "--name", "Mario", "--sex", "M", "--date", "1985-12-10", "--place",
                "A562"},
            std::nullopt},
        WriteCase{"help", {"--help"}, std::nullopt}, WriteCase{"version", {"--version"}, std::nullopt}),
    [](const testing::TestParamInfo<WriteCase> &info) { return testName(info.param.name); });

struct PipeRun
{
    bool killedByPipeSignal = false;
    int exitCode = -1;
    std::string err;
};

// codfisc writes into a pipe whose reader is already gone, with SIGPIPE as
// the system leaves it or ignored by whoever started it (then writes fail with
// EPIPE).
PipeRun intoClosedPipe(const std::vector<std::string> &args, bool ignoreSignal)
{
    TempFolder folder;
    const std::string errPath = (folder.path() / "err").string();
    int ends[2];
    if (pipe(ends) != 0)
        return {};
    close(ends[0]);
    const pid_t child = fork();
    if (child == 0) {
        dup2(ends[1], STDOUT_FILENO);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(err, STDERR_FILENO);
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, STDIN_FILENO);
        std::signal(SIGPIPE, ignoreSignal ? SIG_IGN : SIG_DFL);
        codfisc_test::ExecCodfisc(args);
    }
    close(ends[1]);
    int status = 0;
    waitpid(child, &status, 0);
    PipeRun run;
    run.killedByPipeSignal = WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = folder.read("err");
    return run;
}

class ClosedPipe : public testing::TestWithParam<WriteCase>
{
};

TEST_P(ClosedPipe, EndsQuietlyAsStandardToolsDo)
{
    for (const bool ignored : {false, true}) {
        const auto run = intoClosedPipe(GetParam().args, ignored);
        EXPECT_TRUE(run.killedByPipeSignal) << "SIGPIPE ignored: " << ignored << ", exit " << run.exitCode;
        EXPECT_EQ(run.err, "") << "SIGPIPE ignored: " << ignored;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, ClosedPipe,
    testing::Values(WriteCase{"check", {"check", Valid}, std::nullopt},
        WriteCase{"decode JSON", {"decode", "--json", Valid}, std::nullopt},
        WriteCase{"variants", {"variants", Valid}, std::nullopt}, WriteCase{"help", {"--help"}, std::nullopt}),
    [](const testing::TestParamInfo<WriteCase> &info) { return testName(info.param.name); });

// Today is the day where the person is, not in Greenwich: at this hour a
// zone twelve hours behind (before 11:00 UTC) or fourteen ahead (after) is
// on another day than UTC, and a birth on its today is no birth in the future.
TEST(Today, IsTheLocalDay)
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto utcDay = floor<days>(now);
    const bool behind = floor<hours>(now - utcDay).count() < 11;
    const year_month_day local{behind ? utcDay - days{1} : utcDay + days{1}};
    const auto iso = [](year_month_day day) {
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
            static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
        return std::string(text);
    };
    const char *before = std::getenv("TZ");
    const std::string kept = before != nullptr ? before : "";
    ::setenv("TZ", behind ? "ZZZ+12" : "ZZZ-14", 1);
    const codfisc_test::Run today = codfisc(encode("Rossi", iso(local)));
    const std::string tomorrowDate = iso(year_month_day{sys_days{local} + days{1}});
    const codfisc_test::Run tomorrow = codfisc(encode("Rossi", tomorrowDate));
    if (before != nullptr)
        ::setenv("TZ", kept.c_str(), 1);
    else
        ::unsetenv("TZ");
    EXPECT_EQ(today.exitCode, 0) << today.err;
    EXPECT_EQ(tomorrow.exitCode, 2);
    EXPECT_EQ(tomorrow.err.rfind("codfisc: --date: il " + tomorrowDate + " è nel futuro\n", 0), 0u) << tomorrow.err;
}

TEST(ClosedPipe, HeadTakesTheFirstLineAndNothingIsSaid)
{
    TempFolder folder;
    folder.write("codes", manyCodes(200000));
    const std::string command = "bash -c "
        + quoted(quoted(CODFISC_PATH) + " check <" + quoted((folder.path() / "codes").string()) + " 2>"
            + quoted((folder.path() / "err").string()) + " | head -1 >" + quoted((folder.path() / "out").string())
            + "; exit ${PIPESTATUS[0]}");
    const int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGPIPE);
    EXPECT_EQ(folder.read("out"), Valid + "\tvalid\t\n");
    EXPECT_EQ(folder.read("err"), "");
}

TEST(BadBytes, JsonStaysValidAndEveryCodeIsAnswered)
{
    const auto run = codfisc({"decode", "--json",
        "\xFF\xFE"
        "RSSMRA85T10A562",
        Valid});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "");
    const auto json = nlohmann::json::parse(run.out); // throws on bytes that are not UTF-8
    ASSERT_EQ(json.size(), 2u);
    EXPECT_EQ(json[0]["code"], "\uFFFD\uFFFDRSSMRA85T10A562");
    ASSERT_EQ(json[0]["reasons"].size(), 3u);
    EXPECT_EQ(json[0]["reasons"][0]["id"], "length");
    EXPECT_EQ(json[0]["reasons"][1]["id"], "character");
    EXPECT_EQ(json[0]["reasons"][1]["position"], 0);
    EXPECT_EQ(json[0]["reasons"][2]["position"], 1);
    EXPECT_EQ(json[1]["verdict"], "valid");
}

TEST(Help, HasNoEnglishLeft)
{
    for (const auto &args : std::vector<std::vector<std::string>>{{"--help"}, {"check", "--help"}, {"decode", "--help"},
             {"variants", "--help"}, {"encode", "--help"}, {"match", "--help"}}) {
        const auto run = codfisc(args);
        EXPECT_EQ(run.exitCode, 0);
        for (const char *english : {"Usage", "OPTIONS", "SUBCOMMAND", "Options", "Positionals", "REQUIRED", "TEXT",
                 "Print this help", "Excludes"})
            EXPECT_EQ(run.out.find(english), std::string::npos) << english << " in\n" << run.out;
    }
}

} // namespace
