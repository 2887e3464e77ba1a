#include "Windows1252.h"

#include "Unicode.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace text {

namespace {

// Bytes 0x80..0x9F; the five the code page leaves undefined pass through as
// the C1 controls of the same value, so every byte survives a round trip.
// clang-format off
constexpr std::array<char16_t, 32> Bytes80To9F = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
// clang-format on

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

} // namespace

std::u16string Windows1252ToUtf16(std::string_view text)
{
    std::u16string result(text.size(), u'\0');
    std::transform(text.begin(), text.end(), result.begin(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte >= 0x80 && byte <= 0x9F) ? Bytes80To9F[byte - 0x80] : static_cast<char16_t>(byte);
    });
    return result;
}

std::string Utf16ToWindows1252(std::u16string_view text, char replacement)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            result += static_cast<char>(u);
            continue;
        }
        const auto at = std::find(Bytes80To9F.begin(), Bytes80To9F.end(), u);
        if (at != Bytes80To9F.end()) {
            result += static_cast<char>(0x80 + (at - Bytes80To9F.begin()));
            continue;
        }
        if (isHighSurrogate(u) && i + 1 < text.size() && isLowSurrogate(text[i + 1]))
            ++i;
        result += replacement;
    }
    return result;
}

std::string Windows1252ToUtf8(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (const char16_t unit : Windows1252ToUtf16(text))
        AppendUtf8(result, unit);
    return result;
}

std::string Utf8ToWindows1252(std::string_view utf8, char replacement)
{
    return Utf16ToWindows1252(Utf8ToUtf16(utf8), replacement);
}

} // namespace text
