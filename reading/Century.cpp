#include "Century.h"

namespace reading::century {

namespace {

// A day as one integer that orders as the days do: the candidates are
// weighed for every code of a list.
constexpr int keyOf(int year, unsigned month, unsigned day) { return year * 512 + static_cast<int>(month * 32 + day); }

constexpr int keyOf(Date date) { return keyOf(int{date.year()}, unsigned{date.month()}, unsigned{date.day()}); }

bool hasDay(int year, unsigned month, unsigned day)
{
    return Date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}}.ok();
}

} // namespace

bool HasCandidate(int twoDigitYear, unsigned month, unsigned day, Date today)
{
    return Settle(twoDigitYear, month, day, {}, today).birthYear != 0;
}

Choice Settle(int twoDigitYear, unsigned month, unsigned day, std::span<const places::PlacePeriod> periods, Date today)
{
    Choice choice;
    const int todayKey = keyOf(today);
    // Latest first.
    for (int year = 2000 + twoDigitYear; year >= 1800 + twoDigitYear; year -= 100) {
        const int key = keyOf(year, month, day);
        if (key > todayKey)
            continue;
        if (key < keyOf(Earliest))
            break;
        // Only the end of a month can be missing from some year.
        if (day > 28 && !hasDay(year, month, day))
            continue;
        if (choice.birthYear == 0)
            choice.birthYear = static_cast<std::int16_t>(year);
        const Date date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
        const places::PlacePeriod *period = nullptr;
        for (const auto &each : periods) {
            if (each.covers(date)) {
                period = &each;
                break;
            }
        }
        if (period == nullptr)
            continue;
        if (choice.fitsPlace) {
            choice.otherYear = static_cast<std::int16_t>(year);
            break;
        }
        choice.birthYear = static_cast<std::int16_t>(year);
        choice.period = period;
        choice.fitsPlace = true;
    }
    if (choice.birthYear != 0 && !choice.fitsPlace && !periods.empty())
        choice.period = &periods.back();
    return choice;
}

} // namespace reading::century
