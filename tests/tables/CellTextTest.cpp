#include "CellText.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

struct ShownCase
{
    const char *name;
    int id;
    std::string code;
    double value;
    bool dates1904;
    std::string shown;
};

class Shown : public testing::TestWithParam<ShownCase>
{
};

TEST_P(Shown, AsTheSpreadsheetShowsIt)
{
    const auto &c = GetParam();
    EXPECT_EQ(tables::ShownNumber(c.value, tables::ParseNumberFormat(c.id, c.code), c.dates1904), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Formats, Shown,
    testing::Values(ShownCase{"general integer", 0, "", 1234567890, false, "1234567890"},
        ShownCase{"general fraction", 0, "", 0.1 + 0.2, false, "0.3"},
        ShownCase{"built-in short date", 14, "", 31391, false, "10/12/1985"},
        ShownCase{"own date code", 164, "dd/mm/yyyy", 31391, false, "10/12/1985"},
        ShownCase{"date with a locale tag", 165, "[$-410]d mmmm yyyy;@", 31391, false, "10/12/1985"},
        ShownCase{"the 1904 count", 14, "", 29929, true, "10/12/1985"},
        ShownCase{"before the false leap day", 14, "", 59, false, "28/02/1900"},
        ShownCase{"the false leap day", 14, "", 60, false, "29/02/1900"},
        ShownCase{"after the false leap day", 14, "", 61, false, "01/03/1900"},
        ShownCase{"date and time", 22, "", 31391.75, false, "10/12/1985 18:00"},
        ShownCase{"time with seconds", 21, "", 0.5 + 1.0 / 86400, false, "12:00:01"},
        ShownCase{"zero padded", 166, "00000000000", 1234567890, false, "01234567890"},
        ShownCase{"two decimals", 2, "", 1.5, false, "1.50"},
        ShownCase{"own decimals", 167, "#,##0.000", 2.25, false, "2.250"},
        ShownCase{"percent", 10, "", 0.125, false, "12.50%"}, ShownCase{"text format", 49, "@", 42, false, "42"},
        ShownCase{"the quoted text of a format left out", 168, "0\" pz\"", 3, false, "3"},
        ShownCase{"a date past year 9999", 14, "", 3e6, false, "3000000"}),
    [](const testing::TestParamInfo<ShownCase> &info) {
        std::string name;
        for (char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(CellNames, GoBothWays)
{
    for (const std::size_t column : {0u, 25u, 26u, 701u, 702u, 16383u}) {
        std::size_t back = 0;
        std::size_t row = 0;
        ASSERT_TRUE(tables::ParseCellName(tables::CellName(column, 7), back, row)) << column;
        EXPECT_EQ(back, column);
        EXPECT_EQ(row, 7u);
    }
    EXPECT_EQ(tables::ColumnName(16383), "XFD");
    std::size_t column = 0;
    std::size_t row = 0;
    EXPECT_FALSE(tables::ParseCellName("B", column, row));
    EXPECT_FALSE(tables::ParseCellName("7", column, row));
    EXPECT_FALSE(tables::ParseCellName("B0", column, row));
    EXPECT_FALSE(tables::ParseCellName("ABCD1", column, row));
}

} // namespace
