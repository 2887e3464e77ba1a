#include "PlaceNames.h"
#include "PlaceHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using placesearch::NameKind;
using placesearch::Rank;

namespace {

struct PlaceCase
{
    const char *name;
    const char *typed;
    const char *code; // the first match
    Rank rank;
    const char *shown;
};

class FindPlaces : public testing::TestWithParam<PlaceCase>
{
};

TEST_P(FindPlaces, FirstMatchAndHowItIsShown)
{
    const PlaceCase &c = GetParam();
    const auto matches = placesearch::FindPlaces(c.typed);
    ASSERT_FALSE(matches.empty()) << c.typed;
    EXPECT_EQ(matches[0].code, c.code);
    EXPECT_EQ(matches[0].rank, c.rank);
    EXPECT_EQ(matches[0].shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(PeopleWrite, FindPlaces,
    testing::Values(PlaceCase{"german_bozen", "Bozen", "A952", Rank::Exact, "BOZEN → BOLZANO/BOZEN"},
        PlaceCase{"german_brixen", "brixen", "B160", Rank::Exact, "BRIXEN → BRESSANONE/BRIXEN"},
        PlaceCase{"both_languages", "Bolzano/Bozen", "A952", Rank::Exact, "BOLZANO/BOZEN"},
        PlaceCase{"slovene_gorica", "Gorica", "E098", Rank::Exact, "GORICA → GORIZIA/GORICA"},
        PlaceCase{"slovene_milje", "Milje", "F795", Rank::Exact, "MILJE → MUGGIA/MILJE"},
        PlaceCase{"french_aoste", "Aoste", "A326", Rank::Exact, "AOSTE → AOSTA/AOSTE"},
        PlaceCase{"name_already_in_both", "Zgonik", "I715", Rank::Exact, "ZGONIK → SGONICO-ZGONIK"},
        PlaceCase{"reggio_emilia", "Reggio Emilia", "H223", Rank::Exact, "REGGIO EMILIA → REGGIO NELL'EMILIA"},
        PlaceCase{"reggio_calabria", "Reggio Calabria", "H224", Rank::Exact, "REGGIO CALABRIA → REGGIO DI CALABRIA"},
        PlaceCase{"forli_official", "Forli", "D704", Rank::Exact, "FORLÌ"},
        PlaceCase{"pesaro_official", "Pesaro", "G479", Rank::Exact, "PESARO"},
        PlaceCase{"former_name", "Biscari", "A014", Rank::Exact, "BISCARI → ACATE"},
        PlaceCase{"province_it_had", "MONZA (MI)", "F704", Rank::Exact, "MONZA"},
        PlaceCase{"state_short_name", "Jugoslavia", "Z118", Rank::Exact,
            "JUGOSLAVIA → REPUBBLICA SOCIALISTA FEDERALE DI JUGOSLAVIA"},
        PlaceCase{"common_state_name", "Inghilterra", "Z114", Rank::Exact, "INGHILTERRA → REGNO UNITO"}),
    [](const auto &info) { return std::string(info.param.name); });

std::vector<std::string_view> codesOf(const std::vector<placesearch::PlaceMatch> &matches)
{
    std::vector<std::string_view> codes;
    for (const auto &match : matches)
        codes.push_back(match.code);
    return codes;
}

TEST(FindPlaces, OneTypoFindsBothCodesOfSovizzo)
{
    const auto matches = placesearch::FindPlaces("Sovizo");
    const auto codes = codesOf(matches);
    EXPECT_NE(std::find(codes.begin(), codes.end(), "I879"), codes.end());
    EXPECT_NE(std::find(codes.begin(), codes.end(), "M436"), codes.end());
    for (const auto &match : matches)
        EXPECT_EQ(match.rank, Rank::Typo) << match.code;
}

TEST(FindPlaces, SanFeliceExactThenTheNamesStartingSo)
{
    const auto matches = placesearch::FindPlaces("san felice");
    ASSERT_GE(matches.size(), 7u);
    EXPECT_EQ(matches[0].code, "H837");
    EXPECT_EQ(matches[0].shown, "SAN FELICE/ST. FELIX");
    const auto codes = codesOf(matches);
    const std::vector<std::string_view> starting(codes.begin() + 1, codes.begin() + 7);
    EXPECT_EQ(starting, (std::vector<std::string_view>{"H834", "H836", "H838", "H833", "H832", "H835"}));
}

TEST(FindPlaces, ProvinceNeverHeldFindsNothing) { EXPECT_TRUE(placesearch::FindPlaces("MONZA (RM)").empty()); }

TEST(NearestPlaces, NonsenseStillGetsFive)
{
    EXPECT_TRUE(placesearch::FindPlaces("Xyzzyq").empty());
    EXPECT_EQ(placesearch::NearestPlaces("Xyzzyq", 5).size(), 5u);
}

// A process's first look-up goes through every name without the index; the
// index answers the look-ups after it. Both must answer alike, to the order
// of equals and the name shown.
std::vector<std::string> typedTexts()
{
    std::vector<std::string> texts{"Roma", "roma (rm)", "Roma RM", "RM", "mb", "Sant'Agata", "sant agata",
        "Sant\u2019Agata di Militello", "Paternò", "paterno", "Valdagno", "Torino", "Germania", "Stati Uniti", "San",
        "ter", "zzo", "a", "Bolzano", "Bozen", "Reggio", "Jugoslavia", "Man", "Weinstraße", "Monza MB", "MONZA (MI)",
        "MONZA (RM)", "S. Felice", "san felice", "Castel", "Vignola (MO)", "Aldein", "Zgonik", "DDR", "Inghilterra",
        "Sovizo", "Xyzzyq", "Forli", "Forlì", "Biscari", "Gorica", "-", "  ", "L219"};
    // Names from all over the list as people type them: whole, begun, with
    // a letter dropped, with the province.
    const auto periods = places::AllPeriods();
    for (std::size_t at = 0; at < periods.size(); at += 97) {
        const std::string name(periods[at].name());
        texts.push_back(name);
        texts.push_back(name.substr(0, 4));
        if (name.size() > 5)
            texts.push_back(name.substr(0, 2) + name.substr(3));
        texts.push_back(name + " (" + std::string(periods[at].province()) + ")");
        if (!periods[at].alternative().empty())
            texts.push_back(std::string(periods[at].alternative()));
    }
    return texts;
}

void expectSameMatches(const std::vector<placesearch::PlaceMatch> &scanned,
    const std::vector<placesearch::PlaceMatch> &indexed, const std::string &typed)
{
    ASSERT_EQ(scanned.size(), indexed.size()) << typed;
    for (std::size_t at = 0; at < scanned.size(); ++at) {
        EXPECT_EQ(scanned[at].code, indexed[at].code) << typed << " #" << at;
        EXPECT_EQ(scanned[at].rank, indexed[at].rank) << typed << " #" << at;
        EXPECT_EQ(scanned[at].kind, indexed[at].kind) << typed << " #" << at;
        EXPECT_EQ(scanned[at].matched, indexed[at].matched) << typed << " #" << at;
        EXPECT_EQ(scanned[at].shown, indexed[at].shown) << typed << " #" << at;
    }
}

TEST(ScanPlaces, AnswersAsTheIndex)
{
    // The second look-up of a process makes the index.
    placesearch::FindPlaces("warm");
    placesearch::FindPlaces("warm");
    std::size_t found = 0;
    for (const std::string &typed : typedTexts()) {
        const auto indexed = placesearch::FindPlaces(typed);
        found += indexed.empty() ? 0 : 1;
        expectSameMatches(placesearch::ScanPlaces(typed), indexed, typed);
    }
    EXPECT_GT(found, 100u); // the sweep finds what it types
}

TEST(ScanNearestPlaces, AnswersAsTheIndex)
{
    placesearch::FindPlaces("warm");
    placesearch::FindPlaces("warm");
    for (const std::string typed : {"Xyzzyq", "Qwertyuiop", "Rmoa", "Zzzz (RM)", "Mlano", "-", "Repubblica di Qwerty"})
        for (const std::size_t count : {1, 5, 12})
            expectSameMatches(placesearch::ScanNearestPlaces(typed, count), placesearch::NearestPlaces(typed, count),
                typed + " for " + std::to_string(count));
}

} // namespace
