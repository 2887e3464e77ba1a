#pragma once

#include "Archive.h"
#include "ListInUse.h"

#include <string>
#include <vector>

// The window's register of places (cdcmn.cff): one 29-byte record per code,
// the municipalities of today, those suppressed since 1880 and the foreign
// states, under names of at most 20 Windows-1252 characters that no two
// entries of one province share, in the order the selector shows them.
namespace archive {

struct RegisterCounts
{
    std::size_t current = 0;
    std::size_t suppressed = 0;
    std::size_t foreign = 0;
    std::size_t dated = 0; // suppressed entries given their last year to stay distinct
};

// The register's bytes. foreign holds the foreign periods (one name per
// code: its latest). Throws ArchiveError when two entries would read alike
// and no rule tells them apart.
std::string BuildRegister(
    const Archive &archive, const std::vector<places::OwnedPeriod> &foreign, RegisterCounts *counts = nullptr);

// name in Windows-1252: letters the code page lacks lose their marks (Č is
// C), PATERNÒ keeps its accent. Throws ArchiveError for a letter with no form.
std::string RegisterName(std::string_view utf8Name);

} // namespace archive
