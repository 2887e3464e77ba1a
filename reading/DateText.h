#pragma once

#include "PlaceHistory.h"

#include <optional>
#include <string_view>

// Dates as people and spreadsheets write them.
namespace reading::dates {

using places::Date;

// Nobody born before the Kingdom of Italy has a code to compute.
inline constexpr int EarliestBirthYear = 1861;

enum class DateFault {
    None,
    Unreadable,   // no date, or one that does not exist
    TwoDigitYear, // "12/03/85": which century is not said
};

struct ReadDate
{
    std::optional<Date> date;
    DateFault fault = DateFault::Unreadable;
};

// "31/03/1985", "1/3/1985", "31-03-1985", "31.03.1985", "1985-03-31", and
// what a sheet shows for a date cell ("31/03/1985 00:00", "1985-03-31T00:00:00").
// Blanks around are allowed.
ReadDate Read(std::string_view text);

} // namespace reading::dates
