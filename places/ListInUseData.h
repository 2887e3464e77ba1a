#pragma once

#include "ListInUse.h"
#include "PlaceTable.h"

// The parts of a list that the lookups walk. Private to the library.
namespace places {

struct ListData
{
    std::span<const PlacePeriod> periods;
    const table::SlotStarts *starts = nullptr;
    std::span<const std::uint16_t> nameOrder;
    std::size_t codeTotal = 0;
    const ListOrigin *origin = nullptr;
};

const ListData &InUse();

} // namespace places
