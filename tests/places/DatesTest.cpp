/*
 * Checks how dates are written as text and read back. Writing covers the day-first form for people
 * and the year-first ISO form, which can also be appended to a row under construction. Reading
 * sends one table through places::ParseDate, where each row pairs a text with a DateForm and the
 * date expected, or nullopt when that form refuses the text. Some texts appear under two forms,
 * because one takes what the other turns down.
 */
#include "Dates.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using places::DateForm;

// The chrono parts are stored without checking that such a day exists, so a row must name a real
// date when it expects one.
places::Date on(int year, unsigned month, unsigned day)
{
    return places::Date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
}

TEST(Dates, WrittenForPeopleAndForMachines)
{
    EXPECT_EQ(places::DateText(on(1985, 12, 10)), "10/12/1985");
    EXPECT_EQ(places::DateText(on(1866, 1, 2)), "02/01/1866");
    EXPECT_EQ(places::IsoDateText(on(1985, 12, 10)), "1985-12-10");
    // The row starts with text in it to show that the date is added after what is there and
    // replaces nothing.
    std::string row = "x;";
    places::AppendIsoDate(row, on(2003, 2, 3));
    EXPECT_EQ(row, "x;2003-02-03");
}

struct ParseCase
{
    const char *name;
    const char *text;
    DateForm form;
    std::optional<places::Date> day;
};

class ParseDate : public testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseDate, ReadsOnlyTheFormsAsked)
{
    EXPECT_EQ(places::ParseDate(GetParam().text, GetParam().form), GetParam().day);
}

// Exact wants two digits for day and month, so 1/2/1985 fails there, while AsTyped reads it day
// first as 1 February. AsTyped takes slashes, dots or dashes, but the same one twice: 31/03-1985
// is refused. The calendar counts too: 29/02/2000 is a day, 1900-02-29 is not. The names become
// test names unchanged, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Forms, ParseDate,
    testing::Values(ParseCase{"iso", "1985-12-10", DateForm::Iso, on(1985, 12, 10)},
        ParseCase{"iso_refuses_italian", "10/12/1985", DateForm::Iso, std::nullopt},
        ParseCase{"exact_takes_italian", "10/12/1985", DateForm::Exact, on(1985, 12, 10)},
        ParseCase{"exact_takes_iso", "1985-12-10", DateForm::Exact, on(1985, 12, 10)},
        ParseCase{"exact_wants_every_digit", "1/2/1985", DateForm::Exact, std::nullopt},
        ParseCase{"exact_refuses_a_sign", "-985-12-10", DateForm::Exact, std::nullopt},
        ParseCase{"typed_with_one_digit", "1/2/1985", DateForm::AsTyped, on(1985, 2, 1)},
        ParseCase{"typed_with_dots", "31.03.1985", DateForm::AsTyped, on(1985, 3, 31)},
        ParseCase{"typed_with_dashes", "31-3-1985", DateForm::AsTyped, on(1985, 3, 31)},
        ParseCase{"typed_year_first", "1985/03/31", DateForm::AsTyped, on(1985, 3, 31)},
        ParseCase{"typed_every_digit", "31/03/1985", DateForm::AsTyped, on(1985, 3, 31)},
        ParseCase{"typed_iso", "1985-03-31", DateForm::AsTyped, on(1985, 3, 31)},
        ParseCase{"typed_year_first_with_dots", "1985.03.31", DateForm::AsTyped, on(1985, 3, 31)},
        ParseCase{"typed_two_separators", "31/03-1985", DateForm::AsTyped, std::nullopt},
        ParseCase{"typed_year_first_two_separators", "1985-03/31", DateForm::AsTyped, std::nullopt},
        ParseCase{"typed_no_such_day", "30/02/1985", DateForm::AsTyped, std::nullopt},
        ParseCase{"typed_leap_day", "29/02/2000", DateForm::AsTyped, on(2000, 2, 29)},
        ParseCase{"typed_no_leap_day_in_1900", "1900-02-29", DateForm::AsTyped, std::nullopt},
        ParseCase{"typed_no_31st_of_april", "31/04/1985", DateForm::AsTyped, std::nullopt},
        ParseCase{"typed_day_zero", "00/04/1985", DateForm::AsTyped, std::nullopt},
        ParseCase{"typed_month_13", "01/13/1985", DateForm::AsTyped, std::nullopt},
        ParseCase{"typed_year_zero", "01/01/0000", DateForm::AsTyped, std::nullopt},
        ParseCase{"typed_letter", "3l/03/1985", DateForm::AsTyped, std::nullopt},
        ParseCase{"typed_two_digit_year", "31/03/85", DateForm::AsTyped, std::nullopt},
        ParseCase{"typed_four_parts", "31/03/1985/1", DateForm::AsTyped, std::nullopt},
        ParseCase{"typed_empty_part", "31//1985", DateForm::AsTyped, std::nullopt},
        ParseCase{"no_such_day", "1985-02-30", DateForm::Iso, std::nullopt},
        ParseCase{"leap_day", "29/02/2000", DateForm::Exact, on(2000, 2, 29)},
        ParseCase{"year_zero", "0000-01-01", DateForm::Iso, std::nullopt},
        ParseCase{"blank_around", " 1985-12-10", DateForm::Iso, std::nullopt}),
    [](const testing::TestParamInfo<ParseCase> &info) { return std::string(info.param.name); });

} // namespace
