#include "TextEncoding.h"

#include "Text.h"
#include "Utf8.h"
#include "Windows1252.h"

#include <cstring>

namespace tables {

bool IsAscii(std::string_view text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

bool IsUtf8(std::string_view text, bool cutEndAllowed)
{
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            ++at;
            continue;
        }
        char32_t letter = 0;
        const std::size_t length = places::DecodeUtf8(text, at, letter);
        if (length == 0)
            return cutEndAllowed && text.size() - at < 4 && (byte & 0xC0) == 0xC0;
        at += length;
    }
    return true;
}

Encoding GuessEncoding(std::string_view start)
{
    if (IsAscii(start))
        return Encoding::Auto;
    return IsUtf8(start, true) ? Encoding::Utf8 : Encoding::Windows1252;
}

void AppendAsUtf8(std::string &out, std::string_view text, Encoding encoding)
{
    if (encoding != Encoding::Windows1252 && (IsAscii(text) || IsUtf8(text))) {
        out += text;
        return;
    }
    out += reading::text::Utf16ToUtf8(Windows1252ToUtf16(text));
}

std::string Utf8ToWindows1252(std::string_view utf8) { return Utf16ToWindows1252(reading::text::Utf8ToUtf16(utf8)); }

} // namespace tables
