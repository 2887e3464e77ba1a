#pragma once

#include <string>
#include <string_view>

namespace cli {

// Text from outside (a code as given, a place as typed) made safe for a line
// of text output: valid UTF-8 as it is; a byte that is not UTF-8 as \xFF; a
// control character as \t, \n, \r, \x01 or \u0085, so that one answer stays
// on one line; a backslash doubled, so that the escapes read one way only.
std::string Printable(std::string_view text);
// The same added to out.
void AppendPrintable(std::string &out, std::string_view text);
// Whether Printable(text) is text as it stands, as nearly every code is.
bool IsPrintable(std::string_view text);

} // namespace cli
