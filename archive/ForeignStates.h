#pragma once

#include "ListInUse.h"

#include <filesystem>
#include <string>
#include <vector>

// The foreign states and territories with a Z code, from ISTAT's lists of
// states and of ceased states, ANPR's table of foreign states and the
// project's own lists (codes the tax agency gives that those lack, and the
// days ceased states ended). Read at build time only.
namespace archive {

struct ForeignSources
{
    std::filesystem::path istatStates;
    std::filesystem::path istatCeased;
    std::filesystem::path anprStates;
    std::filesystem::path territories; // the project's: code, name, first, last, sources
    std::filesystem::path ceasedDays;  // the project's: code, name, last day, source
};

// One period per code, in code order. Throws ArchiveError naming the file
// and line of a fault.
std::vector<places::OwnedPeriod> ReadForeignStates(const ForeignSources &sources);

// A whole file, refused before reading when it is not a regular file or is
// larger than limit; throws ArchiveError.
std::string ReadWholeFile(const std::filesystem::path &path, std::uintmax_t limit);

} // namespace archive
