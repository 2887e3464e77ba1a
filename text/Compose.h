#pragma once

#include <span>
#include <string>
#include <string_view>

namespace text {

// Text as Unicode composes it (NFC) for the letters names are written in: a
// letter followed by combining marks ("a" + U+0308, as some keyboards and
// systems send it) becomes the one letter with its mark (ä), so that every
// fold and table that reads letters meets one form. Marks with no composed
// letter stay as they are; text that is not UTF-8 is left byte for byte.
std::string ComposedText(std::string_view utf8);

namespace compose {
struct Composition
{
    char32_t letter;
    char32_t mark;
    char32_t composed;
};
// By letter, then mark.
extern const std::span<const Composition> Compositions;
} // namespace compose

} // namespace text
