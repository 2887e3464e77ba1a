#pragma once

#include "TableReader.h"
#include "Unicode.h"
#include "Windows1252.h"

#include <string>
#include <string_view>

// The two encodings delimited files come in, told apart and turned into UTF-8.
namespace tables {

using ::text::IsAscii;
using ::text::IsUtf8;
using ::text::Utf8ToWindows1252;

// Utf8 or Windows1252 as the first letter outside ASCII at the start of a file
// says; Auto while it is all ASCII.
Encoding GuessEncoding(std::string_view start);

// Appends text, in encoding, as UTF-8. A cell that is not UTF-8 in a file
// guessed to be is read as Windows-1252: spreadsheets mix them in one file.
void AppendAsUtf8(std::string &out, std::string_view text, Encoding encoding);

// Appends UTF-8 text in which a stray byte is not UTF-8: each such byte is read
// alone as the Windows-1252 character it is, the rest as UTF-8. Returns the
// characters so read, as UTF-8.
std::string AppendMended(std::string &out, std::string_view text);

} // namespace tables
