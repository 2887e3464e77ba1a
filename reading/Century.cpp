#include "Century.h"

namespace reading::century {

namespace {

using namespace std::chrono;

// Latest first.
int candidates(int twoDigitYear, unsigned month, unsigned day, Date today, Date (&out)[3])
{
    int count = 0;
    for (int hundreds : {2000, 1900, 1800}) {
        const Date candidate{year{hundreds + twoDigitYear}, std::chrono::month{month}, std::chrono::day{day}};
        // Only the end of a month can be missing from some year.
        if ((day <= 28 || candidate.ok()) && Earliest <= candidate && candidate <= today)
            out[count++] = candidate;
    }
    return count;
}

const places::PlacePeriod *covering(std::span<const places::PlacePeriod> periods, Date day)
{
    for (const auto &period : periods) {
        if (period.covers(day))
            return &period;
    }
    return nullptr;
}

} // namespace

bool HasCandidate(int twoDigitYear, unsigned month, unsigned day, Date today)
{
    Date found[3];
    return candidates(twoDigitYear, month, day, today, found) > 0;
}

Choice Settle(int twoDigitYear, unsigned month, unsigned day, std::span<const places::PlacePeriod> periods, Date today)
{
    Choice choice;
    Date found[3];
    const int count = candidates(twoDigitYear, month, day, today, found);
    if (count == 0)
        return choice;

    for (int i = 0; i < count; ++i) {
        const auto *period = covering(periods, found[i]);
        if (period == nullptr)
            continue;
        if (!choice.fitsPlace) {
            choice.birth = found[i];
            choice.period = period;
            choice.fitsPlace = true;
        } else {
            choice.other = found[i];
            break;
        }
    }
    if (!choice.fitsPlace) {
        choice.birth = found[0];
        choice.period = periods.empty() ? nullptr : &periods.back();
    }
    return choice;
}

} // namespace reading::century
