#include "NameIndex.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using placesearch::NameIndex;
using placesearch::NameKind;
using placesearch::Rank;

namespace {

struct KeyCase
{
    const char *name;
    const char *typed;
    const char *key;
};

class SearchKey : public testing::TestWithParam<KeyCase>
{
};

TEST_P(SearchKey, IsPlainCapitalsAndSpaces) { EXPECT_EQ(placesearch::SearchKey(GetParam().typed), GetParam().key); }

INSTANTIATE_TEST_SUITE_P(Typed, SearchKey,
    testing::Values(KeyCase{"accent and case", "  paternò ", "PATERNO"},
        KeyCase{"apostrophe", "Sant'Agata", "SANT AGATA"},
        KeyCase{"typographic apostrophe", "Sant\u2019Agata", "SANT AGATA"},
        KeyCase{"hyphen", "MONTECATINI-TERME", "MONTECATINI TERME"},
        KeyCase{"dot and slash", "St. Felix/San Felice", "ST FELIX SAN FELICE"},
        KeyCase{"sharp s", "Weinstraße", "WEINSTRASSE"}, KeyCase{"only marks", "'-.", ""}),
    [](const auto &info) {
        return testing::PrintToString(info.index) + "_" + std::string(info.param.name).substr(0, 3);
    });

TEST(KeyOf, IsTheSearchKeyAndTheTextItselfWhenItIsOne)
{
    std::string room;
    for (const std::string_view key : {"ROMA", "SAN FELICE", "A", "Z404", "REGGIO NELL EMILIA", ""}) {
        EXPECT_EQ(placesearch::KeyOf(key, room).data(), key.data()) << key;
        EXPECT_EQ(placesearch::SearchKey(key), key);
    }
    for (const std::string_view text : {" ROMA", "ROMA ", "SAN  FELICE", "Roma", "SANT'AGATA", "PATERNÒ", "L'AQUILA",
             "MONTECATINI-TERME", "ST. FELIX", "  ", "'", "BOLZANO/BOZEN", "WEINSTRASSE\u00df"}) {
        const std::string_view key = placesearch::KeyOf(text, room);
        EXPECT_NE(key.data(), text.data()) << text;
        EXPECT_EQ(key, placesearch::SearchKey(text)) << text;
    }
}

struct TypoCase
{
    const char *a;
    const char *b;
    bool apart;
};

class OneTypo : public testing::TestWithParam<TypoCase>
{
};

TEST_P(OneTypo, IsOneEditOrOneSwap)
{
    EXPECT_EQ(placesearch::OneTypoApart(GetParam().a, GetParam().b), GetParam().apart);
    EXPECT_EQ(placesearch::OneTypoApart(GetParam().b, GetParam().a), GetParam().apart);
    // The distance that ranks the nearest names counts typos alike.
    EXPECT_EQ(placesearch::EditDistance(GetParam().a, GetParam().b) == 1, GetParam().apart);
    EXPECT_EQ(placesearch::EditDistance(GetParam().b, GetParam().a) == 1, GetParam().apart);
}

TEST(EditDistance, CountsEachTypo)
{
    EXPECT_EQ(placesearch::EditDistance("ROMA", "ROMA"), 0u);
    EXPECT_EQ(placesearch::EditDistance("ROMA", "RAMO"), 2u);
    EXPECT_EQ(placesearch::EditDistance("ROMA", "ROMANO"), 2u);
    EXPECT_EQ(placesearch::EditDistance("SOVICO", "OSVCIO"), 2u);
    EXPECT_EQ(placesearch::EditDistance("", "ROMA"), 4u);
}

TEST(EditDistance, PastItsLimitSaysLimitPlusOne)
{
    const std::pair<const char *, const char *> pairs[] = {{"ROMA", "ROMA"}, {"ROMA", "RAMO"}, {"SOVICO", "OSVCIO"},
        {"", "ROMA"}, {"XYZZYQ", "SAN GIOVANNI IN PERSICETO"}, {"MILANO", "MLANO"}, {"ABCDEF", "BADCFE"}};
    for (const auto &[a, b] : pairs)
        for (std::size_t limit = 0; limit < 8; ++limit)
            EXPECT_EQ(placesearch::EditDistance(a, b, limit), std::min(placesearch::EditDistance(a, b), limit + 1))
                << a << " " << b << " " << limit;
}

INSTANTIATE_TEST_SUITE_P(Keys, OneTypo,
    testing::Values(TypoCase{"SOVIZO", "SOVIZZO", true}, TypoCase{"ROMA", "RIMA", true}, TypoCase{"ROMA", "ROAM", true},
        TypoCase{"ROMA", "OMA", true}, TypoCase{"ROMA", "ROMA", false}, TypoCase{"ROMA", "ROMANO", false},
        TypoCase{"ROMA", "RAMO", false}, TypoCase{"", "A", true}));

// A register in miniature, in register order: what each typed text lists.
NameIndex miniature()
{
    NameIndex index;
    index.add(0, "ALDINO", "BZ", NameKind::Listed);
    index.add(0, "VALDAGNO", "TN", NameKind::Former);
    index.add(0, "ALDEIN", "BZ", NameKind::Alternative);
    index.add(1, "ARCINAZZO ROMANO", "RM", NameKind::Listed);
    index.add(2, "REGGIO NELL'EMILIA", "RE", NameKind::Listed);
    index.add(2, "REGGIO EMILIA", "RE", NameKind::Common);
    index.add(3, "ROMA", "RM", NameKind::Listed);
    index.add(4, "ROMAGNANO SESIA", "NO", NameKind::Listed);
    index.add(5, "SOVIZZO", "VI", NameKind::Listed);
    index.add(6, "VALDAGNO", "VI", NameKind::Listed);
    index.add(7, "VALDAGNO DI SOPRA", "VI", NameKind::Listed);
    return index;
}

struct FindCase
{
    const char *name;
    const char *typed;
    const char *province;
    NameIndex::Choice choice;
    std::vector<std::uint32_t> entries;
    std::vector<Rank> ranks;
};

class Find : public testing::TestWithParam<FindCase>
{
};

TEST_P(Find, ListsByRankKindAndRegisterOrder)
{
    const FindCase &c = GetParam();
    const NameIndex index = miniature();
    std::vector<std::uint32_t> entries;
    std::vector<Rank> ranks;
    for (const auto &found : index.find(c.typed, c.province, c.choice)) {
        entries.push_back(found.entry);
        ranks.push_back(found.rank);
    }
    EXPECT_EQ(entries, c.entries);
    EXPECT_EQ(ranks, c.ranks);
}

constexpr auto Best = NameIndex::Choice::Best;
constexpr auto Listed = NameIndex::Choice::ListedWhenAtStart;

INSTANTIATE_TEST_SUITE_P(Miniature, Find,
    testing::Values(FindCase{"exact_then_prefix_then_word", "roma", "", Best, {3, 4, 1},
                        {Rank::Exact, Rank::Prefix, Rank::WordPrefix}},
        FindCase{"contains", "agna", "", Best, {4}, {Rank::Contains}},
        FindCase{"province_as_a_word", "rm", "", Best, {1, 3}, {Rank::WordPrefix, Rank::WordPrefix}},
        FindCase{"whole_entry_exact", "ROMA   RM", "", Best, {3}, {Rank::Exact}},
        FindCase{"typo_last", "sovizo", "", Best, {5}, {Rank::Typo}},
        FindCase{"no_typo_under_four_letters", "rma", "", Best, {}, {}},
        FindCase{"second_language", "Aldein", "", Best, {0}, {Rank::Exact}},
        FindCase{"common_name", "Reggio Emilia", "", Best, {2}, {Rank::Exact}},
        FindCase{"punctuation_blind", "reggio nell emilia", "", Best, {2}, {Rank::Exact}},
        FindCase{"listed_exact_before_former_exact", "valdagno", "", Best, {6, 0, 7},
            {Rank::Exact, Rank::Exact, Rank::Prefix}},
        FindCase{"province_keeps_its_names", "valdagno", "TN", Best, {0}, {Rank::Exact}},
        FindCase{"province_any_case", "valdagno", "vi", Best, {6, 7}, {Rank::Exact, Rank::Prefix}},
        FindCase{
            "listed_at_start_stands", "ald", "", Listed, {0, 6, 7}, {Rank::Prefix, Rank::Contains, Rank::Contains}},
        FindCase{"nothing", "xyz", "", Best, {}, {}}, FindCase{"empty", " '", "", Best, {}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Find, ListedNameAtStartWinsOverABetterOtherName)
{
    NameIndex index;
    index.add(0, "ABANO TERME", "PD", NameKind::Listed);
    index.add(0, "ABANO", "PD", NameKind::Former);
    const auto best = index.find("abano", {}, NameIndex::Choice::Best);
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best[0].rank, Rank::Exact);
    EXPECT_EQ(index.text(best[0].name), "ABANO");
    const auto listed = index.find("abano", {}, NameIndex::Choice::ListedWhenAtStart);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].rank, Rank::Prefix);
    EXPECT_EQ(index.text(listed[0].name), "ABANO TERME");
}

TEST(Nearest, GivesTheFewestEditsFirstInRegisterOrder)
{
    const NameIndex index = miniature();
    const auto near = index.nearest("rona", 3);
    ASSERT_EQ(near.size(), 3u);
    EXPECT_EQ(near[0].entry, 3u); // ROMA, one edit
    EXPECT_EQ(index.text(near[0].name), "ROMA");
    EXPECT_TRUE(index.nearest("", 3).empty());
    EXPECT_EQ(index.nearest("qqqqqqqq", 20).size(), 8u);
}

} // namespace
