#include "CodeReading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

using namespace std::chrono;

reading::Date on(int y, unsigned m, unsigned d) { return reading::Date{year{y}, month{m}, day{d}}; }

std::string testName(const char *text)
{
    std::string name;
    for (char c : std::string(text))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

struct EncodeCase
{
    const char *name;
    reading::PersonQuery person;
    const char *code; // "" when there is none
    const char *olderPracticeCode;
    std::vector<std::string> errors;
    std::vector<std::string> notes;
    std::vector<std::string> otherCodes; // codes among otherPlaces
};

class EncodeTable : public testing::TestWithParam<EncodeCase>
{
};

TEST_P(EncodeTable, GivesTheCode)
{
    const auto &c = GetParam();
    const auto encoded = reading::Encode(c.person);
    EXPECT_EQ(encoded.code, c.code);
    EXPECT_EQ(encoded.olderPracticeCode, c.olderPracticeCode);
    std::vector<std::string> errors, notes, others;
    for (const auto &f : encoded.errors)
        errors.emplace_back(f.id);
    for (const auto &f : encoded.notes)
        notes.emplace_back(f.id);
    for (const auto *p : encoded.otherPlaces) {
        if (std::find(others.begin(), others.end(), p->code()) == others.end())
            others.emplace_back(p->code());
    }
    EXPECT_EQ(errors, c.errors);
    EXPECT_EQ(notes, c.notes);
    EXPECT_EQ(others, c.otherCodes);
    if (!encoded.code.empty()) {
        ASSERT_NE(encoded.place, nullptr);
        EXPECT_EQ(encoded.place->code(), encoded.code.substr(11, 4));
        // What encode writes, check reads back without a reason.
        EXPECT_NE(reading::Check(encoded.code).verdict, reading::Verdict::Invalid);
    }
}

INSTANTIATE_TEST_SUITE_P(People, EncodeTable,
    testing::Values(EncodeCase{"Vignola MO in 1885", {"Rossi", "Mario", 'M', on(1885, 6, 15), "VIGNOLA (MO)"},
                        "RSSMRA85H15L885I", "", {}, {}, {}},
        EncodeCase{"Sovizzo in 2000", {"Bianchi", "Laura", 'F', on(2000, 4, 10), "Sovizzo"}, "BNCLRA00D50I879C", "", {},
            {}, {"M436"}},
        EncodeCase{"Sovizzo after the merger", {"Bianchi", "Laura", 'F', on(2024, 2, 1), "SOVIZZO (VI)"},
            "BNCLRA24B41M436L", "", {}, {}, {"I879"}},
        EncodeCase{"accented surname", {"Alù", "Marco", 'M', on(1976, 3, 3), "Roma"}, "LAUMRC76C03H501T",
            "LAXMRC76C03H501C", {}, {}, {}},
        EncodeCase{"C caron", {"Čuk", "Anna", 'F', on(1990, 1, 1), "trieste"}, "CKUNNA90A41L424R", "KUXNNA90A41L424H",
            {}, {}, {}},
        EncodeCase{"name without accent or case", {"ROSSI", "MARIA", 'f', on(1960, 1, 1), "paterno"},
            "RSSMRA60A41G371U", "", {}, {}, {"M269"}},
        EncodeCase{"code after it ceased", {"Rossi", "Mario", 'M', on(1963, 12, 27), "i560"}, "RSSMRA63T27I560H", "",
            {}, {"place-not-valid-on-date"}, {}},
        EncodeCase{
            "no such place", {"Rossi", "Mario", 'M', on(1963, 12, 27), "Atlantide"}, "", "", {"place-unknown"}, {}, {}},
        EncodeCase{"two places of that name then", {"Rossi", "Mario", 'M', on(1925, 1, 1), "Vignola"}, "", "",
            {"place-ambiguous"}, {}, {}},
        EncodeCase{"a ceased state by its short name", {"Rossi", "Mario", 'M', on(1960, 1, 1), "Jugoslavia"},
            "RSSMRA60A01Z118P", "", {}, {}, {}},
        EncodeCase{"the end of a state's name is not its short name", {"Rossi", "Mario", 'M', on(1960, 1, 1), "Sud"},
            "", "", {"place-unknown"}, {}, {}},
        EncodeCase{"a municipality only by its whole name", {"Rossi", "Mario", 'M', on(1960, 1, 1), "Giuliano"}, "", "",
            {"place-unknown"}, {}, {}},
        EncodeCase{"no surname", {" ", "Mario", 'M', on(1985, 1, 1), "Roma"}, "", "", {"surname"}, {}, {}},
        EncodeCase{
            "a surname with no letter", {"123-'", "Mario", 'M', on(1985, 1, 1), "Roma"}, "", "", {"surname"}, {}, {}},
        EncodeCase{"a name of symbols alone", {"Rossi", "€ ×", 'M', on(1985, 1, 1), "Roma"}, "", "", {"name"}, {}, {}},
        EncodeCase{"a name of one accented letter", {"Rossi", "È", 'M', on(1985, 1, 1), "Roma"}, "RSSEXX85A01H501F",
            "RSSXXX85A01H501Y", {}, {}, {}},
        EncodeCase{"no such sex", {"Rossi", "Mario", 'X', on(1985, 1, 1), "Roma"}, "", "", {"sex"}, {}, {}},
        EncodeCase{"no such day", {"Rossi", "Mario", 'M', on(1985, 2, 30), "Roma"}, "", "", {"date"}, {}, {}}),
    [](const testing::TestParamInfo<EncodeCase> &info) { return testName(info.param.name); });

struct MatchCase
{
    const char *name;
    const char *code;
    reading::PersonQuery person;
    std::vector<reading::FieldState> states; // surname, name, date, sex, place
    bool matches;
};

class MatchTable : public testing::TestWithParam<MatchCase>
{
};

TEST_P(MatchTable, ComparesFieldByField)
{
    const auto &c = GetParam();
    const auto result = reading::Match(c.code, c.person);
    ASSERT_EQ(result.fields.size(), 5u);
    const char *names[] = {"surname", "name", "date", "sex", "place"};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(result.fields[i].field, names[i]);
        EXPECT_EQ(result.fields[i].state, c.states[i]) << names[i] << ": " << result.fields[i].hint;
        EXPECT_EQ(result.fields[i].hint.empty(), result.fields[i].state == reading::FieldState::Matched) << names[i];
    }
    EXPECT_EQ(result.matches(), c.matches);
}

using enum reading::FieldState;

INSTANTIATE_TEST_SUITE_P(Codes, MatchTable,
    testing::Values(
        MatchCase{"everything", "RSSMRA85T10A562S", {"Rossi", "Mario", 'M', on(1985, 12, 10), "San Giuliano Terme"},
            {Matched, Matched, Matched, Matched, Matched}, true},
        MatchCase{"omocode", "RSSMRAURTMLARSNL", {"Rossi", "Mario", 'M', on(1985, 12, 10), "SAN GIULIANO TERME (PI)"},
            {Matched, Matched, Matched, Matched, Matched}, true},
        MatchCase{"older accent practice", "LAXMRC76C03H501C", {"Alù", "Marco", 'M', on(1976, 3, 3), "Roma"},
            {Matched, Matched, Matched, Matched, Matched}, true},
        MatchCase{"old code of the same place", "BNCLRA24B41I879B",
            {"Bianchi", "Laura", 'F', on(2024, 2, 1), "Sovizzo"}, {Matched, Matched, Matched, Matched, Matched}, true},
        MatchCase{"place given by its new code", "BNCLRA24B41I879B", {"Bianchi", "Laura", 'F', on(2024, 2, 1), "M436"},
            {Matched, Matched, Matched, Matched, Matched}, true},
        MatchCase{"everything else differs", "RSSMRA85T10A562S", {"Rossi", "Marta", 'F', on(1985, 12, 11), "Roma"},
            {Matched, Mismatched, Mismatched, Mismatched, Mismatched}, false},
        MatchCase{"unknown place", "RSSMRA85T10A562S", {"Rossi", "Mario", 'M', on(1985, 12, 10), "Atlantide"},
            {Matched, Matched, Matched, Matched, Unknown}, false},
        MatchCase{"wrong check character", "RSSMRA85T10A562X", {"Rossi", "Mario", 'M', on(1985, 12, 10), "A562"},
            {Matched, Matched, Matched, Matched, Matched}, false},
        MatchCase{"code cut short", "RSSMRA85", {"Rossi", "Mario", 'M', on(1985, 12, 10), "A562"},
            {Unknown, Unknown, Unknown, Unknown, Unknown}, false}),
    [](const testing::TestParamInfo<MatchCase> &info) { return testName(info.param.name); });

struct PlaceHintCase
{
    const char *name;
    const char *place; // as the data give it
    const char *hint;
};

class PlaceHintTable : public testing::TestWithParam<PlaceHintCase>
{
};

// A code of San Giuliano Terme against a place of the data that differs: both
// named by name, province and code.
TEST_P(PlaceHintTable, NamesBothPlaces)
{
    const auto &c = GetParam();
    const auto result = reading::Match("RSSMRA85T10A562S", {"Rossi", "Mario", 'M', on(1985, 12, 10), c.place});
    ASSERT_EQ(result.fields.size(), 5u);
    EXPECT_EQ(result.fields[4].state, reading::FieldState::Mismatched);
    EXPECT_EQ(result.fields[4].hint, c.hint);
}

INSTANTIATE_TEST_SUITE_P(Places, PlaceHintTable,
    testing::Values(
        PlaceHintCase{"by code, later than the birth", "M403",
            "Il codice indica SAN GIULIANO TERME (PI), codice A562; i dati indicano CORIGLIANO-ROSSANO (CS), "
            "codice M403."},
        PlaceHintCase{"by name", "Pisa",
            "Il codice indica SAN GIULIANO TERME (PI), codice A562; i dati indicano PISA (PI), codice G702."},
        PlaceHintCase{"by a name that had two codes", "Sovizzo",
            "Il codice indica SAN GIULIANO TERME (PI), codice A562; i dati indicano «Sovizzo», codici I879, M436."}),
    [](const testing::TestParamInfo<PlaceHintCase> &info) { return testName(info.param.name); });

// The day field, the sex it gives and the omocodic place digits as the check
// of a code reads them and as the comparison with a person's data does: what
// one reads, the other finds matching, and what one cannot read, neither can.
struct FieldsCase
{
    const char *name;
    const char *code;
    char sex;          // 0 when the day field gives none
    unsigned day;      // of December 1985; 0 when there is none
    const char *place; // "" when unreadable
};

class FieldsTable : public testing::TestWithParam<FieldsCase>
{
};

TEST_P(FieldsTable, CheckAndMatchReadAlike)
{
    const auto &c = GetParam();
    const auto decoded = reading::Decode(c.code, on(2026, 1, 1));
    EXPECT_EQ(decoded.sex.value_or(0), c.sex);
    EXPECT_EQ(decoded.birthDate, c.day == 0 ? std::optional<reading::Date>() : on(1985, 12, c.day));
    EXPECT_EQ(decoded.placeCode, c.place);

    const reading::PersonQuery person{
        "Rossi", "Mario", c.sex == 0 ? 'M' : c.sex, on(1985, 12, c.day == 0 ? 1 : c.day), "A562"};
    const auto result = reading::Match(c.code, person);
    ASSERT_EQ(result.fields.size(), 5u);
    EXPECT_EQ(result.fields[2].state, c.day == 0 ? reading::FieldState::Unknown : reading::FieldState::Matched)
        << result.fields[2].hint;
    EXPECT_EQ(result.fields[3].state, c.sex == 0 ? reading::FieldState::Unknown : reading::FieldState::Matched)
        << result.fields[3].hint;
    EXPECT_EQ(result.fields[4].state, *c.place == 0 ? reading::FieldState::Unknown : reading::FieldState::Matched)
        << result.fields[4].hint;
}

INSTANTIATE_TEST_SUITE_P(Codes, FieldsTable,
    testing::Values(FieldsCase{"a man's day", "RSSMRA85T10A562S", 'M', 10, "A562"},
        FieldsCase{"a man's last day", "RSSMRA85T31A562X", 'M', 31, "A562"},
        FieldsCase{"a woman's first day", "RSSMRA85T41A562X", 'F', 1, "A562"},
        FieldsCase{"a woman's last day", "RSSMRA85T71A562X", 'F', 31, "A562"},
        FieldsCase{"day field 0", "RSSMRA85T00A562X", 0, 0, "A562"},
        FieldsCase{"day field 40", "RSSMRA85T40A562X", 0, 0, "A562"},
        FieldsCase{"day field 72", "RSSMRA85T72A562X", 0, 0, "A562"},
        FieldsCase{"an omocodic woman's day", "RSSMRA85TQMA562X", 'F', 1, "A562"},
        FieldsCase{"omocodic place digits", "RSSMRA85T10AR6NX", 'M', 10, "A562"},
        FieldsCase{"a place digit out of place", "RSSMRA85T10A5X2X", 'M', 10, ""},
        FieldsCase{"a digit for the place letter", "RSSMRA85T1095620", 'M', 10, ""}),
    [](const testing::TestParamInfo<FieldsCase> &info) { return testName(info.param.name); });

// A hint is data: an id and the values it speaks of, so that a caller that
// shows no sentence has one to tell the fields' faults apart by.
TEST(MatchHints, AreFindingsWithIds)
{
    struct Case
    {
        const char *code;
        reading::PersonQuery person;
        std::array<const char *, 5> ids; // "" when matched
    };
    const Case cases[] = {
        {"RSSMRA85T10A562S", {"Verdi", "Marta", 'F', on(1985, 12, 11), "Roma"},
            {"surname-differs", "name-differs", "date-differs", "sex-differs", "place-differs"}},
        {"RSSMRA85", {"Rossi", "Mario", 'M', on(1985, 12, 10), "Roma"},
            {"surname-unreadable", "name-unreadable", "date-unreadable", "day-unreadable", "place-unreadable"}},
        {"RSSMRA85T10A562S", {"’", "Mario", 'X', reading::Date{year{1985}, month{2}, day{30}}, "Atlantide"},
            {"surname", "", "birth-date-invalid", "sex-invalid", "place-unknown"}},
    };
    for (const auto &c : cases) {
        const auto result = reading::Match(c.code, c.person);
        ASSERT_EQ(result.fields.size(), 5u);
        for (std::size_t i = 0; i < 5; ++i) {
            const auto &hint = result.fields[i].hint.finding;
            EXPECT_EQ(hint ? hint->id : std::string_view(), c.ids[i]) << c.code << ' ' << result.fields[i].field;
        }
    }
    const auto result = reading::Match("RSSMRA85T10A562S", {"Verdi", "Mario", 'M', on(1985, 12, 10), "A562"});
    ASSERT_TRUE(result.fields[0].hint.finding);
    EXPECT_EQ(result.fields[0].hint.finding->text, "RSSVRD");
    EXPECT_EQ(result.fields[0].hint.finding->number, 3);
}

} // namespace
