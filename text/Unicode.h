#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// UTF-8 and UTF-16 for every floor above: decoding, validation and
// conversion, each written once; Unicode composition (NFC) in Compose.h.
namespace text {

// A byte that is not part of valid UTF-8 counts as a character of its own;
// it is carried as BadByte + the byte, above every code point.
inline constexpr char32_t BadByte = 0x110000;
inline constexpr char32_t Replacement = 0xFFFD;

// What some programs put at the start of a UTF-8 text to say it is one.
inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

bool IsAscii(std::string_view text);

// The length of the UTF-8 sequence of two to four bytes at text[at], leaving
// its code point in letter; 0 when the bytes there are not one (overlong
// forms, surrogates and ASCII included), so that the caller can take them one
// by one.
std::size_t DecodeUtf8(std::string_view text, std::size_t at, char32_t &letter);

// The character at text[at]: its length in bytes (at least 1), leaving in
// character its code point, or BadByte + the byte.
std::size_t NextCharacter(std::string_view text, std::size_t at, char32_t &character);

// The code point written as UTF-8 at the end of out.
void AppendUtf8(std::string &out, char32_t letter);

// True when every byte of text belongs to a well-formed UTF-8 sequence; a
// sequence cut off at the end counts when cutEndAllowed, for a buffer that
// ends inside one.
bool IsUtf8(std::string_view text, bool cutEndAllowed = false);

// The capital of a small Latin letter with or without its marks (ò gives Ò,
// ł gives Ł); any other letter as it is. ß has no single capital here.
char32_t CapitalOf(char32_t letter);

// The ASCII blanks: space, tab, line ends, form feeds.
inline constexpr bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The text without the ASCII blanks around it.
std::string_view Trimmed(std::string_view text);

// The text, or its first most bytes less the start of a UTF-8 sequence that
// the cut would split.
std::string_view Utf8Start(std::string_view text, std::size_t most);

// The text with each bad byte as U+FFFD: valid UTF-8 for any reader.
std::string ValidUtf8(std::string_view text);

// Invalid sequences become U+FFFD, one per bad byte; a lone surrogate too.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// A path as UTF-8, for a message: on Windows path::string() is in the ANSI
// code page, which cannot spell every folder.
std::string PathText(const std::filesystem::path &path);

} // namespace text
