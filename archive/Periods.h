#pragma once

#include "Archive.h"
#include "ListInUse.h"

#include <vector>

namespace archive {

struct PeriodCounts
{
    std::size_t repeated = 0; // rows given twice, dropped
    std::size_t merged = 0;   // rows that continue the one before them day by day
    std::size_t gapsJoined = 0;
};

// Every code of the archive with its periods, and the foreign ones after, in
// code order, then first day. Rows of one code that follow each other day by
// day under the same name, province and second-language name make one period.
// A single day missing between two rows of one code is a slip of the source,
// not a day on which the place had no code: the day joins the row before.
// Rows of one code that overlap contradict each other (ArchiveError naming
// the line), except where the archive is known to list two places under one
// code side by side.
std::vector<places::OwnedPeriod> BuildPeriods(
    const Archive &archive, const std::vector<places::OwnedPeriod> &foreign, PeriodCounts *counts = nullptr);

} // namespace archive
