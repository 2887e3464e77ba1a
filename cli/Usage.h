#pragma once

#include <CLI/CLI.hpp>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// codfisc's words through CLI11's own means: its formatter's labels, the help
// and version flags, and the message of a usage error, which says the one
// thing wrong on one line, then where help is.
namespace cli {

// A usage error found after parsing; what() is the Italian sentence.
struct UsageError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Before any subcommand is added, so that they inherit it all. arguments are
// main's, for naming the option that lacks its value.
void SpeakItalian(CLI::App &app, int argc, const char *const *argv);

// "codfisc: problem" and the hint, as printed on stderr.
std::string UsageMessage(std::string_view problem);

// Of names, the one word most likely meant (a letter left out, added,
// changed or two swapped, or the start of only one); empty when none is near.
std::string Nearest(std::string_view word, const std::vector<std::string> &names);

} // namespace cli
