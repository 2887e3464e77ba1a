#include "CodeReading.h"
#include "Messages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

namespace {

using namespace std::chrono;
using reading::Verdict;

constexpr reading::Date Today{year{2026}, December, day{15}};

std::string isoDate(reading::Date day)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
        static_cast<unsigned>(day.day()));
    return text;
}

std::vector<std::string> idsOf(const std::vector<reading::Finding> &findings)
{
    std::vector<std::string> ids;
    for (const auto &finding : findings)
        ids.emplace_back(finding.id);
    return ids;
}

std::vector<int> positionsOf(const std::vector<reading::Finding> &findings)
{
    std::vector<int> positions;
    for (const auto &finding : findings)
        positions.push_back(finding.position.value_or(-1));
    return positions;
}

struct CodeCase
{
    const char *name;
    const char *code;
    Verdict verdict;
    std::vector<std::string> reasons;
    std::vector<int> reasonPositions;
    std::vector<std::string> notes;
    char sex;               // 0 when the code cannot give it
    const char *birthDate;  // "" when the code cannot give it
    const char *placeCode;  // "" when unreadable
    const char *placeName;  // "" when unknown
    int omocodeLevel;       // -1 when unreadable
    const char *normalized; // "" for an invalid code
    const char *otherBirthDate = "";
};

class CodeTable : public testing::TestWithParam<CodeCase>
{
};

TEST_P(CodeTable, ChecksAndDecodes)
{
    const auto &c = GetParam();
    const auto decoded = reading::Decode(c.code, Today);
    EXPECT_EQ(decoded.check.verdict, c.verdict) << reading::VerdictWord(decoded.check.verdict);
    EXPECT_EQ(idsOf(decoded.check.reasons), c.reasons);
    EXPECT_EQ(positionsOf(decoded.check.reasons), c.reasonPositions);
    EXPECT_EQ(idsOf(decoded.check.notes), c.notes);
    EXPECT_EQ(decoded.sex.value_or(0), c.sex);
    EXPECT_EQ(decoded.birthDate ? isoDate(*decoded.birthDate) : "", c.birthDate);
    EXPECT_EQ(decoded.otherBirthDate ? isoDate(*decoded.otherBirthDate) : "", c.otherBirthDate);
    EXPECT_EQ(decoded.placeCode, c.placeCode);
    EXPECT_EQ(decoded.place ? std::string(decoded.place->name()) : "", c.placeName);
    EXPECT_EQ(decoded.omocodeLevel.value_or(-1), c.omocodeLevel);
    EXPECT_EQ(decoded.normalized, c.normalized);

    // Check alone says the same as decode.
    const auto checked = reading::Check(c.code, Today);
    EXPECT_EQ(checked.verdict, decoded.check.verdict);
    EXPECT_EQ(idsOf(checked.reasons), c.reasons);
    EXPECT_EQ(idsOf(checked.notes), c.notes);
    for (const auto &finding : decoded.check.reasons)
        EXPECT_FALSE(reading::messages::Text(finding).empty()) << finding.id;

    // Without the normalised code, the rest is the same.
    const auto lean = reading::Decode(c.code, Today, reading::Normalize::No);
    EXPECT_EQ(lean.normalized, "");
    EXPECT_EQ(lean.check.verdict, decoded.check.verdict);
    EXPECT_EQ(lean.check.code, decoded.check.code);
    EXPECT_EQ(idsOf(lean.check.reasons), c.reasons);
    EXPECT_EQ(idsOf(lean.check.notes), c.notes);
    EXPECT_EQ(lean.sex, decoded.sex);
    EXPECT_EQ(lean.birthDate, decoded.birthDate);
    EXPECT_EQ(lean.otherBirthDate, decoded.otherBirthDate);
    EXPECT_EQ(lean.placeCode, decoded.placeCode);
    EXPECT_EQ(lean.place, decoded.place);
    EXPECT_EQ(lean.omocodeLevel, decoded.omocodeLevel);
}

// Every code here is made up.
INSTANTIATE_TEST_SUITE_P(Codes, CodeTable,
    testing::Values(CodeCase{"valid", "RSSMRA85T10A562S", Verdict::Valid, {}, {}, {}, 'M', "1985-12-10", "A562",
                        "SAN GIULIANO TERME", 0, "RSSMRA85T10A562S", "1885-12-10"},
        CodeCase{"lower case and blanks", "  rssmra85t10a562s\t", Verdict::Valid, {}, {}, {}, 'M', "1985-12-10", "A562",
            "SAN GIULIANO TERME", 0, "RSSMRA85T10A562S", "1885-12-10"},
        CodeCase{"in the card's groups", "RSS MRA 85T10 A562S", Verdict::Valid, {}, {}, {}, 'M', "1985-12-10", "A562",
            "SAN GIULIANO TERME", 0, "RSSMRA85T10A562S", "1885-12-10"},
        CodeCase{"omocode level 1", "RSSMRA85T10A56NH", Verdict::Note, {}, {}, {"omocode"}, 'M', "1985-12-10", "A562",
            "SAN GIULIANO TERME", 1, "RSSMRA85T10A562S", "1885-12-10"},
        CodeCase{"omocode level 7", "RSSMRAURTMLARSNL", Verdict::Note, {}, {}, {"omocode"}, 'M', "1985-12-10", "A562",
            "SAN GIULIANO TERME", 7, "RSSMRA85T10A562S", "1885-12-10"},
        CodeCase{"ceased state USSR", "RSSMRA61B15Z135Z", Verdict::Valid, {}, {}, {}, 'M', "1961-02-15", "Z135",
            "UNIONE SOVIETICA", 0, "RSSMRA61B15Z135Z"},
        CodeCase{"code only from 1974", "RSSMRA51A01I603Z", Verdict::Note, {}, {}, {"place-not-valid-on-date"}, 'M',
            "1951-01-01", "I603", "SENALE-SAN FELICE", 0, "RSSMRA51A01I603Z"},
        CodeCase{"ceased 1926 stays 1963", "RSSMRA63T27I560H", Verdict::Note, {}, {}, {"place-not-valid-on-date"}, 'M',
            "1963-12-27", "I560", "SECONDIGLIANO", 0, "RSSMRA63T27I560H"},
        CodeCase{"suppressed in 1931", "RSSMRA31L49G086V", Verdict::Note, {}, {}, {"place-not-valid-on-date"}, 'F',
            "1931-07-09", "G086", "ORATINO", 0, "RSSMRA31L49G086V"},
        CodeCase{"suppressed in 1935", "RSSMRA35A01B779N", Verdict::Note, {}, {}, {"place-not-valid-on-date"}, 'M',
            "1935-01-01", "B779", "CARINARO", 0, "RSSMRA35A01B779N"},
        CodeCase{"Gallico gives 1907", "RSSMRA07A01D877J", Verdict::Valid, {}, {}, {}, 'M', "1907-01-01", "D877",
            "GALLICO", 0, "RSSMRA07A01D877J"},
        CodeCase{"1868 is too early", "RSSMRA68A01H501Y", Verdict::Valid, {}, {}, {}, 'M', "1968-01-01", "H501", "ROMA",
            0, "RSSMRA68A01H501Y"},
        CodeCase{"older century named", "RSSMRA10A01H501B", Verdict::Valid, {}, {}, {}, 'M', "2010-01-01", "H501",
            "ROMA", 0, "RSSMRA10A01H501B", "1910-01-01"},
        CodeCase{"older century past 120 years", "RSSMRA06T14H501F", Verdict::Valid, {}, {}, {}, 'M', "2006-12-14",
            "H501", "ROMA", 0, "RSSMRA06T14H501F", "1906-12-14"},
        CodeCase{"29 February of 2000", "RSSMRA00B29H501Y", Verdict::Valid, {}, {}, {}, 'M', "2000-02-29", "H501",
            "ROMA", 0, "RSSMRA00B29H501Y"},
        CodeCase{"29 February in no leap year", "RSSMRA01B29H501Z", Verdict::Invalid, {"date"}, {9}, {}, 'M', "",
            "H501", "ROMA", 0, ""},
        CodeCase{
            "30 February", "RSSMRA85B30H501C", Verdict::Invalid, {"date"}, {9}, {}, 'M', "", "H501", "ROMA", 0, ""},
        CodeCase{"day 72", "RSSMRA85T72H501Y", Verdict::Invalid, {"day"}, {9}, {}, 0, "", "H501", "ROMA", 0, ""},
        CodeCase{"month F", "RSSMRA85F10H501N", Verdict::Invalid, {"month"}, {8}, {}, 'M', "", "H501", "ROMA", 0, ""},
        CodeCase{"Italian place in no list", "RSSMRA85A01A000H", Verdict::Invalid, {"place-unknown"}, {11}, {}, 'M',
            "1985-01-01", "A000", "", 0, ""},
        CodeCase{"foreign place in no list", "RSSMRA85A01Z999D", Verdict::Note, {}, {}, {"place-unknown-abroad"}, 'M',
            "1985-01-01", "Z999", "", 0, "RSSMRA85A01Z999D"},
        CodeCase{"Hong Kong, a code of the tax agency's", "RSSMRA90E01Z221Q", Verdict::Valid, {}, {}, {}, 'M',
            "1990-05-01", "Z221", "HONG KONG", 0, "RSSMRA90E01Z221Q", "1890-05-01"},
        CodeCase{"a day the archive misses", "RSSMRA58M14E004R", Verdict::Valid, {}, {}, {}, 'M', "1958-08-14", "E004",
            "GHILARZA", 0, "RSSMRA58M14E004R"},
        CodeCase{"East Germany after reunification", "RSSMRA90S01Z111N", Verdict::Note, {}, {},
            {"place-not-valid-on-date"}, 'M', "1990-11-01", "Z111", "REPUBBLICA DEMOCRATICA TEDESCA", 0,
            "RSSMRA90S01Z111N"},
        CodeCase{"letter A at 13", "RSSMRA85T10A5A2M", Verdict::Invalid, {"character"}, {13}, {}, 'M', "1985-12-10", "",
            "", -1, ""},
        CodeCase{"wrong check character", "RSSMRA85T10A562X", Verdict::Invalid, {"check-character"}, {15}, {}, 'M',
            "1985-12-10", "A562", "SAN GIULIANO TERME", 0, "", "1885-12-10"},
        CodeCase{"15 characters", "RSSMRA85T10A562", Verdict::Invalid, {"length"}, {-1}, {}, 0, "", "", "", -1, ""},
        CodeCase{"empty", "", Verdict::Invalid, {"length"}, {-1}, {}, 0, "", "", "", -1, ""},
        CodeCase{"digits and letters swapped", "R5SMRAX5T10A562S", Verdict::Invalid, {"character", "character"}, {1, 6},
            {}, 'M', "", "A562", "SAN GIULIANO TERME", -1, ""},
        CodeCase{"numeric code", "01234567897", Verdict::Valid, {}, {}, {}, 0, "", "", "", -1, "01234567897"},
        CodeCase{"numeric check digit", "01234567890", Verdict::Invalid, {"check-character"}, {10}, {}, 0, "", "", "",
            -1, ""},
        CodeCase{
            "numeric with a letter", "0123456789O", Verdict::Invalid, {"character"}, {10}, {}, 0, "", "", "", -1, ""},
        CodeCase{
            "person's code cut to 11", "RSSMRA85T10", Verdict::Invalid, {"length"}, {-1}, {}, 0, "", "", "", -1, ""},
        CodeCase{"numeric starting with a letter O", "O74O1234567", Verdict::Invalid, {"character", "character"},
            {0, 3}, {}, 0, "", "", "", -1, ""},
        CodeCase{"numeric with letters, most digits", "O7401234S67", Verdict::Invalid, {"character", "character"},
            {0, 8}, {}, 0, "", "", "", -1, ""}),
    [](const testing::TestParamInfo<CodeCase> &info) {
        std::string name;
        for (char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(CheckMessages, ElevenCharactersSayWhatTheyLack)
{
    // A numeric code names each letter; a person's code cut short is not told
    // that 11 characters would do.
    const auto numeric = reading::Check("O74O1234567", Today);
    ASSERT_EQ(numeric.reasons.size(), 2u);
    EXPECT_EQ(reading::messages::Text(numeric.reasons[0]), "Il 1° carattere è «O»: qui va una cifra.");
    EXPECT_EQ(reading::messages::Text(numeric.reasons[1]), "Il 4° carattere è «O»: qui va una cifra.");
    const auto cut = reading::Check("RSSMRA85T10", Today);
    ASSERT_EQ(cut.reasons.size(), 1u);
    EXPECT_EQ(reading::messages::Text(cut.reasons[0]),
        "Il codice ha 11 caratteri: un codice di persona ne ha 16, uno numerico ha 11 cifre.");
}

TEST(CheckMessages, NameWhatIsExpected)
{
    const auto wrongCheck = reading::Check("RSSMRA85T10A562X", Today);
    ASSERT_EQ(wrongCheck.reasons.size(), 1u);
    EXPECT_NE(reading::messages::Text(wrongCheck.reasons[0]).find("dovrebbe essere S"), std::string::npos)
        << reading::messages::Text(wrongCheck.reasons[0]);

    const auto omocode = reading::Check("RSSMRA85T10A56NH", Today);
    ASSERT_EQ(omocode.notes.size(), 1u);
    EXPECT_NE(reading::messages::Text(omocode.notes[0]).find("livello 1"), std::string::npos)
        << reading::messages::Text(omocode.notes[0]);

    const auto ceased = reading::Check("RSSMRA63T27I560H", Today);
    ASSERT_EQ(ceased.notes.size(), 1u);
    EXPECT_NE(reading::messages::Text(ceased.notes[0]).find("SECONDIGLIANO (NA)"), std::string::npos)
        << reading::messages::Text(ceased.notes[0]);
    EXPECT_NE(reading::messages::Text(ceased.notes[0]).find("03/07/1926"), std::string::npos)
        << reading::messages::Text(ceased.notes[0]);
}

TEST(Century, FollowsToday)
{
    // The same code read before 2010: only 1910 was possible then.
    const auto decoded = reading::Decode("RSSMRA10A01H501B", reading::Date{year{2005}, June, day{1}});
    ASSERT_TRUE(decoded.birthDate);
    EXPECT_EQ(*decoded.birthDate, (reading::Date{year{1910}, January, day{1}}));
    EXPECT_FALSE(decoded.otherBirthDate);
}

TEST(Variants, FollowTheDecreeOrder)
{
    const auto variants = reading::Variants("RSSMRA85T10A562S");
    ASSERT_EQ(variants.size(), 128u);
    EXPECT_EQ(variants[0], "RSSMRA85T10A562S");
    EXPECT_EQ(variants[1], "RSSMRA85T10A56NH");
    EXPECT_EQ(variants[2].substr(12, 3), "5S2"); // bit 1: position 13
    EXPECT_EQ(variants[64].substr(6, 2), "U5");  // bit 6: position 6
    EXPECT_EQ(variants[127], "RSSMRAURTMLARSNL");
    EXPECT_EQ(std::set<std::string>(variants.begin(), variants.end()).size(), 128u);

    // Any of them gives the same list.
    EXPECT_EQ(reading::Variants("rssmraurtmlarsnl"), variants);
}

TEST(Variants, NoneForAnUnreadableCode)
{
    EXPECT_TRUE(reading::Variants("RSSMRA85T10A5A2M").empty());
    EXPECT_TRUE(reading::Variants("RSSMRA85").empty());
}

TEST(VerdictWord, IsTheCommandLineWord)
{
    EXPECT_EQ(reading::VerdictWord(Verdict::Valid), "valid");
    EXPECT_EQ(reading::VerdictWord(Verdict::Note), "note");
    EXPECT_EQ(reading::VerdictWord(Verdict::Invalid), "invalid");
}

// A period's sentence and its line of fields give the same ends, for every
// period of every place: a start, an end, both or neither.
TEST(PeriodWords, SentenceAndFieldsGiveTheSameEnds)
{
    std::size_t unknownStarts = 0;
    for (const places::PlacePeriod &period : places::AllPeriods()) {
        const std::string said = reading::messages::PeriodText(period);
        const std::string fields = reading::messages::IsoPeriodText(period);
        const std::string place = std::string(period.name()) + " (" + std::string(period.province()) + ")";
        ASSERT_EQ(fields.substr(0, 5 + place.size()), std::string(period.code()) + " " + place) << fields;
        const std::string span = fields.substr(5 + place.size());
        const bool start = span.starts_with(" 1") || span.starts_with(" 2");
        const bool end = !span.empty() && !span.ends_with("...");
        EXPECT_EQ(said.find(" dal ") != std::string::npos, start) << said << " | " << fields;
        EXPECT_EQ(said.find(" al ") != std::string::npos, end) << said << " | " << fields;
        EXPECT_EQ(said == place, span.empty()) << said << " | " << fields;
        unknownStarts += !start && end;
    }
    // Jugoslavia among them: "fino al 03/02/2003", "... - 2003-02-03".
    EXPECT_GT(unknownStarts, 0u);
    const auto jugoslavia = places::PeriodsOf("Z118");
    ASSERT_EQ(jugoslavia.size(), 1u);
    EXPECT_TRUE(reading::messages::IsoPeriodText(jugoslavia.front()).ends_with(" (EE) ... - 2003-02-03"));
    EXPECT_TRUE(reading::messages::PeriodText(jugoslavia.front()).ends_with(" (EE) fino al 03/02/2003"));
}

} // namespace
