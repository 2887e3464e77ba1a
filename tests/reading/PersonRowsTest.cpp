// The reading of person columns, as offices fill them in.
#include "PersonRows.h"
#include "DateText.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

using reading::Date;
using namespace std::chrono;

std::string testName(const std::string &text)
{
    std::string name;
    for (char c : text)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

struct DateCase
{
    const char *name;
    const char *text;
    std::optional<Date> date;
    reading::dates::DateFault fault;
};

class BirthDates : public testing::TestWithParam<DateCase>
{
};

TEST_P(BirthDates, ReadAsWritten)
{
    const auto &c = GetParam();
    const auto read = reading::dates::Read(c.text);
    EXPECT_EQ(read.date, c.date);
    EXPECT_EQ(read.fault, c.fault);
}

using enum reading::dates::DateFault;
constexpr Date March31{year{1985}, month{3}, day{31}};
constexpr Date March1{year{1985}, month{3}, day{1}};

INSTANTIATE_TEST_SUITE_P(Forms, BirthDates,
    testing::Values(DateCase{"slashes", "31/03/1985", March31, None},
        DateCase{"one digit day and month", "1/3/1985", March1, None}, DateCase{"dashes", "31-03-1985", March31, None},
        DateCase{"dots", "31.03.1985", March31, None}, DateCase{"year first", "1985-03-31", March31, None},
        DateCase{"blanks around", "  31/03/1985 ", March31, None},
        DateCase{"sheet date and time", "31/03/1985 00:00", March31, None},
        DateCase{"workbook iso date time", "1985-03-31T00:00:00", March31, None},
        DateCase{"two digit year", "31/03/85", std::nullopt, TwoDigitYear},
        DateCase{"two digit year with dashes", "1-3-85", std::nullopt, TwoDigitYear},
        DateCase{"no such day", "31/02/1985", std::nullopt, Unreadable},
        DateCase{"month thirteen", "01/13/1985", std::nullopt, Unreadable},
        DateCase{"mixed separators", "31/03-1985", std::nullopt, Unreadable},
        DateCase{"sheet serial number", "31137", std::nullopt, Unreadable},
        DateCase{"words", "marzo 1985", std::nullopt, Unreadable},
        DateCase{"three digit year", "31/03/985", std::nullopt, Unreadable},
        DateCase{"empty", "", std::nullopt, Unreadable}),
    [](const testing::TestParamInfo<DateCase> &info) { return testName(info.param.name); });

struct SexCase
{
    const char *text;
    std::optional<char> sex;
};

class Sexes : public testing::TestWithParam<SexCase>
{
};

TEST_P(Sexes, ReadInAnyCase) { EXPECT_EQ(reading::ReadSex(GetParam().text), GetParam().sex); }

INSTANTIATE_TEST_SUITE_P(Words, Sexes,
    testing::Values(SexCase{"M", 'M'}, SexCase{"f", 'F'}, SexCase{"Maschio", 'M'}, SexCase{"FEMMINA", 'F'},
        SexCase{"uomo", 'M'}, SexCase{"Donna", 'F'}, SexCase{"male", 'M'}, SexCase{"Female", 'F'}, SexCase{" m ", 'M'},
        SexCase{"X", std::nullopt}, SexCase{"MF", std::nullopt}, SexCase{"", std::nullopt}),
    [](const testing::TestParamInfo<SexCase> &info) {
        return std::to_string(info.index) + "_" + testName(info.param.text);
    });

struct HeaderCase
{
    const char *name;
    std::vector<std::string> header;
    reading::PersonColumns columns;
};

class PersonHeaderWords : public testing::TestWithParam<HeaderCase>
{
};

TEST_P(PersonHeaderWords, FindTheColumns)
{
    const auto found = reading::FindPersonColumns(GetParam().header);
    const auto &wanted = GetParam().columns;
    EXPECT_EQ(found.surname, wanted.surname);
    EXPECT_EQ(found.name, wanted.name);
    EXPECT_EQ(found.sex, wanted.sex);
    EXPECT_EQ(found.birthDate, wanted.birthDate);
    EXPECT_EQ(found.birthPlace, wanted.birthPlace);
    EXPECT_EQ(found.province, wanted.province);
}

INSTANTIATE_TEST_SUITE_P(Languages, PersonHeaderWords,
    testing::Values(
        HeaderCase{"italian", {"Cognome", "Nome", "Sesso", "Data di nascita", "Luogo di nascita", "Provincia"},
            {0, 1, 2, 3, 4, 5}},
        HeaderCase{"english", {"Surname", "Name", "Sex", "Birth date", "Birthplace"}, {0, 1, 2, 3, 4, -1}},
        HeaderCase{"short forms", {"NOMI", "COGNOME", "M/F", "Nato il", "Nato a", "Prov."}, {1, 0, 2, 3, 4, 5}},
        HeaderCase{"accents and blanks", {" cognome ", "Nome", "DOB", "SÈSSO", "Comune di nascita", "Stato"},
            {0, 1, 3, 2, 4, 5}},
        HeaderCase{"none", {"Matricola", "Reparto"}, {-1, -1, -1, -1, -1, -1}}),
    [](const testing::TestParamInfo<HeaderCase> &info) { return testName(info.param.name); });

TEST(PersonColumnsChosen, ByNameOrNumber)
{
    const std::vector<std::string> header = {"A", "B", "C", "Quando", "Dove"};
    const auto columns = reading::ChoosePersonColumns(header, "surname=1,nome=B,sex=3,birth_date=quando,luogo=Dove");
    EXPECT_TRUE(columns.complete());
    EXPECT_EQ(columns.surname, 0);
    EXPECT_EQ(columns.name, 1);
    EXPECT_EQ(columns.birthDate, 3);
    EXPECT_EQ(columns.birthPlace, 4);
    EXPECT_THROW(reading::ChoosePersonColumns(header, "surname=Cognome"), std::invalid_argument);
    EXPECT_THROW(reading::ChoosePersonColumns(header, "altezza=2"), std::invalid_argument);
    EXPECT_EQ(reading::FindPersonColumns(header).missing(), "Cognome, Nome, Sesso, Data di nascita, Luogo di nascita");
}

struct RowCase
{
    const char *name;
    std::vector<std::string> cells; // Cognome, Nome, Sesso, Data di nascita, Luogo di nascita, Provincia
    std::string code;               // empty when none
    std::string errors;             // ids, ";" between
    std::string notes;
};

class PersonRowsEncoded : public testing::TestWithParam<RowCase>
{
};

const std::vector<std::string> Header = {"Cognome", "Nome", "Sesso", "Data di nascita", "Luogo di nascita", "Prov."};
constexpr Date Today{year{2026}, month{6}, day{1}};

TEST_P(PersonRowsEncoded, GiveTheCodeOrTheReasons)
{
    const auto &c = GetParam();
    const auto columns = reading::FindPersonColumns(Header);
    const auto encoded = reading::EncodeRow(c.cells, columns, Header, Today);
    const auto cells = reading::EncodedCells(encoded, false);
    EXPECT_EQ(cells[0], c.code);
    EXPECT_EQ(cells[2], c.errors);
    EXPECT_EQ(cells[3], c.notes);
}

INSTANTIATE_TEST_SUITE_P(Cells, PersonRowsEncoded,
    testing::Values(RowCase{"name and province", {"Rossi", "Mario", "M", "10/12/1985", "San Giuliano Terme", "PI"},
                        "RSSMRA85T10A562S", "", ""},
        RowCase{
            "ambiguous without province", {"Russo", "Ugo", "M", "05/05/1990", "Castro", ""}, "", "place-ambiguous", ""},
        RowCase{"ambiguous settled by province", {"Russo", "Ugo", "M", "05/05/1990", "Castro", "LE"},
            "RSSGUO90E05M261K", "", ""},
        RowCase{"foreign state in the province column", {"Gialli", "Piero", "M", "01-02-1950", "Parigi", "Francia"},
            "GLLPRI50B01Z110X", "", ""},
        RowCase{"reasons of every cell", {"Neri", "Luca", "X", "12/03/85", "#N/D", ""}, "",
            "sex-unreadable;date-two-digit-year;place-cell-error", ""},
        RowCase{"future date", {"Esposito", "Gennaro", "maschio", "2030-01-01", "Napoli", "NA"}, "", "date-future", ""},
        RowCase{"no letter in the name", {"Rossi", "123", "M", "10/12/1985", "A562", ""}, "", "name", ""},
        RowCase{"short row", {"Rossi", "Mario", "M"}, "", "date-missing;place-missing", ""},
        RowCase{"header again", Header, "", "", "repeated-header"}),
    [](const testing::TestParamInfo<RowCase> &info) { return testName(info.param.name); });

// The searches kept for a whole list give each row what it gets alone, a
// cadastral code and a name met again included.
TEST(PersonRowsEncoded, WithTheSearchesKeptGiveWhatTheyGiveAlone)
{
    const auto columns = reading::FindPersonColumns(Header);
    const std::vector<std::vector<std::string>> rows = {{"Conti", "Ugo", "M", "07/07/1960", "H501", ""},
        {"Conti", "Eva", "F", "08/08/1961", "H501", ""}, {"Russo", "Ugo", "M", "05/05/1990", "Castro", ""},
        {"Russo", "Ugo", "M", "05/05/1990", "Castro", "LE"},
        {"Gialli", "Piero", "M", "01/02/1950", "Parigi", "Francia"},
        {"Gialli", "Pia", "F", "01/02/1951", "Parigi", "Francia"},
        {"Bruni", "Sara", "F", "05/05/1990", "Atlantide", ""}, {"Bruni", "Sara", "F", "05/05/1990", "Atlantide", ""},
        // One text on days of different periods: an answer kept for one
        // day must not be given for another.
        {"Ferri", "Nadia", "F", "01/01/1970", "Corigliano Calabro", "CS"},
        {"Ferri", "Nadia", "F", "01/01/2019", "Corigliano Calabro", "CS"},
        {"Ferri", "Nadia", "F", "30/03/2018", "Corigliano Calabro", "CS"},
        {"Ferri", "Nadia", "F", "31/03/2018", "Corigliano Calabro", "CS"},
        {"Ferri", "Nadia", "F", "02/01/1970", "Corigliano Calabro", "CS"},
        {"Lupo", "Ugo", "M", "05/05/2015", "Montoro", ""}, {"Lupo", "Ugo", "M", "05/05/1990", "Montoro", ""},
        {"Lupo", "Ugo", "M", "06/05/2015", "Montoro", ""}};
    reading::placequery::Searches searches;
    for (int round = 0; round < 2; ++round)
        for (const auto &cells : rows) {
            const auto alone = reading::EncodedCells(reading::EncodeRow(cells, columns, Header, Today), true);
            const auto kept = reading::EncodedCells(reading::EncodeRow(cells, columns, Header, Today, &searches), true);
            EXPECT_EQ(kept, alone) << cells[0] << " " << cells[4];
        }
    EXPECT_EQ(reading::EncodedCells(reading::EncodeRow(rows[0], columns, Header, Today, &searches), false)[0],
        "CNTGUO60L07H501U");
}

} // namespace
