#include "Century.h"

namespace reading::century {

namespace {

// A day as one integer that orders as the days do: the candidates are
// weighed for every code of a list.
constexpr int keyOf(int year, unsigned month, unsigned day) { return year * 512 + static_cast<int>(month * 32 + day); }

constexpr int keyOf(Date date) { return keyOf(int{date.year()}, unsigned{date.month()}, unsigned{date.day()}); }

// Whether the day of that year is a candidate: a check of its key first,
// then of the end of a month, which only some years have.
bool hasEnd(int year, unsigned month, unsigned day)
{
    return Date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}}.ok();
}

constexpr bool isCandidate(int year, unsigned month, unsigned day, int todayKey)
{
    const int key = keyOf(year, month, day);
    return key >= keyOf(Earliest) && key <= todayKey && (day <= 28 || hasEnd(year, month, day));
}

constexpr int Hundreds[] = {2000, 1900, 1800}; // latest first

} // namespace

bool HasCandidate(int twoDigitYear, unsigned month, unsigned day, Date today)
{
    for (const int hundreds : Hundreds) {
        if (isCandidate(hundreds + twoDigitYear, month, day, keyOf(today)))
            return true;
    }
    return false;
}

Choice Settle(int twoDigitYear, unsigned month, unsigned day, std::span<const places::PlacePeriod> periods, Date today)
{
    Choice choice;
    const int todayKey = keyOf(today);
    for (const int hundreds : Hundreds) {
        const int year = hundreds + twoDigitYear;
        if (!isCandidate(year, month, day, todayKey))
            continue;
        if (choice.birthYear == 0)
            choice.birthYear = year;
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
            choice.otherYear = year;
            break;
        }
        choice.birthYear = year;
        choice.period = period;
        choice.fitsPlace = true;
    }
    if (choice.birthYear != 0 && !choice.fitsPlace && !periods.empty())
        choice.period = &periods.back();
    return choice;
}

} // namespace reading::century
