#include "TextEncoding.h"

namespace tables {

Encoding GuessEncoding(std::string_view start)
{
    // The first letter outside ASCII decides: a stray byte after UTF-8 text
    // is read alone, not taken for the file's encoding.
    for (std::size_t at = 0; at < start.size(); ++at) {
        if (static_cast<unsigned char>(start[at]) < 0x80)
            continue;
        char32_t letter = 0;
        if (::text::DecodeUtf8(start, at, letter) > 0)
            return Encoding::Utf8;
        return IsUtf8(start.substr(at), true) ? Encoding::Utf8 : Encoding::Windows1252;
    }
    return Encoding::Auto;
}

void AppendAsUtf8(std::string &out, std::string_view text, Encoding encoding)
{
    if (encoding != Encoding::Windows1252 && (IsAscii(text) || IsUtf8(text))) {
        out += text;
        return;
    }
    out += ::text::Windows1252ToUtf8(text);
}

std::string AppendMended(std::string &out, std::string_view text)
{
    std::string mended;
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        char32_t letter = 0;
        const std::size_t length = byte < 0x80 ? 1 : ::text::DecodeUtf8(text, at, letter);
        if (length > 0) {
            out.append(text.substr(at, length));
            at += length;
            continue;
        }
        const std::string alone = ::text::Windows1252ToUtf8(text.substr(at, 1));
        out += alone;
        mended += alone;
        ++at;
    }
    return mended;
}

} // namespace tables
