#include "Text.h"

#include <gtest/gtest.h>

namespace {

using reading::text::Practice;

struct NameCase
{
    const char *name;
    const char *typed;   // UTF-8
    const char *current; // Windows-1252 for the engine
    const char *beforeAccent;
};

class NameForEngine : public testing::TestWithParam<NameCase>
{
};

TEST_P(NameForEngine, GivesTheEngineItsText)
{
    EXPECT_EQ(reading::text::NameForEngine(GetParam().typed, Practice::Current), GetParam().current);
    EXPECT_EQ(reading::text::NameForEngine(GetParam().typed, Practice::BeforeAccent), GetParam().beforeAccent);
}

INSTANTIATE_TEST_SUITE_P(Names, NameForEngine,
    testing::Values(NameCase{"plain", "Rossi", "ROSSI", "ROSSI"},
        NameCase{"accent kept for the engine", "Alù", "AL\xF9", "AL"},
        NameCase{"capital accent", "PATERNÒ", "PATERN\xD2", "PATERN"}, NameCase{"C caron is C", "Čuk", "CUK", "UK"},
        NameCase{"small c caron", "Kočevar", "KOCEVAR", "KOEVAR"},
        NameCase{"letter outside the code page", "Łukasz", "?UKASZ", "UKASZ"},
        NameCase{"broken UTF-8", "A\xC3", "A?", "A"}),
    [](const testing::TestParamInfo<NameCase> &info) {
        std::string name;
        for (char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(Utf8, RoundTripsThroughUtf16)
{
    const std::string text = "PATERNÒ € 𝄞";
    EXPECT_EQ(reading::text::Utf16ToUtf8(reading::text::Utf8ToUtf16(text)), text);
    EXPECT_EQ(reading::text::Utf8ToUtf16("\xE0\x80\x80"), u"\uFFFD\uFFFD\uFFFD"); // overlong
}

TEST(TrimmedUpper, TakesOffEveryBlank)
{
    EXPECT_EQ(reading::text::TrimmedUpper(" \trss mra\r\n"), "RSSMRA");
    EXPECT_EQ(reading::text::TrimmedUpper("rss\u00A0mrà\u2003"), "RSSMRà");
}

TEST(ValidUtf8, ReplacesEachBadByte)
{
    EXPECT_EQ(reading::text::ValidUtf8("a\xFF\xFE"
                                       "b"),
        "a\uFFFD\uFFFDb");
    EXPECT_EQ(reading::text::ValidUtf8("Paternò"), "Paternò");
}

TEST(IsBlank, KnowsUnicodeBlanks)
{
    EXPECT_TRUE(reading::text::IsBlank(" \t\u00A0\u3000\r"));
    EXPECT_TRUE(reading::text::IsBlank(""));
    EXPECT_FALSE(reading::text::IsBlank(" \xFF "));
    EXPECT_FALSE(reading::text::IsBlank(" x"));
}

} // namespace
