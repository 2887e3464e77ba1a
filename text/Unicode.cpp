#include "Unicode.h"

#include "Utf16Bytes.h"

namespace text {

bool IsAscii(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

char32_t CapitalOf(char32_t letter)
{
    if ((letter >= 'a' && letter <= 'z') || (letter >= 0xE0 && letter <= 0xFE && letter != 0xF7))
        return letter - 32;
    if (letter == 0xFF)
        return 0x178; // ÿ
    // Latin Extended-A pairs capitals and small letters, the small one second;
    // from Ĺ to Ň and from Ź to Ž the pairs start on an odd point.
    const bool oddPairs = (letter >= 0x139 && letter <= 0x148) || (letter >= 0x179 && letter <= 0x17E);
    if (letter >= 0x100 && letter <= 0x17F && letter != 0x130 && letter != 0x131 && letter != 0x138 && letter != 0x149
        && letter != 0x17F && (letter % 2 == (oddPairs ? 0 : 1)))
        return letter - 1;
    return letter;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::size_t DecodeUtf8(std::string_view text, std::size_t at, char32_t &letter)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2
        : lead >= 0xE0 && lead <= 0xEF                      ? 3
        : lead >= 0xF0 && lead <= 0xF4                      ? 4
                                                            : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    letter = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        letter = letter << 6 | (next & 0x3F);
    }
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = letter >= 0xD800 && letter <= 0xDFFF;
    return letter >= smallest[length] && letter <= 0x10FFFF && !surrogate ? length : 0;
}

std::size_t NextCharacter(std::string_view text, std::size_t at, char32_t &character)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        character = lead;
        return 1;
    }
    const std::size_t length = DecodeUtf8(text, at, character);
    if (length != 0)
        return length;
    character = BadByte + lead;
    return 1;
}

void AppendUtf8(std::string &out, char32_t letter)
{
    if (letter < 0x80) {
        out += static_cast<char>(letter);
    } else if (letter < 0x800) {
        out += static_cast<char>(0xC0 | (letter >> 6));
        out += static_cast<char>(0x80 | (letter & 0x3F));
    } else if (letter < 0x10000) {
        out += static_cast<char>(0xE0 | (letter >> 12));
        out += static_cast<char>(0x80 | ((letter >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (letter & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (letter >> 18));
        out += static_cast<char>(0x80 | ((letter >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((letter >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (letter & 0x3F));
    }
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
        const std::size_t length = DecodeUtf8(text, at, letter);
        if (length == 0)
            return cutEndAllowed && text.size() - at < 4 && (byte & 0xC0) == 0xC0;
        at += length;
    }
    return true;
}

std::string ValidUtf8(std::string_view text)
{
    std::string valid;
    valid.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t character = 0;
        const std::size_t bytes = NextCharacter(text, at, character);
        if (character >= BadByte)
            AppendUtf8(valid, Replacement);
        else
            valid.append(text.substr(at, bytes));
        at += bytes;
    }
    return valid;
}

std::string_view Utf8Start(std::string_view text, std::size_t most)
{
    if (text.size() <= most)
        return text;
    std::size_t cut = most;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut);
}

std::u16string Utf8ToUtf16(std::string_view utf8)
{
    std::u16string result;
    result.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        i += NextCharacter(utf8, i, cp);
        if (cp >= BadByte) {
            result += static_cast<char16_t>(Replacement);
        } else if (cp >= 0x10000) {
            cp -= 0x10000;
            result += static_cast<char16_t>(0xD800 + (cp >> 10));
            result += static_cast<char16_t>(0xDC00 + (cp & 0x3FFu));
        } else {
            result += static_cast<char16_t>(cp);
        }
    }
    return result;
}

std::string Utf16ToUtf8(std::u16string_view utf16)
{
    std::string result;
    result.reserve(utf16.size());
    // Its byte order is never asked: it is given units, not bytes.
    Utf16Decoder decoder(ByteOrder::LittleEndian);
    for (const char16_t unit : utf16)
        decoder.appendUnit(unit, result);
    decoder.finish(result);
    return result;
}

std::string PathText(const std::filesystem::path &path)
{
    const std::u8string utf8 = path.u8string();
    return ValidUtf8(std::string_view(reinterpret_cast<const char *>(utf8.data()), utf8.size()));
}

} // namespace text
