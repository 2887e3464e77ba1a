#pragma once

#include <string>
#include <string_view>

// The program's text is single-byte Windows-1252, as in its files; the
// toolkit speaks UTF-16. These convert between the two.

std::u16string Windows1252ToUtf16(std::string_view text);

// Every character Windows-1252 cannot hold becomes replacement, once per
// character (a surrogate pair is one character).
std::string Utf16ToWindows1252(std::u16string_view text, char replacement = '?');
