#include "Text.h"

#include "Compose.h"
#include "TaxCodeCalculator.h"
#include "Windows1252.h"

#include <algorithm>

namespace reading::text {

namespace {

// The Unicode blanks (White_Space) past ASCII, and the invisible spaces a
// paste from a web page or a word processor brings along.
bool isWideBlank(char32_t c)
{
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029
        || c == 0x202F || c == 0x205F || c == 0x2060 || c == 0x3000 || c == 0xFEFF;
}

// The official table has C-caron as C; Windows-1252 cannot hold it, so it
// becomes C before the conversion (the other letters of the table are there).
constexpr char16_t CapitalCCaron = u'\u010C';
constexpr char16_t SmallCCaron = u'\u010D';

} // namespace

char32_t CodeText::at(std::size_t position) const
{
    if (characters[position] != NotAscii)
        return static_cast<unsigned char>(characters[position]);
    for (const Other &other : others) {
        if (other.position == position)
            return other.character;
    }
    return BadByte + static_cast<unsigned char>(NotAscii);
}

CodeText ReadCode(std::string_view typed)
{
    // Made at its full size at once: growing an empty string costs more.
    CodeText code{std::string(typed.size(), '\0'), {}};
    std::string &characters = code.characters;
    std::size_t length = 0;
    unsigned char seen = 0;
    // One pass without branches on the letters: this runs for every code read.
    // Through a pointer of its own, as a char written through the string's
    // own would make the compiler load the string's data again each time.
    char *const out = characters.data();
    for (const char c : typed) {
        out[length] = static_cast<char>(c - ((c >= 'a' && c <= 'z') ? 'a' - 'A' : 0));
        length += !::text::IsBlank(c);
        seen |= static_cast<unsigned char>(c);
    }
    if (seen < 0x80) {
        characters.resize(length);
        return code;
    }

    characters.clear();
    for (std::size_t at = 0; at < typed.size();) {
        char32_t character = 0;
        const std::size_t bytes = NextCharacter(typed, at, character);
        at += bytes;
        if (character < 0x80) {
            if (!::text::IsBlank(static_cast<char>(character)))
                characters
                    += static_cast<char>(character >= 'a' && character <= 'z' ? character - 'a' + 'A' : character);
        } else if (!isWideBlank(character)) {
            code.others.push_back({characters.size(), character});
            characters += NotAscii;
        }
    }
    return code;
}

std::string Shown(const CodeText &code)
{
    if (code.others.empty())
        return code.characters;
    std::string shown;
    shown.reserve(code.characters.size() + 3 * code.others.size());
    auto other = code.others.begin();
    for (std::size_t i = 0; i < code.characters.size(); ++i) {
        if (other != code.others.end() && other->position == i) {
            AppendUtf8(shown, other->character >= BadByte ? ::text::Replacement : other->character);
            ++other;
        } else {
            shown += code.characters[i];
        }
    }
    return shown;
}

std::string TrimmedUpper(std::string_view code) { return Shown(ReadCode(code)); }

bool IsBlank(std::string_view text)
{
    // Most text handed here starts with what it holds.
    if (!text.empty() && static_cast<unsigned char>(text.front()) < 0x80 && !::text::IsBlank(text.front()))
        return false;
    for (std::size_t at = 0; at < text.size();) {
        char32_t character = 0;
        at += NextCharacter(text, at, character);
        if (character < 0x80 ? !::text::IsBlank(static_cast<char>(character)) : !isWideBlank(character))
            return false;
    }
    return true;
}

std::string NameForEngine(std::string_view utf8, Practice practice)
{
    // Most names are plain ASCII, which every step below leaves as it is; a
    // list of a million persons spares them.
    if (!HasAccentedLetters(utf8)) {
        std::string result(utf8);
        TTaxCodeCalculator::UpperCaseCode(result);
        return result;
    }
    // One letter typed as a letter and its mark is that letter; ẞ is SS, as ß.
    std::u16string wide = Utf8ToUtf16(::text::ComposedText(utf8));
    std::replace(wide.begin(), wide.end(), char16_t{0x1E9E}, char16_t{0xDF});
    std::u16string kept;
    kept.reserve(wide.size());
    for (char16_t c : wide) {
        if (practice == Practice::BeforeAccent) {
            if (c < 0x80)
                kept += c;
        } else {
            kept += (c == CapitalCCaron || c == SmallCCaron) ? u'C' : c;
        }
    }
    std::string result = ::text::Utf16ToWindows1252(kept);
    TTaxCodeCalculator::UpperCaseCode(result);
    return result;
}

bool HasAccentedLetters(std::string_view utf8)
{
    for (char c : utf8) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    }
    return false;
}

} // namespace reading::text
