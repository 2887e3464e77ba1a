/*
 * Checks that a letter followed by combining marks becomes one composed letter, and that folding
 * and searching names give the same result for either spelling. Each table row passes through
 * text::ComposedText and must match its composed column byte for byte; marks with no letter to
 * join, and bytes that are not UTF-8, come back unchanged.
 */
#include "Compose.h"
#include "PlaceHistory.h"

#include <gtest/gtest.h>

namespace {

struct ComposeCase
{
    const char *name;
    std::string text;
    std::string composed;
};

void PrintTo(const ComposeCase &c, std::ostream *out) { *out << c.name; }

class Composition : public testing::TestWithParam<ComposeCase>
{
};

TEST_P(Composition, GivesTheLettersWithTheirMarks)
{
    EXPECT_EQ(text::ComposedText(GetParam().text), GetParam().composed);
}

INSTANTIATE_TEST_SUITE_P(Texts, Composition,
    testing::Values(ComposeCase{"a and a diaeresis", "La\u0308", "L\u00e4"},
        ComposeCase{"capital O and a grave", "PATERNO\u0300", "PATERN\u00d2"},
        ComposeCase{"C and a caron", "C\u030cUK", "\u010cUK"},
        ComposeCase{"two marks in order", "c\u0327\u0301", "\u1e09"},
        ComposeCase{"two marks out of order", "c\u0301\u0327", "\u1e09"},
        ComposeCase{"a mark with no letter for it stays", "q\u0308", "q\u0308"},
        ComposeCase{"a mark at the start stays", "\u0301a", "\u0301a"},
        ComposeCase{"composed text as it is", "PATERN\u00d2", "PATERN\u00d2"},
        ComposeCase{"not UTF-8, byte for byte", "PATERN\xd2\xcc\x80", "PATERN\xd2\xcc\x80"}),
    [](const testing::TestParamInfo<ComposeCase> &info) {
        std::string name;
        // GoogleTest accepts only letters, digits and underscores in a test name, so "two marks in
        // order" becomes two_marks_in_order. Case names must still differ after this replacement.
        for (char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(FoldName, ComposesFirstAndTakesTheCapitalSharpS)
{
    EXPECT_EQ(places::FoldName("Paterno\u0300"), places::FoldName("Patern\u00f2"));
    EXPECT_EQ(places::FoldName("GRO\u1e9eMANN"), "GROSSMANN");
    EXPECT_EQ(places::FoldName("gro\u00dfmann"), "GROSSMANN");
    // The typed mark must not hide the single period stored for this name in CT.
    EXPECT_EQ(places::PeriodsNamed("Paterno\u0300", "CT").size(), 1u);
}

} // namespace
