// codfisc kept open by another program on two pipes, as a helper process:
// one code written, one answer read, while the pipe stays open.
#include "RunCodfisc.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

using namespace codfisc_test;

const std::string Valid = "RSSMRA85T10A562S";
const std::string WrongCheck = "RSSMRA85T10A562X";

// codfisc with its standard input and output on pipes of ours.
class Coprocess
{
public:
    explicit Coprocess(const std::vector<std::string> &args)
    {
        int in[2];
        int out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            return;
        m_child = fork();
        if (m_child == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            close(in[0]);
            close(in[1]);
            close(out[0]);
            close(out[1]);
            codfisc_test::ExecCodfisc(args);
        }
        close(in[0]);
        close(out[1]);
        m_toChild = in[1];
        m_fromChild = out[0];
    }
    ~Coprocess()
    {
        closeInput();
        if (m_fromChild >= 0)
            close(m_fromChild);
        if (m_child > 0 && !m_waited) {
            kill(m_child, SIGKILL);
            waitpid(m_child, nullptr, 0);
        }
    }

    bool started() const { return m_child > 0 && m_toChild >= 0; }

    void write(const std::string &text) const
    {
        ASSERT_EQ(::write(m_toChild, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    // What has come when lines whole lines have, or when ten seconds have
    // gone by with the pipe still open (then less).
    std::string readLines(int lines)
    {
        std::string got;
        while (std::count(got.begin(), got.end(), '\n') < lines) {
            pollfd ready{m_fromChild, POLLIN, 0};
            if (poll(&ready, 1, 10000) <= 0)
                break;
            char buffer[4096];
            const ssize_t read = ::read(m_fromChild, buffer, sizeof buffer);
            if (read <= 0)
                break;
            got.append(buffer, static_cast<std::size_t>(read));
        }
        return got;
    }

    void closeInput()
    {
        if (m_toChild >= 0)
            close(m_toChild);
        m_toChild = -1;
    }

    int exitCode()
    {
        closeInput();
        int status = 0;
        waitpid(m_child, &status, 0);
        m_waited = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_child = -1;
    int m_toChild = -1;
    int m_fromChild = -1;
    bool m_waited = false;
};

struct HelperCase
{
    const char *name;
    std::vector<std::string> args;
    // Each code written, with the lines of its answer.
    std::vector<std::pair<std::string, std::string>> exchanges;
    int exitCode;

    friend void PrintTo(const HelperCase &c, std::ostream *out) { *out << c.name; }
};

class Helper : public testing::TestWithParam<HelperCase>
{
};

TEST_P(Helper, AnswersEachCodeBeforeTheNextIsWritten)
{
    const auto &c = GetParam();
    Coprocess codfisc(c.args);
    ASSERT_TRUE(codfisc.started());
    for (const auto &[code, answer] : c.exchanges) {
        codfisc.write(code + "\n");
        const int lines = static_cast<int>(std::count(answer.begin(), answer.end(), '\n'));
        EXPECT_EQ(codfisc.readLines(lines), answer) << "after " << code;
    }
    EXPECT_EQ(codfisc.exitCode(), c.exitCode);
}

const std::string WrongCheckJson
    = R"({"code":"RSSMRA85T10A562X","verdict":"invalid","reasons":[{"id":"check-character",)"
      R"("position":15,"message":"Il carattere di controllo è «X», ma dovrebbe essere S."}],)"
      R"("notes":[]})"
      "\n";

INSTANTIATE_TEST_SUITE_P(OnPipes, Helper,
    testing::Values(
        HelperCase{"check", {"check"},
            {{Valid, Valid + "\tvalid\t\n"},
                {WrongCheck, WrongCheck + "\tinvalid\tIl carattere di controllo è «X», ma dovrebbe essere S.\n"}},
            1},
        HelperCase{"check JSON", {"check", "--json"},
            {{Valid,
                 R"({"code":"RSSMRA85T10A562S","verdict":"valid","reasons":[],"notes":[]})"
                 "\n"},
                {WrongCheck, WrongCheckJson}},
            1},
        HelperCase{"check JSON lines after a code given as argument", {"check", "--json-lines", Valid, "-"},
            {{WrongCheck,
                R"({"code":"RSSMRA85T10A562S","verdict":"valid","reasons":[],"notes":[]})"
                "\n" + WrongCheckJson}},
            1},
        HelperCase{"check line-buffered", {"check", "--line-buffered"},
            {{"RSSMRA85T10A56NH",
                "RSSMRA85T10A56NH\tnote\tCodice omocodico di livello 1: una lettera al posto della cifra nel "
                "carattere 15°.\n"}},
            0},
        HelperCase{"decode JSON", {"decode", "--json"},
            {{"RSSMRA06T14H501F",
                R"({"code":"RSSMRA06T14H501F","verdict":"valid","sex":"M","birth_date":"2006-12-14",)"
                R"("other_birth_date":"1906-12-14","place":{"code":"H501","name":"ROMA","province":"RM",)"
                R"("valid_from":"1884-09-11","valid_to":null},"omocode_level":0,"normalized":"RSSMRA06T14H501F",)"
                R"("reasons":[],"notes":[]})"
                "\n"}},
            0},
        HelperCase{"variants JSON lines", {"variants", "--json-lines"},
            {{"12345678903",
                R"({"code":"12345678903","verdict":"valid","reasons":[],"notes":[],"variants":[]})"
                "\n"}},
            2}),
    [](const testing::TestParamInfo<HelperCase> &info) { return testName(info.param.name); });

// A code split across two writes is one code.
TEST(Helper, WaitsForTheRestOfALine)
{
    Coprocess codfisc({"check"});
    ASSERT_TRUE(codfisc.started());
    codfisc.write("RSSMRA85");
    codfisc.write("T10A562S\r\n");
    EXPECT_EQ(codfisc.readLines(1), Valid + "\tvalid\t\n");
    EXPECT_EQ(codfisc.exitCode(), 0);
}

struct LinesCase
{
    const char *name;
    std::vector<std::string> args;
    std::optional<std::string> input;

    friend void PrintTo(const LinesCase &c, std::ostream *out) { *out << c.name; }
};

class JsonLines : public testing::TestWithParam<LinesCase>
{
};

// One object per line, whether the codes came as arguments or as lines.
TEST_P(JsonLines, OneObjectPerLineWhereverTheCodesComeFrom)
{
    const auto run = codfisc(GetParam().args, GetParam().input);
    EXPECT_EQ(run.err, "");
    const auto got = lines(run.out);
    ASSERT_EQ(got.size(), 2u) << run.out;
    EXPECT_EQ(nlohmann::json::parse(got[0])["code"], Valid);
    EXPECT_EQ(nlohmann::json::parse(got[1])["code"], WrongCheck);
    EXPECT_EQ(nlohmann::json::parse(got[1])["verdict"], "invalid");
}

INSTANTIATE_TEST_SUITE_P(Commands, JsonLines,
    testing::Values(LinesCase{"check arguments", {"check", "--json-lines", Valid, WrongCheck}, std::nullopt},
        LinesCase{"check input", {"check", "--json-lines"}, Valid + "\n" + WrongCheck + "\n"},
        LinesCase{"decode arguments", {"decode", "--json-lines", Valid, WrongCheck}, std::nullopt},
        LinesCase{"variants input", {"variants", "--json-lines"}, Valid + "\n" + WrongCheck + "\n"},
        LinesCase{"line-buffered from a file", {"check", "--json-lines", "--line-buffered"},
            Valid + "\n" + WrongCheck + "\n"}),
    [](const testing::TestParamInfo<LinesCase> &info) { return testName(info.param.name); });

} // namespace
