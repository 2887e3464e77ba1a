#pragma once

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Runs the real codfisc as a script would, through the shell.
namespace codfisc_test {

struct Run
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string quoted(const std::string &text)
{
    std::string result = "'";
    for (char c : text)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

// stdout and stderr go to files, or stdout to stdoutPath (such as /dev/full,
// then out stays empty); input, when given, is what standard input holds,
// else /dev/null.
inline Run codfisc(const std::vector<std::string> &args, const std::optional<std::string> &input = std::nullopt,
    const std::optional<std::string> &stdoutPath = std::nullopt)
{
    TempFolder folder;
    std::string command = quoted(CODFISC_PATH);
    for (const auto &arg : args)
        command += " " + quoted(arg);
    command += " >" + quoted(stdoutPath.value_or((folder.path() / "out").string())) + " 2>"
        + quoted((folder.path() / "err").string());
    if (input) {
        folder.write("in", *input);
        command += " <" + quoted((folder.path() / "in").string());
    } else {
        command += " </dev/null";
    }
    const int status = std::system(command.c_str());
    Run run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = stdoutPath ? std::string() : folder.read("out");
    run.err = folder.read("err");
    return run;
}

// In a forked child whose streams are set: becomes codfisc with args.
[[noreturn]] inline void ExecCodfisc(const std::vector<std::string> &args)
{
    std::vector<char *> argv = {const_cast<char *>(CODFISC_PATH)};
    for (const auto &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    execv(CODFISC_PATH, argv.data());
    _exit(127);
}

// Standard error empty when holds is, else holding it.
inline void ExpectErrorHolds(const Run &run, const std::string &holds)
{
    if (holds.empty())
        EXPECT_EQ(run.err, "");
    else
        EXPECT_NE(run.err.find(holds), std::string::npos) << run.err;
}

inline std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

inline std::string testName(const char *text)
{
    std::string name;
    for (char c : std::string(text))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

} // namespace codfisc_test
