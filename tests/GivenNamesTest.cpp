#include "GivenNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase
{
    const char *label;
    const char *name;
    GivenNameSex looked;  // by the tables alone
    GivenNameSex guessed; // with the rule of thumb for a name in no table
};

class GivenNamesTest : public testing::TestWithParam<NameCase>
{
};

TEST_P(GivenNamesTest, SexOfTheName)
{
    const NameCase &c = GetParam();
    EXPECT_EQ(LookUpGivenName(c.name), c.looked) << c.name;
    EXPECT_EQ(GuessGivenNameSex(c.name), c.guessed) << c.name;
}

constexpr auto M = GivenNameSex::Male;
constexpr auto F = GivenNameSex::Female;
constexpr auto Both = GivenNameSex::Either;
constexpr auto None = GivenNameSex::Unlisted;

INSTANTIATE_TEST_SUITE_P(Names, GivenNamesTest,
    testing::Values(NameCase{"male_ending_in_E", "GIUSEPPE", M, M}, NameCase{"male_DANIELE", "DANIELE", M, M},
        NameCase{"male_MICHELE", "MICHELE", M, M}, NameCase{"male_SIMONE", "SIMONE", M, M},
        NameCase{"male_ending_in_A", "LUCA", M, M}, NameCase{"male_ANDREA", "ANDREA", M, M},
        NameCase{"male_NICOLA", "NICOLA", M, M}, NameCase{"male_MATTIA", "MATTIA", M, M},
        NameCase{"female_MARIA", "MARIA", F, F}, NameCase{"female_ending_in_E", "BEATRICE", F, F},
        NameCase{"female_ending_in_I", "NOEMI", F, F}, NameCase{"compound_by_first_name", "CARLO MARIA", M, M},
        NameCase{"compound_female", "ANNA MARIA", F, F}, NameCase{"compound_hyphen", "GIAN-LUCA", M, M},
        NameCase{"whole_compound_listed", "GIANMARIA", M, M}, NameCase{"accent_kept", "NICOLÒ", M, M},
        NameCase{"accent_as_apostrophe", "NICOLO'", M, M}, NameCase{"blanks_around", "  LUCA  ", M, M},
        NameCase{"given_to_both", "CELESTE", Both, Both}, NameCase{"unlisted_ending_in_A", "ZORBALINA", None, F},
        NameCase{"unlisted_ending_in_E", "ZORBALINE", None, M}, NameCase{"first_name_decides", "ZORBA LUCA", None, F},
        NameCase{"part_of_a_name_while_typed", "GIUSEPP", None, M}, NameCase{"no_letters", "", None, None}),
    [](const testing::TestParamInfo<NameCase> &info) { return std::string(info.param.label); });

} // namespace
