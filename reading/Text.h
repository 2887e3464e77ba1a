#pragma once

#include "Unicode.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Typed text (UTF-8) turned into what the engine reads, and the small
// normalisations every reader of a code does first.
namespace reading::text {

using ::text::AppendUtf8;
using ::text::BadByte;
using ::text::NextCharacter;
using ::text::Utf16ToUtf8;
using ::text::Utf8ToUtf16;
using ::text::ValidUtf8;

// Stands for a character outside ASCII in CodeText::characters: no table of a
// code's letters or digits has it.
inline constexpr char NotAscii = '\x80';

// A code as typed, ready to be read character by character (code point by
// code point): blanks dropped, ASCII ones and Unicode ones such as the
// no-break space alike, a..z upper-cased. A code copied from the card comes
// in groups, "RSS MRA 85T10 A562S".
struct CodeText
{
    struct Other
    {
        std::size_t position;
        char32_t character; // a code point, or BadByte + the byte
    };
    // One byte per character: an ASCII character as itself, any other as
    // NotAscii, so that character i is at index i.
    std::string characters;
    // The characters outside ASCII, in order; empty for a code of ASCII alone.
    std::vector<Other> others;

    // The character at position: a code point or BadByte + the byte.
    char32_t at(std::size_t position) const;
};

CodeText ReadCode(std::string_view typed);

// The code as a person is shown it: UTF-8, each bad byte as U+FFFD.
std::string Shown(const CodeText &code);

// ReadCode(typed) as shown.
std::string TrimmedUpper(std::string_view code);
// True when the text holds nothing but blanks, Unicode ones included.
bool IsBlank(std::string_view text);

enum class Practice {
    Current,     // accented letters as their base letters, by the official table
    BeforeAccent // accented letters left out, as offices often did before 2011
};

// A surname or given name in the engine's Windows-1252 capitals.
std::string NameForEngine(std::string_view utf8, Practice practice);

// True when the text holds a character outside ASCII that the two practices
// treat differently.
bool HasAccentedLetters(std::string_view utf8);

} // namespace reading::text
