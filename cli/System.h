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

// Whether file is a regular file on disk rather than a pipe, a terminal or a
// socket, where a reader may wait for more.
bool IsRegularFile(std::FILE *file);

// Reads what file's descriptor has, up to size bytes, without waiting for
// more once some have come: 0 at the end, -1 with errno on failure. Not
// through the FILE's buffer, which must be unused.
long ReadAvailable(std::FILE *file, char *buffer, std::size_t size);

} // namespace cli
