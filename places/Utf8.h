#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace places {

// The length of the UTF-8 sequence of two to four bytes at text[at], leaving
// its code point in letter; 0 when the bytes there are not one (overlong
// forms, surrogates and ASCII included), so that the caller can take them one
// by one.
std::size_t DecodeUtf8(std::string_view text, std::size_t at, char32_t &letter);

// The code point written as UTF-8 at the end of out.
void AppendUtf8(std::string &out, char32_t letter);

// True when every byte of text belongs to a well-formed UTF-8 sequence.
bool IsUtf8(std::string_view text);

// The capital of a small Latin letter with or without its marks (ò gives Ò,
// ł gives Ł); any other letter as it is. ß has no single capital here.
char32_t CapitalOf(char32_t letter);

// The text without the ASCII blanks (space, tab, line ends) around it.
std::string_view Trimmed(std::string_view text);

// The plain capitals letter is typed as without its marks ("O" for ò, "AE"
// for Æ), or empty when it has none: the folding of FoldName.
std::string_view PlainLetters(char32_t letter);

} // namespace places
