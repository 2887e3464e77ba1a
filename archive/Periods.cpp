#include "Periods.h"

#include "ArchiveError.h"
#include "ArchiveWording.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace archive {
namespace {

// FILAGO and MARNE share D588 from 1861 to 1928, as they did in fact.
const std::set<std::string, std::less<>> SharedCodes = {"D588"};

struct Working
{
    places::OwnedPeriod period;
    std::size_t line;

    auto key() const
    {
        return std::tie(period.code, period.first, period.last, period.name, period.province, period.alternative);
    }
    bool sameData(const Working &other) const
    {
        return std::tie(period.name, period.province, period.alternative)
            == std::tie(other.period.name, other.period.province, other.period.alternative);
    }
};

places::Date nextDay(places::Date day) { return places::Date{std::chrono::sys_days{day} + std::chrono::days{1}}; }

} // namespace

std::vector<places::OwnedPeriod> BuildPeriods(
    const Archive &archive, const std::vector<places::OwnedPeriod> &foreign, PeriodCounts *counts)
{
    PeriodCounts tally;
    std::vector<Working> rows;
    rows.reserve(archive.rows.size());
    for (const ArchiveRow &row : archive.rows)
        rows.push_back({{row.code, row.first, row.last, row.name, row.province, row.alternative}, row.line});
    std::sort(rows.begin(), rows.end(), [](const Working &a, const Working &b) { return a.key() < b.key(); });
    // A row given twice says nothing new; dropped before rows are joined.
    const auto repeated
        = std::unique(rows.begin(), rows.end(), [](const Working &a, const Working &b) { return a.key() == b.key(); });
    tally.repeated = static_cast<std::size_t>(rows.end() - repeated);
    rows.erase(repeated, rows.end());

    std::vector<places::OwnedPeriod> periods;
    periods.reserve(rows.size() + foreign.size());
    std::vector<Working> kept;
    for (std::size_t k = 0; k < rows.size();) {
        std::size_t end = k;
        while (end < rows.size() && rows[end].period.code == rows[k].period.code)
            ++end;
        kept.clear();
        for (; k < end; ++k) {
            const Working &row = rows[k];
            Working *previous = kept.empty() ? nullptr : &kept.back();
            if (previous && previous->period.last != places::OpenEnd) {
                const places::Date after = nextDay(previous->period.last);
                const bool oneDayMissing = nextDay(after) == row.period.first;
                if (oneDayMissing)
                    ++tally.gapsJoined;
                if (after == row.period.first || oneDayMissing) {
                    if (previous->sameData(row)) {
                        previous->period.last = row.period.last;
                        tally.merged += !oneDayMissing;
                        continue;
                    }
                    previous->period.last = after == row.period.first ? previous->period.last : after;
                }
            }
            if (previous && row.period.first <= previous->period.last && !SharedCodes.contains(row.period.code))
                throw ArchiveError(row.line,
                    said(
                        CALCOD_WORDING("archive", "%1 %2 dal %3 si sovrappone al suo periodo fino al %4 della riga %5"),
                        {row.period.code, row.period.name, DayText(row.period.first), DayText(previous->period.last),
                            std::to_string(previous->line)}));
            kept.push_back(row);
        }
        for (Working &row : kept)
            periods.push_back(std::move(row.period));
    }
    for (const places::OwnedPeriod &period : foreign)
        periods.push_back(period);
    std::stable_sort(periods.begin(), periods.end(), [](const places::OwnedPeriod &a, const places::OwnedPeriod &b) {
        return std::tie(a.code, a.first) < std::tie(b.code, b.first);
    });
    if (counts)
        *counts = tally;
    return periods;
}

} // namespace archive
