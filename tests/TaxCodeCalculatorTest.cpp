#include "TaxCodeCalculator.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

struct Person
{
    std::string surname;
    std::string givenName;
    bool female;
    int day;
    int month;
    std::string yearDigits;
    std::string placeCode = "H501";
};

// Fills the fields the way the window does before every computation.
TTaxCodeCalculator computed(const Person &person)
{
    TTaxCodeCalculator calculator;
    calculator.FSurname = person.surname;
    calculator.FGivenName = person.givenName;
    calculator.FFemale = person.female;
    calculator.FDay = person.day;
    calculator.FMonth = person.month;
    calculator.FYearDigits = person.yearDigits;
    calculator.FPlaceCode = person.placeCode;
    calculator.ComputeCode();
    return calculator;
}

struct CodeCase
{
    const char *name;
    Person person;
    const char *code;
};

class WholeCode : public testing::TestWithParam<CodeCase>
{
};

TEST_P(WholeCode, MatchesTheKnownCode) { EXPECT_EQ(computed(GetParam().person).codfi(), GetParam().code); }

// Codes published as examples of the rules, and the accented names that the
// transliteration rule must handle (Windows-1252 bytes).
INSTANTIATE_TEST_SUITE_P(Cases, WholeCode,
    testing::Values(CodeCase{"RossiMario", {"ROSSI", "MARIO", false, 1, 1, "60", "H501"}, "RSSMRA60A01H501Q"},
        CodeCase{"FemaleDayPlus40", {"BIANCHI", "LAURA", true, 15, 3, "60", "F205"}, "BNCLRA60C55F205U"},
        CodeCase{"MorettiMatteo", {"MORETTI", "MATTEO", false, 9, 4, "25", "F205"}, "MRTMTT25D09F205Z"},
        CodeCase{"AccentedVowelInSurname", {"LIS\xC0", "ANNALISA", true, 4, 4, "80"}, "LSINLS80D44H501F"},
        CodeCase{"LetterOutsideTheTableSkipped",
            {"BETA\xD1"
             "A",
                "ANNA", true, 2, 4, "72"},
            "BTENNA72D42H501M"}),
    [](const testing::TestParamInfo<CodeCase> &info) { return std::string(info.param.name); });

struct SegmentCase
{
    const char *name;
    const char *surname;
    const char *givenName;
    const char *letters; // the first six characters of the code
};

class Segments : public testing::TestWithParam<SegmentCase>
{
};

TEST_P(Segments, TakeTheRightLetters)
{
    const auto &c = GetParam();
    const auto code = computed({c.surname, c.givenName, false, 1, 1, "60"}).codfi();
    EXPECT_EQ(code.substr(0, 6), c.letters);
}

INSTANTIATE_TEST_SUITE_P(Cases, Segments,
    testing::Values(SegmentCase{"FourConsonantsSkipTheSecond", "ROSSI", "GIANFRANCO", "RSSGFR"},
        SegmentCase{"ThreeConsonantsKeptAll", "ROSSI", "EMANUELE", "RSSMNL"},
        SegmentCase{"TwoLettersFilledWithX", "FO", "LI", "FOXLIX"},
        SegmentCase{"ConsonantAndVowel", "RE", "IDA", "REXDIA"},
        SegmentCase{"ApostropheSkipped", "D'O", "MARIO", "DOXMRA"}, SegmentCase{"OneVowelOnly", "O", "MARIO", "OXXMRA"},
        SegmentCase{"NoLetterAtAll", "123 '", "MARIO", "XXXMRA"},
        SegmentCase{"LowerCaseAsciiSkipped", "Rossi", "MARIO", "RXXMRA"},
        SegmentCase{"TwoConsonantsNoVowel", "ST", "MARIO", "STXMRA"},
        SegmentCase{"AccentedFinalU", "AL\xD9", "MARIO", "LAUMRA"},
        SegmentCase{"AccentedMiddleO", "T\xD2T", "MARIO", "TTOMRA"},
        SegmentCase{"UmlautCountsTwoLetters",
            "R\xD6"
            "D",
            "MARIO", "RDOMRA"},
        SegmentCase{"SharpSCountsTwoS", "RO\xDF", "MARIO", "RSSMRA"},
        SegmentCase{"LowerCaseAccentCounts", "L\xE0", "MARIO", "LAXMRA"},
        SegmentCase{"CaronLetters",
            "\x8A"
            "O\x8E",
            "MARIO", "SZOMRA"}),
    [](const testing::TestParamInfo<SegmentCase> &info) { return std::string(info.param.name); });

TEST(ComputeCode, DayPartOfMaleAndFemale)
{
    EXPECT_EQ(computed({"ROSSI", "MARIO", false, 9, 1, "60"}).codfi().substr(9, 2), "09");
    EXPECT_EQ(computed({"ROSSI", "MARIA", true, 9, 1, "60"}).codfi().substr(9, 2), "49");
}

TEST(ComputeCode, FemaleDayIsChangedInPlace) { EXPECT_EQ(computed({"ROSSI", "MARIA", true, 5, 3, "60"}).FDay, 45); }

TEST(ComputeCode, DisplayFormHasSpacesBetweenTheGroups)
{
    const auto calculator = computed({"ROSSI", "MARIO", false, 1, 1, "60"});
    EXPECT_EQ(calculator.displayCode(), "RSS MRA 60A01 H501 Q");
}

TEST(ComputeCode, MonthLetters)
{
    const std::string letters = "ABCDEHLMPRST";
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(computed({"ROSSI", "MARIO", false, 1, month, "60"}).codfi()[8], letters[month - 1]) << month;
}

TEST(ComputeCode, ManyLettersFillTheBuffersWithoutHarm)
{
    const std::string longName(255, 'B');
    EXPECT_EQ(computed({longName, longName + "A", false, 1, 1, "60"}).codfi().substr(0, 6), "BBBBBB");
}

// Outside its contract the computation is defined, never undefined: characters
// without a table value are worth 0 and the check is still a letter A..Z.
TEST(ComputeCode, PlaceCodeOutsideTheTablesStillGivesALetter)
{
    EXPECT_EQ(CheckCharacter(std::string(15, '#')), 'A');
    const auto code = computed({"ROSSI", "MARIO", false, 1, 1, "60", "\xD1@ "}).codfi();
    ASSERT_EQ(code.size(), 15u);
    EXPECT_EQ(code.substr(0, 14), "RSSMRA60A01\xD1@ ");
    EXPECT_EQ(code.back(), CheckCharacter(code.substr(0, 14)));
}

TEST(ComputeCode, FieldsOutsideTheirRangesStayDefined)
{
    auto calculator = computed({"ROSSI", "MARIA", true, INT_MAX, 13, "6", ""});
    EXPECT_EQ(calculator.FDay, INT_MIN + 39);
    EXPECT_EQ(calculator.codfi().substr(0, 7), "RSSMRA6");
    EXPECT_GE(calculator.codfi().back(), 'A');
    EXPECT_LE(calculator.codfi().back(), 'Z');
}

TEST(UpperCaseCode, ChangesOnlyAsciiLowerCase)
{
    std::string s = "ab\xE0x1Z";
    TTaxCodeCalculator::UpperCaseCode(s);
    EXPECT_EQ(s, "AB\xE0X1Z");
}

TEST(IsValidPlaceCode, AcceptsOnlyFourLettersOrDigits)
{
    EXPECT_TRUE(IsValidPlaceCode("H501"));
    EXPECT_TRUE(IsValidPlaceCode("Z110"));
    for (const char *bad : {"", "H50", "H5011", "h501", "H50 ",
             "H5\xD2"
             "1"})
        EXPECT_FALSE(IsValidPlaceCode(bad)) << bad;
}

} // namespace
