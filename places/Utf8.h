#pragma once

#include "Unicode.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace places {

// The text floor's, named here for the folding's callers.
using text::AppendUtf8;
using text::DecodeUtf8;
using text::IsUtf8;

// The capital of a small Latin letter with or without its marks (ò gives Ò,
// ł gives Ł); any other letter as it is. ß has no single capital here.
char32_t CapitalOf(char32_t letter);

// The text without the ASCII blanks (space, tab, line ends) around it.
std::string_view Trimmed(std::string_view text);

// The plain capitals letter is typed as without its marks ("O" for ò, "AE"
// for Æ), or empty when it has none: the folding of FoldName.
std::string_view PlainLetters(char32_t letter);

} // namespace places
