#include "Utf8.h"

namespace places {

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

} // namespace places
