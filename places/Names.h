#pragma once

#include "Unicode.h"

#include <cstddef>
#include <string>
#include <string_view>

// What the places do with the names they keep: their blanks, and the letters
// a letter with marks is typed as.
namespace places {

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
        if (text::IsBlank(c)) {
            spaceDue = !out.empty();
            ++at;
            continue;
        }
        if (spaceDue)
            out += ' ';
        spaceDue = false;
        char32_t letter = 0;
        const std::size_t length = static_cast<unsigned char>(c) < 0x80 ? 0 : text::DecodeUtf8(name, at, letter);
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
