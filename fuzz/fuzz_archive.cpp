// Any bytes as an archive of municipalities to take in: reading it either
// refuses it with the archive's own error or gives rows that the converter
// turns into periods in code order and whole 29-byte register records.
#include "Archive.h"
#include "ArchiveError.h"
#include "FuzzCheck.h"
#include "ListInUse.h"
#include "Periods.h"
#include "Register.h"

#include <cstdint>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text = archive::ArchiveText({reinterpret_cast<const char *>(data), size});
    try {
        const archive::Archive read = archive::ReadArchive(text);
        FUZZ_CHECK(!read.rows.empty());
        for (const archive::ArchiveRow &row : read.rows) {
            FUZZ_CHECK(row.code.size() == 4 && row.province.size() == 2 && !row.name.empty());
            FUZZ_CHECK(row.first <= row.last);
        }
        const auto periods = archive::BuildPeriods(read, {});
        for (std::size_t k = 1; k < periods.size(); ++k)
            FUZZ_CHECK(periods[k - 1].code <= periods[k].code);
        places::MakePlaceList(periods, {});
        const std::string records = archive::BuildRegister(read, {});
        FUZZ_CHECK(records.size() % 29 == 0);
    } catch (const archive::ArchiveError &) {
        // Refused, with the line where it can: what the import shows.
    } catch (const std::invalid_argument &) {
        // More periods than a list can index.
    }
    return 0;
}
