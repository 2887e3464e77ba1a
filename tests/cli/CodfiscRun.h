#pragma once

#include "TempFolder.h"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

// The real codfisc, run as a person or a script runs it.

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

// Runs codfisc through the shell with stdout and stderr in files; input, when
// given, is what standard input holds.
inline Run codfisc(const std::vector<std::string> &args, const std::optional<std::string> &input = std::nullopt)
{
    TempFolder folder;
    std::string command = quoted(CODFISC_PATH);
    for (const auto &arg : args)
        command += " " + quoted(arg);
    command += " >" + quoted((folder.path() / "out").string()) + " 2>" + quoted((folder.path() / "err").string());
    if (input) {
        folder.write("in", *input);
        command += " <" + quoted((folder.path() / "in").string());
    } else {
        command += " </dev/null";
    }
    const int status = std::system(command.c_str());
    Run run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = folder.read("out");
    run.err = folder.read("err");
    return run;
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
