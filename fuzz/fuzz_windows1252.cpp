// Both directions of the Windows-1252 conversion on any input. Every byte
// must survive the trip through UTF-16; UTF-16 must survive the trip through
// bytes when Windows-1252 holds each of its characters, and otherwise each
// character becomes one byte: its own or the replacement.
#include "FuzzCheck.h"
#include "Windows1252.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using text::Utf16ToWindows1252;
using text::Windows1252ToUtf16;

namespace {

// The code page's 0x80..0x9F, typed in from the published table; the five
// bytes it leaves undefined stand for the C1 controls of the same value.
// clang-format off
constexpr std::array<char16_t, 32> HighControls = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};
// clang-format on

char16_t unitOf(unsigned char byte) { return byte >= 0x80 && byte <= 0x9F ? HighControls[byte - 0x80] : byte; }

// The byte for a character the code page holds, or -1.
int byteOf(char32_t c)
{
    static const std::vector<int> bytes = [] {
        std::vector<int> table(0x10000, -1);
        for (int byte = 0; byte < 256; ++byte)
            table[unitOf(static_cast<unsigned char>(byte))] = byte;
        return table;
    }();
    return c < bytes.size() ? bytes[c] : -1;
}

bool isHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

void bytesThroughUtf16(const std::string &bytes)
{
    const std::u16string units = Windows1252ToUtf16(bytes);
    FUZZ_CHECK(units.size() == bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        FUZZ_CHECK(units[i] == unitOf(static_cast<unsigned char>(bytes[i])));
    FUZZ_CHECK(Utf16ToWindows1252(units) == bytes);
}

void utf16ThroughBytes(const std::u16string &units, char replacement)
{
    const std::string bytes = Utf16ToWindows1252(units, replacement);

    // What each character must become, a surrogate pair being one character.
    std::string expected;
    bool allHeld = true;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (isHigh(units[i]) && i + 1 < units.size() && isLow(units[i + 1])) {
            c = 0x10000 + ((units[i] - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        const int byte = byteOf(c);
        allHeld = allHeld && byte >= 0;
        expected += byte >= 0 ? static_cast<char>(byte) : replacement;
    }
    FUZZ_CHECK(bytes == expected);
    if (allHeld)
        FUZZ_CHECK(Windows1252ToUtf16(bytes) == units);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    bytesThroughUtf16(std::string(reinterpret_cast<const char *>(data), size));

    std::u16string units(size / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    utf16ThroughBytes(units, '?');
    // A replacement the code page could also mean must not change the count.
    if (size > 0)
        utf16ThroughBytes(units, static_cast<char>(data[size - 1]));
    return 0;
}
