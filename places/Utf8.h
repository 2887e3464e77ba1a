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

// The ASCII blanks of a name: space, tab, line ends, form feeds.
inline constexpr bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A name as the places keep it: its blanks trimmed and each run of them one
// space, every other character appended by each(out, bytes, letter), with
// letter its code point, or 0 for an ASCII character or a byte that is not
// UTF-8, which comes alone.
template <typename Each>
std::string SpacedName(std::string_view name, Each each)
{
    std::string out;
    out.reserve(name.size());
    bool spaceDue = false;
    for (std::size_t at = 0; at < name.size();) {
        const char c = name[at];
        if (IsBlank(c)) {
            spaceDue = !out.empty();
            ++at;
            continue;
        }
        if (spaceDue)
            out += ' ';
        spaceDue = false;
        char32_t letter = 0;
        const std::size_t length = static_cast<unsigned char>(c) < 0x80 ? 0 : DecodeUtf8(name, at, letter);
        if (length == 0) {
            each(out, name.substr(at, 1), char32_t{0});
            ++at;
            continue;
        }
        each(out, name.substr(at, length), letter);
        at += length;
    }
    return out;
}

// The plain capitals letter is typed as without its marks ("O" for ò, "AE"
// for Æ), or empty when it has none: the folding of FoldName.
std::string_view PlainLetters(char32_t letter);

} // namespace places
