#pragma once

#include "PlaceHistory.h"

#include <memory>
#include <string>
#include <vector>

// A list of dated places other than the one compiled in: one taken in from a
// newer archive. It owns its texts; its periods point into them.
namespace places {

struct OwnedPeriod
{
    std::string code;
    Date first;
    Date last;
    std::string name;
    std::string province;
    std::string alternative;
};

// Where a list comes from, as `codfisc places info` and the About panel say it.
struct ListOrigin
{
    std::string asOf;   // "2024-05-31": the date the source gives for itself
    std::string source; // the file it was taken from, or the sources shipped
    bool shipped = true;
};

class PlaceList;

// A list built from periods in code order (then first day); throws
// std::invalid_argument when they are not, or when there are too many.
std::shared_ptr<const PlaceList> MakePlaceList(const std::vector<OwnedPeriod> &periods, ListOrigin origin);

// The list every lookup of PlaceHistory.h answers from, for the rest of the
// run; nullptr goes back to the compiled-in one. Set once at start, before
// any lookup runs in another thread.
void UseList(std::shared_ptr<const PlaceList> list);

const ListOrigin &OriginInUse();

// What the compiled-in list says of itself.
const ListOrigin &ShippedOrigin();

} // namespace places
