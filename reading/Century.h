#pragma once

#include "PlaceHistory.h"

#include <cstdint>
#include <optional>
#include <span>

// A code gives only two digits of the year. Of 18yy, 19yy and 20yy, the dates
// between 1 January 1870 (nobody born earlier was alive when codes were first
// issued) and today are the candidates, and the place's dates pick one. An
// older candidate that fits the place too is offered whatever the age: people
// born in 1890 were given codes from 1976.
namespace reading::century {

using places::Date;

inline constexpr Date Earliest{std::chrono::year{1870}, std::chrono::January, std::chrono::day{1}};

// True when some candidate year has that day: 29 February needs a leap year.
bool HasCandidate(int twoDigitYear, unsigned month, unsigned day, Date today);

// Plain values, the month and day being the caller's; small enough to be
// given back in two registers.
struct Choice
{
    const places::PlacePeriod *period = nullptr; // the period covering the birth, else the latest
    std::int16_t birthYear = 0;                  // the latest candidate that fits the place, else the latest; 0: none
    std::int16_t otherYear = 0;                  // the next older candidate that fits the place too; 0: none
    bool fitsPlace = false;
};

// periods may be empty (place unknown): then the latest candidate.
Choice Settle(int twoDigitYear, unsigned month, unsigned day, std::span<const places::PlacePeriod> periods, Date today);

} // namespace reading::century
