#include "Windows1252.h"

using text::Utf16ToWindows1252;
using text::Windows1252ToUtf16;

#include <gtest/gtest.h>

TEST(Windows1252, AccentsAndTheEuroSignConvert)
{
    EXPECT_EQ(Windows1252ToUtf16("PATERN\xD2 \x80 \x8A"), u"PATERNÒ € Š");
    EXPECT_EQ(Utf16ToWindows1252(u"PATERNÒ € Š"), "PATERN\xD2 \x80 \x8A");
}

TEST(Windows1252, EveryByteSurvivesARoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const auto wide = Windows1252ToUtf16(all);
    ASSERT_EQ(wide.size(), 256u);
    EXPECT_EQ(Utf16ToWindows1252(wide), all);
}

TEST(Windows1252, CharactersOutsideTheCodePageBecomeOneReplacementEach)
{
    // Č, a CJK character, an emoji (a surrogate pair) and a lone surrogate.
    EXPECT_EQ(Utf16ToWindows1252(u"A\u010C\u4E2D\U0001F600\xD800Z"), "A????Z");
    EXPECT_EQ(Utf16ToWindows1252(u"\u010C", '_'), "_");
}
