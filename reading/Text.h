#pragma once

#include <string>
#include <string_view>

// Typed text (UTF-8) turned into what the engine reads, and the small
// normalisations every reader of a code does first.
namespace reading::text {

// Blanks off, a..z to A..Z: a code copied from the card comes in groups,
// "RSS MRA 85T10 A562S".
std::string TrimmedUpper(std::string_view code);
std::string_view Trimmed(std::string_view text);

// Invalid sequences become U+FFFD, one per bad byte.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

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
