#pragma once

#include "CodeReading.h"
#include "TableReader.h"

#include <string>
#include <vector>

// The subcommands. Each returns the exit code: 0 all well, 1 something wrong
// in the input (an invalid code, a person the code does not match), 2 the
// command itself is wrong. Errors for people go to stderr; a failed write to
// standard output throws WriteError.
namespace cli {

inline constexpr int ExitOk = 0;
inline constexpr int ExitInvalid = 1;
inline constexpr int ExitUsage = 2;

// Text: one line per answer. Json: an array of objects for codes given as
// arguments, one object per line for codes read from standard input.
// JsonLines: one object per line wherever the codes come from. Quiet:
// nothing, the exit status says it.
enum class Format { Text, Json, JsonLines, Quiet };

using reading::Today;

// codes: the arguments; none, or "-", stands for the lines of standard input.
// lineBuffered: each answer is sent on as soon as it is written.
int CheckCodes(const std::vector<std::string> &codes, Format format, bool lineBuffered);
// A table: CSV, TSV, .xlsx or .ods; path "-" is standard input.
int CheckCsv(const std::string &path, const tables::Options &options);
// A table of persons: each row gets its code (encode) or is compared with
// the code beside it (match). columns: --columns, empty to find them by the header.
int EncodeCsv(const std::string &path, const tables::Options &options, const std::string &columns, bool messages);
int MatchCsv(const std::string &path, const tables::Options &options, const std::string &columns, bool messages);
int DecodeCodes(const std::vector<std::string> &codes, Format format, bool lineBuffered);
int PrintVariants(const std::vector<std::string> &codes, Format format, bool lineBuffered);
int EncodePerson(const reading::PersonQuery &person, bool json);
int MatchPerson(const std::string &code, const reading::PersonQuery &person, bool json);

} // namespace cli
