#pragma once

#include <string>
#include <string_view>

// The engine's and the register's text is single-byte Windows-1252, as in the
// files; the toolkit speaks UTF-16 and the rest of the program UTF-8.
namespace text {

std::u16string Windows1252ToUtf16(std::string_view text);
std::string Windows1252ToUtf8(std::string_view text);

// Every character Windows-1252 cannot hold becomes replacement, once per
// character (a surrogate pair is one character).
std::string Utf16ToWindows1252(std::u16string_view text, char replacement = '?');
// The same from UTF-8, a bad byte counting as one character.
std::string Utf8ToWindows1252(std::string_view utf8, char replacement = '?');

} // namespace text
