#include "Columns.h"
#include "CodeShape.h"
#include "DelimitedReader.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

std::string testName(const std::string &text)
{
    std::string name;
    for (char c : text)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

class CodeHeader : public testing::TestWithParam<const char *>
{
};

TEST_P(CodeHeader, NamesTheCodeColumn)
{
    EXPECT_EQ(tables::FindColumn({"Nome", GetParam(), "Note"}, tables::Field::Code), 1);
}

INSTANTIATE_TEST_SUITE_P(Headers, CodeHeader,
    testing::Values("codice fiscale", "codice_fiscale", "codicefiscale", "cod. fisc.", "CF", "C.F.", "fiscal code",
        "tax code", " Codice  Fiscale ", "CÓDICE FÌSCALE", "Cod.Fiscale"),
    [](const testing::TestParamInfo<const char *> &info) {
        return std::to_string(info.index) + "_" + testName(info.param);
    });

TEST(CodeHeader, OtherWordsAreNot)
{
    EXPECT_EQ(tables::FindColumn({"Nome", "Codice cliente", "Fiscalità", "CAP"}, tables::Field::Code), -1);
}

TEST(PersonHeaders, AreFoundAlike)
{
    const std::vector<std::string> header = {"Cognome", "Nome", "Sesso", "Data di nascita", "Comune di nascita"};
    EXPECT_EQ(tables::FindColumn(header, tables::Field::Surname), 0);
    EXPECT_EQ(tables::FindColumn(header, tables::Field::Name), 1);
    EXPECT_EQ(tables::FindColumn(header, tables::Field::Sex), 2);
    EXPECT_EQ(tables::FindColumn(header, tables::Field::BirthDate), 3);
    EXPECT_EQ(tables::FindColumn(header, tables::Field::BirthPlace), 4);
}

struct ColumnCase
{
    const char *name;
    std::vector<std::vector<std::string>> rows;
    std::string choice;
    int column;
    bool header;
};

class CodeColumn : public testing::TestWithParam<ColumnCase>
{
};

TEST_P(CodeColumn, IsFoundWithOrWithoutAHeader)
{
    const auto &c = GetParam();
    const auto found = tables::FindCodeColumn(c.rows, c.choice, reading::LooksLikeCode);
    EXPECT_EQ(found.column, c.column);
    EXPECT_EQ(found.header, c.header);
}

INSTANTIATE_TEST_SUITE_P(Lists, CodeColumn,
    testing::Values(ColumnCase{"named", {{"nome", "CF"}, {"Mario", "RSSMRA85T10A562S"}}, "", 1, true},
        ColumnCase{"cells like codes under an unknown header",
            {{"a", "b"}, {"Mario", "RSSMRA85T10A562S"}, {"Anna", "rssmra85t10a562x"}}, "", 1, true},
        ColumnCase{"codes only", {{"RSSMRA85T10A562S"}, {"RSSMRA85T10A562X"}}, "", 0, false},
        ColumnCase{"an omocodic code first", {{"RSSMRAURTMLARSNL"}, {"RSSMRA85T10A562S"}}, "", 0, false},
        ColumnCase{"a numeric code", {{"Ditta", "01234567890"}}, "", 1, false},
        ColumnCase{"a wrong first code keeps its row", {{"XYZ"}, {"ABC"}}, "", 0, false},
        ColumnCase{"nothing like a code", {{"nome", "cognome"}, {"Mario", "Rossi"}}, "", -1, false},
        ColumnCase{"by number over a header", {{"nome", "altro"}, {"x", "RSSMRA85T10A562S"}}, "2", 1, true},
        ColumnCase{"by number over codes", {{"RSSMRA85T10A562S", "RSSMRA85T10A562X"}}, "2", 1, false},
        ColumnCase{"by name", {{"CF", "CF genitore"}, {"RSSMRA85T10A562S", "x"}}, "cf  GENITORE", 1, true},
        ColumnCase{"empty", {}, "", -1, false}),
    [](const testing::TestParamInfo<ColumnCase> &info) { return testName(info.param.name); });

TEST(CodeColumn, AMissingNameIsAnError)
{
    EXPECT_THROW(tables::FindCodeColumn({{"a", "b"}}, "codice", reading::LooksLikeCode), std::invalid_argument);
}

// The table's reader knows no code of its own: the caller says what one looks
// like, and without a shape only the header's words tell.
TEST(CodeColumn, IsWhatTheCallerSaysACodeIs)
{
    const std::vector<std::vector<std::string>> rows = {
        {"a", "b", "c"}, {"RSSMRA85T10A562S", "X-0001", "x"}, {"RSSMRA85T10A562X", "X-0002", "y"}};
    const auto tickets = [](std::string_view cell) { return cell.starts_with("X-"); };
    EXPECT_EQ(tables::FindCodeColumn(rows, "", tickets).column, 1);
    EXPECT_EQ(tables::FindCodeColumn(rows, "", reading::LooksLikeCode).column, 0);
    EXPECT_EQ(tables::FindCodeColumn(rows, "", {}).column, -1);
    EXPECT_EQ(tables::FindHeader(rows, "", -1, tickets).column, 1);
    EXPECT_EQ(tables::FindHeader(rows, "", -1, tickets).row, 0);
    EXPECT_EQ(tables::FindHeader({{"nome", "CF"}, {"Mario", "X-0001"}}, "", -1, {}).column, 1);
}

struct DelimiterCase
{
    const char *name;
    std::string start;
    char delimiter;
};

class Delimiter : public testing::TestWithParam<DelimiterCase>
{
};

TEST_P(Delimiter, IsFoundFromTheFirstLines)
{
    EXPECT_EQ(tables::DelimitedReader::FindDelimiter(GetParam().start), GetParam().delimiter);
}

INSTANTIATE_TEST_SUITE_P(Files, Delimiter,
    testing::Values(DelimiterCase{"comma", "a,b,c\n1,2,3\n", ','},
        DelimiterCase{"semicolon with decimal commas", "a;b;c\n1,5;2;3\n2;2,25;1,1\n", ';'},
        DelimiterCase{"tab", "a\tb\nx, y\tz\n", '\t'},
        DelimiterCase{"quoted semicolons", "nome,cf\n\"Rossi; Mario\",X\n\"Bianchi; Anna\",Y\n", ','},
        DelimiterCase{"one column", "RSSMRA85T10A562S\nRSSMRA85T10A562X\n", ','},
        DelimiterCase{"a line cut off at the end", "a;b\n1;2\n3;4,5,6,7,8", ';'},
        DelimiterCase{"a title without the delimiter",
            "Elenco del personale al 31/12/2024\nCognome;Nome;Codice Fiscale\nRossi;Mario;X\nBianchi;Anna;Y\n", ';'},
        DelimiterCase{"a title with a comma",
            "Dipendenti, sede di Pisa\nCognome;Nome;Codice Fiscale\nRossi;Mario;X\nBianchi;Anna;Y\n", ';'},
        DelimiterCase{"a quoted field of two lines",
            "Elenco\nnome;note;cf\nRossi;\"una, due\ntre, quattro\";X\nBianchi;;Y\n", ';'}),
    [](const testing::TestParamInfo<DelimiterCase> &info) { return testName(info.param.name); });

} // namespace
