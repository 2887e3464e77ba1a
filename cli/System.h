#pragma once

#include <cstdio>
#include <string>
#include <vector>

// What Windows does differently from POSIX systems, each behind one function
// that does nothing special elsewhere.
namespace cli {

// The arguments without the program's name, in UTF-8: Windows hands a narrow
// main() its arguments in the ANSI code page, which cannot spell most names.
std::vector<std::string> Utf8Arguments(int argc, char **argv);

// Standard input, output and error pass bytes unchanged: Windows's text mode
// would write CRLF and end reading at the first Ctrl+Z byte.
void UseBinaryStandardStreams();

} // namespace cli
