// The dated places as a reader of a tax code meets them: which place a code
// stood for on a birth day, the gaps and late starts of the archive, and
// finding a place by the name a person types.

#include "PlaceHistory.h"
#include "Names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace places {

// GoogleTest prints dates through this when a comparison fails.
void PrintTo(const Date &day, std::ostream *out)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
        static_cast<unsigned>(day.day()));
    *out << text;
}

} // namespace places

namespace {

using places::Date;
using places::PlacePeriod;

constexpr Date day(int year, unsigned month, unsigned dayOfMonth)
{
    return Date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{dayOfMonth}};
}

struct DayCase
{
    const char *label;
    const char *code;
    Date day;
    const char *name; // nullptr: the code stood for no place that day
    const char *province;
};

void PrintTo(const DayCase &c, std::ostream *out) { *out << c.label; }

class PlaceOnDay : public testing::TestWithParam<DayCase>
{
};

TEST_P(PlaceOnDay, IsTheOneOfThatPeriod)
{
    const DayCase &c = GetParam();
    const PlacePeriod *period = places::PeriodOn(c.code, c.day);
    if (!c.name) {
        EXPECT_EQ(period, nullptr) << "found " << period->name() << " (" << period->province() << ")";
        return;
    }
    ASSERT_NE(period, nullptr);
    EXPECT_EQ(period->code(), c.code);
    EXPECT_EQ(period->name(), c.name);
    EXPECT_EQ(period->province(), c.province);
    EXPECT_TRUE(period->covers(c.day));
}

const DayCase dayCases[] = {
    {"Rome in 1968", "H501", day(1968, 1, 1), "ROMA", "RM"},
    {"Rome on the archive's first day for it", "H501", day(1884, 9, 11), "ROMA", "RM"},
    {"Rome before the archive starts it", "H501", day(1884, 9, 10), nullptr, nullptr},
    {"Secondigliano on its last day", "I560", day(1926, 7, 3), "SECONDIGLIANO", "NA"},
    {"Secondigliano after it ceased", "I560", day(1926, 7, 4), nullptr, nullptr},
    {"Secondigliano in 1963", "I560", day(1963, 12, 27), nullptr, nullptr},
    {"Gallico in 1907", "D877", day(1907, 1, 1), "GALLICO", "RC"},
    {"Gallico on its last day", "D877", day(1927, 8, 2), "GALLICO", "RC"},
    {"Gallico after it ceased", "D877", day(1927, 8, 3), nullptr, nullptr},
    {"Senale-San Felice in 1951", "I603", day(1951, 1, 1), nullptr, nullptr},
    {"Senale-San Felice the day before its code", "I603", day(1974, 9, 17), nullptr, nullptr},
    {"Senale-San Felice from 1974", "I603", day(1974, 9, 18), "SENALE-SAN FELICE", "BZ"},
    {"Oratino before its suppression", "G086", day(1928, 5, 12), "ORATINO", "CB"},
    {"Oratino suppressed in 1931", "G086", day(1931, 7, 9), nullptr, nullptr},
    {"Oratino restored", "G086", day(1947, 5, 22), "ORATINO", "CB"},
    {"Carinaro under Caserta", "B779", day(1927, 1, 11), "CARINARO", "CE"},
    {"Carinaro under Naples", "B779", day(1929, 4, 12), "CARINARO", "NA"},
    {"Carinaro suppressed in 1935", "B779", day(1935, 1, 1), nullptr, nullptr},
    {"Carinaro restored", "B779", day(1946, 7, 3), "CARINARO", "CE"},
    {"USSR in 1961", "Z135", day(1961, 2, 15), "UNIONE SOVIETICA", "EE"},
    {"USSR on its last day", "Z135", day(1991, 12, 25), "UNIONE SOVIETICA", "EE"},
    {"USSR after it ceased", "Z135", day(1991, 12, 26), nullptr, nullptr},
    {"East Germany on its last day", "Z111", day(1990, 10, 2), "REPUBBLICA DEMOCRATICA TEDESCA", "EE"},
    {"East Germany after reunification", "Z111", day(1990, 11, 1), nullptr, nullptr},
    {"South Yemen after unification", "Z250", day(1990, 5, 22), nullptr, nullptr},
    {"Yugoslavia's code on its last day", "Z118", day(2003, 2, 3), "REPUBBLICA SOCIALISTA FEDERALE DI JUGOSLAVIA",
        "EE"},
    {"Yugoslavia's code after it became Serbia and Montenegro", "Z118", day(2003, 2, 4), nullptr, nullptr},
    {"Serbia and Montenegro from its first day", "Z157", day(2003, 2, 4), "SERBIA E MONTENEGRO", "EE"},
    {"Hong Kong, a code of the tax agency's", "Z221", day(1990, 5, 1), "HONG KONG", "EE"},
    {"Uzbekistan under its European-block code", "Z143", day(1970, 1, 1), "UZBEKISTAN (URSS)", "EE"},
    {"France today", "Z110", day(2024, 6, 1), "FRANCIA", "EE"},
    {"Vignola (MO) in 1885", "L885", day(1885, 3, 1), "VIGNOLA", "MO"},
    {"old Sovizzo on its last day", "I879", day(2024, 1, 21), "SOVIZZO", "VI"},
    {"old Sovizzo after the merger", "I879", day(2024, 1, 22), nullptr, nullptr},
    {"new Sovizzo before the merger", "M436", day(2024, 1, 21), nullptr, nullptr},
    {"new Sovizzo from the merger", "M436", day(2024, 1, 22), "SOVIZZO", "VI"},
    {"Corigliano Calabro on its last day", "D005", day(2018, 3, 30), "CORIGLIANO CALABRO", "CS"},
    {"Corigliano Calabro after the merger", "D005", day(2018, 3, 31), nullptr, nullptr},
    {"Corigliano-Rossano before the merger", "M403", day(2018, 3, 30), nullptr, nullptr},
    {"Corigliano-Rossano from the merger", "M403", day(2018, 3, 31), "CORIGLIANO-ROSSANO", "CS"},
    {"a day the archive misses, same name on both sides", "E004", day(1958, 8, 14), "GHILARZA", "CA"},
    {"a day the archive misses before a rename", "A791", day(1912, 10, 31), "BEREGAZZO", "CO"},
    {"the rename the day after", "A791", day(1912, 11, 1), "BEREGAZZO CON FIGLIARO", "CO"},
    {"Paternò keeps its accent", "G371", day(1960, 1, 1), "PATERNÒ", "CT"},
    {"renamed: Abano before", "A001", day(1924, 11, 13), "ABANO", "PD"},
    {"renamed: Abano Terme after", "A001", day(1924, 11, 14), "ABANO TERME", "PD"},
    {"full name, not cut", "I376", day(2000, 1, 1), "SAN VALENTINO IN ABRUZZO CITERIORE", "PE"},
    {"unknown code", "Z998", day(1985, 12, 10), nullptr, nullptr},
    {"lower-case code", "h501", day(1968, 1, 1), nullptr, nullptr},
    {"code too short", "H50", day(1968, 1, 1), nullptr, nullptr},
    {"code too long", "H5011", day(1968, 1, 1), nullptr, nullptr},
    {"empty code", "", day(1968, 1, 1), nullptr, nullptr},
};
INSTANTIATE_TEST_SUITE_P(Places, PlaceOnDay, testing::ValuesIn(dayCases));

struct Span
{
    Date first;
    Date last;
    const char *province;
};

struct HistoryCase
{
    const char *label;
    const char *code;
    std::vector<Span> periods;
};

void PrintTo(const HistoryCase &c, std::ostream *out) { *out << c.label; }

class PlaceHistory : public testing::TestWithParam<HistoryCase>
{
};

TEST_P(PlaceHistory, HasThesePeriodsOldestFirst)
{
    const HistoryCase &c = GetParam();
    const auto periods = places::PeriodsOf(c.code);
    ASSERT_EQ(periods.size(), c.periods.size());
    for (std::size_t k = 0; k < periods.size(); ++k) {
        SCOPED_TRACE("period " + std::to_string(k));
        EXPECT_EQ(periods[k].code(), c.code);
        EXPECT_EQ(periods[k].first, c.periods[k].first);
        EXPECT_EQ(periods[k].last, c.periods[k].last);
        EXPECT_EQ(periods[k].province(), c.periods[k].province);
    }
}

const HistoryCase historyCases[] = {
    // eleven archive rows, one after the other under the same name: one period
    {"Rome, from 1884 on", "H501", {{day(1884, 9, 11), places::OpenEnd, "RM"}}},
    {"Oratino, suppressed and restored", "G086",
        {{day(1861, 3, 17), day(1928, 5, 12), "CB"}, {day(1947, 5, 22), places::OpenEnd, "CB"}}},
    {"Carinaro, moved to Naples, suppressed and restored", "B779",
        {{day(1861, 3, 17), day(1927, 1, 11), "CE"}, {day(1927, 1, 12), day(1929, 4, 12), "NA"},
            {day(1946, 7, 3), places::OpenEnd, "CE"}}},
    {"Secondigliano", "I560", {{day(1861, 3, 17), day(1926, 7, 3), "NA"}}},
    {"USSR, founded to dissolved", "Z135", {{day(1922, 12, 30), day(1991, 12, 25), "EE"}}},
    {"Yugoslavia, start not given", "Z118", {{places::UnknownStart, day(2003, 2, 3), "EE"}}},
    {"Czechoslovakia", "Z105", {{day(1918, 10, 28), day(1992, 12, 31), "EE"}}},
    {"Mayotte, only in the ANPR table", "Z360", {{places::UnknownStart, places::OpenEnd, "EE"}}},
    {"Pola, ceded", "G778", {{day(1921, 1, 5), day(1947, 9, 15), "PL"}}},
    {"unknown code", "Z998", {}},
};
INSTANTIATE_TEST_SUITE_P(Places, PlaceHistory, testing::ValuesIn(historyCases));

struct Found
{
    const char *code;
    const char *name;
    const char *province;
};

struct NameCase
{
    const char *label;
    const char *typed;
    const char *province;
    std::vector<Found> expected;
};

void PrintTo(const NameCase &c, std::ostream *out) { *out << c.label; }

class PlacesNamed : public testing::TestWithParam<NameCase>
{
};

TEST_P(PlacesNamed, AreFoundIgnoringCaseAndAccents)
{
    const NameCase &c = GetParam();
    const std::vector<const PlacePeriod *> found = places::PeriodsNamed(c.typed, c.province);
    std::vector<std::string> got, expected;
    for (const PlacePeriod *p : found)
        got.push_back(std::string(p->code()) + " " + std::string(p->name()) + " " + std::string(p->province()));
    for (const Found &f : c.expected)
        expected.push_back(std::string(f.code) + " " + f.name + " " + f.province);
    EXPECT_EQ(got, expected);
}

const NameCase nameCases[] = {
    {"with and without the accent", "paterno", "", {{"G371", "PATERNÒ", "CT"}, {"M269", "PATERNO", "PZ"}}},
    {"accented, in one province", "Paternò", "CT", {{"G371", "PATERNÒ", "CT"}}},
    {"accent typed where the name has none", "PATERNÒ", "pz", {{"M269", "PATERNO", "PZ"}}},
    {"two codes over time", "sovizzo", "VI", {{"I879", "SOVIZZO", "VI"}, {"M436", "SOVIZZO", "VI"}}},
    {"one name, two provinces", "Vignola", "", {{"L884", "VIGNOLA", "TN"}, {"L885", "VIGNOLA", "MO"}}},
    {"one name, the province chosen", "vignola", "MO", {{"L885", "VIGNOLA", "MO"}}},
    {"a province the name never had", "Vignola", "RM", {}},
    {"suppressed municipality", "Corigliano Calabro", "", {{"D005", "CORIGLIANO CALABRO", "CS"}}},
    {"a period per province", "carinaro", "",
        {{"B779", "CARINARO", "CE"}, {"B779", "CARINARO", "NA"}, {"B779", "CARINARO", "CE"}}},
    {"ceased state", "Unione Sovietica", "EE", {{"Z135", "UNIONE SOVIETICA", "EE"}}},
    {"letters that do not decompose", "  isole  faer oer ", "", {{"Z108", "ISOLE FÆR ØER", "EE"}}},
    {"accent on a capital", "stato della citta del vaticano", "EE", {{"Z106", "STATO DELLA CITTÀ DEL VATICANO", "EE"}}},
    {"apostrophe kept", "sant'omobono terme", "",
        {{"I349", "SANT'OMOBONO TERME", "BG"}, {"M333", "SANT'OMOBONO TERME", "BG"}}},
    {"a part of a name is not a name", "PATERN", "", {}},
    {"nothing typed", "   ", "", {}},
};
INSTANTIATE_TEST_SUITE_P(Places, PlacesNamed, testing::ValuesIn(nameCases));

struct FoldCase
{
    const char *label;
    const char *typed;
    const char *folded;
};

void PrintTo(const FoldCase &c, std::ostream *out) { *out << c.label; }

class FoldedName : public testing::TestWithParam<FoldCase>
{
};

TEST_P(FoldedName, IsPlainCapitals) { EXPECT_EQ(places::FoldName(GetParam().typed), GetParam().folded); }

const FoldCase foldCases[] = {
    {"grave accent", "Paternò", "PATERNO"},
    {"every Italian accent", "àèéìòù ÀÈÉÌÒÙ", "AEEIOU AEEIOU"},
    {"letters of foreign names", "Curaçao Fær Øer Saint-Barthélemy", "CURACAO FAER OER SAINT-BARTHELEMY"},
    {"Latin Extended-A", "Łódź Šibenik", "LODZ SIBENIK"},
    {"spaces trimmed and single", " \tsan  \n marco ", "SAN MARCO"},
    {"punctuation kept", "Sant'Angelo d'Alife", "SANT'ANGELO D'ALIFE"},
    {"other alphabets kept", "Москва", "Москва"},
    {"a broken sequence stands for itself", "a\xC3(b\xFF", "A\xC3(B\xFF"},
    {"a sequence cut at the end", "paterno\xC3", "PATERNO\xC3"},
    {"an overlong À is no letter", "\xE0\x83\x80", "\xE0\x83\x80"},
    {"bytes that never lead", "\xF8\x83\x80\x80", "\xF8\x83\x80\x80"},
};
INSTANTIATE_TEST_SUITE_P(Places, FoldedName, testing::ValuesIn(foldCases));

// The archive keeps names with their accents and the search folds them away,
// both through SpacedName: the blanks each drops are the same, whatever the
// letters become.
class SpacedNameTable : public testing::TestWithParam<FoldCase>
{
};

TEST_P(SpacedNameTable, TrimsAndSinglesTheBlanks)
{
    const std::string spaced = places::SpacedName(GetParam().typed,
        [](std::string &out, std::string_view bytes, char32_t letter) { out += letter == 0 ? "." : bytes; });
    EXPECT_EQ(spaced, GetParam().folded);
}

const FoldCase spacedCases[] = {
    {"nothing", "", ""},
    {"blanks alone", " \t\r\n\f\v", ""},
    {"every blank between words", "a\tb\nc\rd\fe\vf  g", ". . . . . . ."},
    {"blanks around", "\v\tSan Marco\r\n", "... ....."},
    {"a letter of two bytes", "Paternò", "......ò"},
    {"a byte that is not UTF-8 comes alone", "a\xC3 b", ".. ."},
};
INSTANTIATE_TEST_SUITE_P(Places, SpacedNameTable, testing::ValuesIn(spacedCases));

bool isCapital(char c) { return c >= 'A' && c <= 'Z'; }

// A000 to Z999: walking them all, what the lookups find is the whole table.
std::vector<std::string> everyWritableCode()
{
    std::vector<std::string> codes;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        for (int number = 0; number < 1000; ++number)
            codes.push_back({letter, static_cast<char>('0' + number / 100), static_cast<char>('0' + number / 10 % 10),
                static_cast<char>('0' + number % 10)});
    return codes;
}

TEST(PlaceTable, EveryCodeHasOrderedWellFormedPeriods)
{
    std::size_t codes = 0, periods = 0, foreign = 0;
    for (const std::string &code : everyWritableCode()) {
        const auto found = places::PeriodsOf(code);
        if (found.empty())
            continue;
        ++codes;
        periods += found.size();
        foreign += code[0] == 'Z';
        for (std::size_t k = 0; k < found.size(); ++k) {
            const PlacePeriod &p = found[k];
            SCOPED_TRACE(code + " " + std::string(p.name()));
            EXPECT_EQ(p.code(), code);
            EXPECT_LE(p.first, p.last);
            EXPECT_TRUE(p.first.ok() && p.last.ok());
            EXPECT_FALSE(p.name().empty());
            EXPECT_TRUE(std::none_of(p.name().begin(), p.name().end(), [](char c) { return c >= 'a' && c <= 'z'; }));
            EXPECT_TRUE(p.province().size() == 2 && isCapital(p.province()[0]) && isCapital(p.province()[1]));
            EXPECT_EQ(p.province() == "EE", code[0] == 'Z') << "foreign states and only they are in EE";
            const PlacePeriod *onLastDay = places::PeriodOn(code, p.last);
            ASSERT_NE(onLastDay, nullptr);
            EXPECT_TRUE(onLastDay->covers(p.last));
            if (k > 0) {
                EXPECT_LE(found[k - 1].first, p.first) << "oldest first";
                // The archive lists FILAGO and MARNE under one code side by side.
                if (code != "D588") {
                    EXPECT_LT(found[k - 1].last, p.first) << "periods of a code do not overlap";
                }
            }
        }
    }
    EXPECT_EQ(codes, places::CodeCount());
    EXPECT_EQ(periods, places::PeriodCount());
    // 9,864 Italian codes in the archive of 2026-06-04 (CASTEGNERO NANTO's M439 the newest)...
    EXPECT_EQ(codes - foreign, 9864u);
    // and 247 foreign ones: 224 from ISTAT's and ANPR's lists, 23 of the tax agency's own
    EXPECT_EQ(foreign, 247u);
}

// The library folds a name as the converter did when it ordered the names.
TEST(PlaceTable, EveryPeriodIsFoundByItsNameAndProvince)
{
    for (const std::string &code : everyWritableCode())
        for (const PlacePeriod &p : places::PeriodsOf(code)) {
            const std::vector<const PlacePeriod *> found = places::PeriodsNamed(p.name(), p.province());
            EXPECT_NE(std::find(found.begin(), found.end(), &p), found.end()) << code << " " << p.name();
        }
}

} // namespace

namespace {

struct AlternativeCase
{
    const char *label;
    const char *code;
    Date day;
    const char *alternative; // "" when the place has no second-language name
};

void PrintTo(const AlternativeCase &c, std::ostream *out) { *out << c.label; }

class SecondLanguageName : public testing::TestWithParam<AlternativeCase>
{
};

TEST_P(SecondLanguageName, ComesFromTheArchive)
{
    const AlternativeCase &c = GetParam();
    const PlacePeriod *period = places::PeriodOn(c.code, c.day);
    ASSERT_NE(period, nullptr);
    EXPECT_EQ(period->alternative(), c.alternative);
}

const AlternativeCase alternativeCases[] = {
    {"German name of Bolzano", "A952", day(1990, 6, 15), "BOZEN"},
    {"German name of Bressanone", "B160", day(1990, 6, 15), "BRIXEN"},
    {"Italian only", "H501", day(1990, 6, 15), ""},
    {"foreign state", "Z110", day(1990, 6, 15), ""},
};
INSTANTIATE_TEST_SUITE_P(Places, SecondLanguageName, testing::ValuesIn(alternativeCases));

TEST(PlaceTable, AllPeriodsAreThoseOfEveryCode)
{
    const auto all = places::AllPeriods();
    ASSERT_EQ(all.size(), places::PeriodCount());
    const auto rome = places::PeriodsOf("H501");
    ASSERT_FALSE(rome.empty());
    EXPECT_GE(&rome.front(), all.data());
    EXPECT_LT(&rome.back(), all.data() + all.size());
}

} // namespace
