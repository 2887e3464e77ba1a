#pragma once

#include "PlaceHistory.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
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

// A list whose texts stay in storage: periods hold views into it, in code
// order, and nameOrder gives them by folded name, as PlaceList::nameOrder of a
// list made by the function above (a list written and read back). Throws
// std::invalid_argument when the order is not one of the periods.
std::shared_ptr<const PlaceList> MakePlaceList(std::shared_ptr<const std::string> storage,
    std::vector<PlacePeriod> periods, std::vector<std::uint16_t> nameOrder, ListOrigin origin);

// The periods of list in the order of their folded names, for writing it.
std::span<const std::uint16_t> NameOrderOf(const PlaceList &list);

// The list every lookup of PlaceHistory.h answers from, for the rest of the
// run; nullptr goes back to the compiled-in one. Set once at start, before
// any lookup runs in another thread.
void UseList(std::shared_ptr<const PlaceList> list);

// As UseList, with the list that load gives, made when a lookup first needs
// it: a program starts as quickly with a list taken in as with the shipped
// one. load returns nullptr for the compiled-in list; it must not throw.
void UseListWhenAsked(std::function<std::shared_ptr<const PlaceList>()> load);

const ListOrigin &OriginInUse();

// The compiled-in list, whichever is in use.
std::span<const PlacePeriod> ShippedPeriods();

// What the compiled-in list says of itself.
const ListOrigin &ShippedOrigin();

} // namespace places
