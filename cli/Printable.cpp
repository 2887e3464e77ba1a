#include "Printable.h"

#include "Text.h"

#include <cstdio>

namespace cli {

namespace {

bool plain(std::string_view text)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || c == '\\')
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
    if (plain(text))
        return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t at = 0; at < text.size();) {
        char32_t character = 0;
        const std::size_t length = reading::text::NextCharacter(text, at, character);
        // Line and paragraph separators end a line in some terminals too.
        const bool control = character < 0x20 || (character >= 0x7F && character < 0xA0) || character == 0x2028
            || character == 0x2029 || character >= reading::text::BadByte;
        if (character == '\\')
            out += "\\\\";
        else if (control)
            appendEscaped(out, character);
        else
            out.append(text.substr(at, length));
        at += length;
    }
    return out;
}

} // namespace cli
