#include "CodeReading.h"
#include "Messages.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

constexpr reading::Date Today{year{2026}, December, day{15}};

struct CharactersCase
{
    const char *name;
    std::string typed;
    std::string shown;                // CheckResult::code
    std::vector<std::string> reasons; // ids
    std::vector<int> positions;       // -1 for none
    std::string firstMessageHolds;
};

class CodeCharacters : public testing::TestWithParam<CharactersCase>
{
};

TEST_P(CodeCharacters, CountsCodePointsNotBytes)
{
    const auto &c = GetParam();
    const auto check = reading::Check(c.typed, Today);
    EXPECT_EQ(check.code, c.shown);
    std::vector<std::string> ids;
    std::vector<int> positions;
    for (const auto &reason : check.reasons) {
        ids.emplace_back(reason.id);
        positions.push_back(reason.position.value_or(-1));
    }
    EXPECT_EQ(ids, c.reasons);
    EXPECT_EQ(positions, c.positions);
    EXPECT_EQ(check.verdict == reading::Verdict::Invalid, !c.reasons.empty());
    if (!c.firstMessageHolds.empty()) {
        ASSERT_FALSE(check.reasons.empty());
        EXPECT_NE(reading::messages::Text(check.reasons[0]).find(c.firstMessageHolds), std::string::npos)
            << reading::messages::Text(check.reasons[0]);
    }
}

// Every code here is made up.
INSTANTIATE_TEST_SUITE_P(Typed, CodeCharacters,
    testing::Values(CharactersCase{"accented letter among 16", "RSSMRÀ85T10A562S", "RSSMRÀ85T10A562S", {"character"},
                        {5}, "Il 6° carattere è «À» (U+00C0): qui va una lettera."},
        CharactersCase{"accented letter in a digit place", "RSSMRA85T10A5É2S", "RSSMRA85T10A5É2S", {"character"}, {13},
            "Il 14° carattere è «É» (U+00C9)"},
        CharactersCase{"15 characters, one accented", "RSSMRA85T10A56À", "RSSMRA85T10A56À", {"length", "character"},
            {-1, 14}, "Il codice ha 15 caratteri"},
        CharactersCase{"full-width letter counts one", "ＲSSMRA85T10A562S", "ＲSSMRA85T10A562S", {"character"}, {0},
            "«Ｒ» (U+FF32)"},
        CharactersCase{"Cyrillic letter that looks Latin",
            "RSSMR\xD0\x90"
            "85T10A562S",
            "RSSMR\xD0\x90"
            "85T10A562S",
            {"character"}, {5}, "(U+0410)"},
        CharactersCase{
            "no-break spaces are blanks", "RSS\u00A0MRA\u00A085T10\u00A0A562S", "RSSMRA85T10A562S", {}, {}, ""},
        CharactersCase{
            "other Unicode blanks", "\u3000RSS\u2009MRA\u202F85T10\u200BA562S\uFEFF", "RSSMRA85T10A562S", {}, {}, ""},
        CharactersCase{"bad bytes are characters", "\xFF\xFERSSMRA85T10A562", "\uFFFD\uFFFDRSSMRA85T10A562",
            {"length", "character", "character"}, {-1, 0, 1}, "Il codice è troppo lungo: ha 17 caratteri"},
        CharactersCase{"bad byte in a digit place",
            "RSSMRA85T10A5\xFF"
            "2S",
            "RSSMRA85T10A5\uFFFD2S", {"character"}, {13}, "il byte 0xFF (non UTF-8)"},
        CharactersCase{
            "sequence cut short", "RSSMRA85T10A562\xC3", "RSSMRA85T10A562\uFFFD", {"character"}, {15}, "il byte 0xC3"},
        CharactersCase{"control character named", "RSSMRA85T10A562\x01", "RSSMRA85T10A562\x01", {"character"}, {15},
            "il carattere di controllo U+0001"},
        CharactersCase{"too long", "RSSMRA85T10A562SX", "RSSMRA85T10A562SX", {"length"}, {-1},
            "Il codice è troppo lungo: ha 17 caratteri, ne servono 16."},
        CharactersCase{"two codes pasted", "RSSMRA85T10A562S RSSMRA85T10A56NH", "RSSMRA85T10A562SRSSMRA85T10A56NH",
            {"length"}, {-1}, "troppo lungo: ha 32 caratteri"},
        CharactersCase{"a label pasted with the code", "C.F.: RSSMRA85T10A562S", "C.F.:RSSMRA85T10A562S",
            {"length", "character", "character", "character"}, {-1, 1, 3, 4}, "troppo lungo"},
        CharactersCase{"one character", "r", "R", {"length"}, {-1}, "Il codice ha 1 carattere: ne servono 16"},
        CharactersCase{
            "numeric code with an accented digit place", "0123456789À", "0123456789À", {"character"}, {10}, "«À»"}),
    [](const testing::TestParamInfo<CharactersCase> &info) {
        std::string name;
        for (char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(CodeKind, TellsANumericCode)
{
    EXPECT_EQ(reading::Check("01234567897", Today).kind, reading::CodeKind::Numeric);
    EXPECT_EQ(reading::Check("RSSMRA85T10A562S", Today).kind, reading::CodeKind::Person);
    EXPECT_EQ(reading::Check("RSSMRA85T10", Today).kind, reading::CodeKind::Person);
}

TEST(Variants, ReadTheCodeAsCheckDoes)
{
    EXPECT_EQ(reading::Variants("RSS\u00A0MRA 85T10 A562S").size(), 128u);
    EXPECT_TRUE(reading::Variants("RSSMRÀ85T10A562S").empty());
}

} // namespace
