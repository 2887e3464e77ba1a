#include "Text.h"

#include "TaxCodeCalculator.h"
#include "Utf8.h"
#include "Windows1252.h"

namespace reading::text {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

constexpr char16_t Replacement = u'\uFFFD';

// The official table has C-caron as C; Windows-1252 cannot hold it, so it
// becomes C before the conversion (the other letters of the table are there).
constexpr char16_t CapitalCCaron = u'\u010C';
constexpr char16_t SmallCCaron = u'\u010D';

} // namespace

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string TrimmedUpper(std::string_view code)
{
    const std::string_view trimmed = Trimmed(code);
    std::string result(trimmed.size(), '\0');
    std::size_t length = 0;
    // One pass without branches on the letters: this runs for every code read.
    for (const char c : trimmed) {
        result[length] = static_cast<char>(c - ((c >= 'a' && c <= 'z') ? 'a' - 'A' : 0));
        length += !isBlank(c);
    }
    result.resize(length);
    return result;
}

std::u16string Utf8ToUtf16(std::string_view utf8)
{
    std::u16string result;
    result.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        char32_t cp = lead;
        std::size_t length = 1;
        if (lead >= 0x80) {
            length = places::DecodeUtf8(utf8, i, cp);
            if (length == 0) {
                cp = Replacement;
                length = 1;
            }
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            result += static_cast<char16_t>(0xD800 + (cp >> 10));
            result += static_cast<char16_t>(0xDC00 + (cp & 0x3FFu));
        } else {
            result += static_cast<char16_t>(cp);
        }
        i += length;
    }
    return result;
}

std::string Utf16ToUtf8(std::u16string_view utf16)
{
    std::string result;
    result.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t cp = utf16[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = Replacement;
        }
        if (cp < 0x80) {
            result += static_cast<char>(cp);
        } else if (cp < 0x800) {
            result += static_cast<char>(0xC0 | (cp >> 6));
            result += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            result += static_cast<char>(0xE0 | (cp >> 12));
            result += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            result += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            result += static_cast<char>(0xF0 | (cp >> 18));
            result += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            result += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            result += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return result;
}

std::string NameForEngine(std::string_view utf8, Practice practice)
{
    std::u16string wide = Utf8ToUtf16(utf8);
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
    std::string result = Utf16ToWindows1252(kept);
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
