#pragma once

#include "CodeReading.h"
#include "TableReader.h"

#include <string>
#include <vector>

// The subcommands. Each returns the exit code: 0 all well, 1 something wrong
// in the input (an invalid code, a person the code does not match), 2 the
// command itself is wrong. Errors for people go to stderr.
namespace cli {

inline constexpr int ExitOk = 0;
inline constexpr int ExitInvalid = 1;
inline constexpr int ExitUsage = 2;

reading::Date Today();

int CheckCodes(const std::vector<std::string> &codes);
// A table: CSV, TSV, .xlsx or .ods; path "-" is standard input.
int CheckCsv(const std::string &path, const tables::Options &options);
int DecodeCodes(const std::vector<std::string> &codes, bool json);
int PrintVariants(const std::string &code);
int EncodePerson(const reading::PersonQuery &person, bool json);
int MatchPerson(const std::string &code, const reading::PersonQuery &person, bool json);

} // namespace cli
