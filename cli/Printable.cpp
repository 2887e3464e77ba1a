#include "Printable.h"

#include "AsciiWords.h"
#include "Text.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include <cstdio>

namespace cli {

namespace {

std::uint64_t wordAt(std::string_view text, std::size_t at)
{
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof word);
    return word;
}

// Eight bytes of printable ASCII, none a backslash.
bool plainWord(std::uint64_t word)
{
    using namespace ::text::words;
    return std::endian::native == std::endian::little && (word & HighBits) == 0
        && (BytesBetween(word, 0x20, 0x7E) & ~BytesOf(word, '\\')) == HighBits;
}

bool plainByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7F && c != '\\';
}

bool plain(std::string_view text)
{
    // Eight bytes at a time first: codes, nearly all that is printed, are plain.
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        if (!plainWord(wordAt(text, at)))
            return false;
    }
    for (; at < text.size(); ++at) {
        if (!plainByte(text[at]))
            return false;
    }
    return true;
}

void appendEscaped(std::string &out, char32_t character)
{
    char escape[12];
    if (character >= reading::text::BadByte)
        std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(character - reading::text::BadByte));
    else if (character == '\t')
        std::snprintf(escape, sizeof escape, "\\t");
    else if (character == '\n')
        std::snprintf(escape, sizeof escape, "\\n");
    else if (character == '\r')
        std::snprintf(escape, sizeof escape, "\\r");
    else if (character < 0x80)
        std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(character));
    else
        std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(character));
    out += escape;
}

} // namespace

std::string Printable(std::string_view text)
{
    std::string out;
    AppendPrintable(out, text);
    return out;
}

bool IsPrintable(std::string_view text) { return plain(text); }

void AppendPrintable(std::string &out, std::string_view text)
{
    if (plain(text)) {
        out += text;
        return;
    }
    // What needs no escape goes out in runs, each in one piece: a sentence
    // with accented letters is one run.
    std::size_t from = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (at + 8 <= text.size() && plainWord(wordAt(text, at))) {
            at += 8;
            continue;
        }
        if (plainByte(text[at])) {
            ++at;
            continue;
        }
        char32_t character = 0;
        const std::size_t length = reading::text::NextCharacter(text, at, character);
        // Line and paragraph separators end a line in some terminals too.
        const bool control = character < 0x20 || (character >= 0x7F && character < 0xA0) || character == 0x2028
            || character == 0x2029 || character >= reading::text::BadByte;
        if (character != '\\' && !control) {
            at += length;
            continue;
        }
        out.append(text.substr(from, at - from));
        if (character == '\\')
            out += "\\\\";
        else
            appendEscaped(out, character);
        at += length;
        from = at;
    }
    out.append(text.substr(from));
}

} // namespace cli
