#include "PlaceList.h"

#include "PlaceListData.h"
#include "PlaceTable.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <stdexcept>

namespace places {

class PlaceList
{
public:
    ListData data;
    ListOrigin origin;
    std::set<std::string, std::less<>> texts;
    std::vector<PlacePeriod> periods;
    table::SlotStarts starts{};
    std::vector<std::uint16_t> nameOrder;
};

namespace {

// Function statics, so that a lookup made while other files' statics are
// set up finds them ready.
const ListData &shipped()
{
    static const ListData data{
        table::Periods, &table::PeriodStarts, table::NameOrder, table::CodeTotal, &ShippedOrigin()};
    return data;
}

std::shared_ptr<const PlaceList> &listInUse()
{
    static std::shared_ptr<const PlaceList> list;
    return list;
}

const ListData *dataInUse = nullptr;

} // namespace

const ListData &InUse() { return dataInUse ? *dataInUse : shipped(); }

std::shared_ptr<const PlaceList> MakePlaceList(const std::vector<OwnedPeriod> &periods, ListOrigin origin)
{
    if (periods.size() >= 1u << 16)
        throw std::invalid_argument("too many periods for one list");
    auto list = std::make_shared<PlaceList>();
    list->origin = std::move(origin);
    const auto keep = [&](const std::string &text) { return std::string_view(*list->texts.insert(text).first); };
    list->periods.reserve(periods.size());
    for (const OwnedPeriod &p : periods)
        list->periods.push_back({keep(p.code), p.first, p.last, keep(p.name), keep(p.province), keep(p.alternative)});
    if (!table::InCodeOrder(list->periods))
        throw std::invalid_argument("periods not in code order");
    list->starts = table::StartsBySlot(list->periods);
    list->nameOrder.resize(list->periods.size());
    std::iota(list->nameOrder.begin(), list->nameOrder.end(), std::uint16_t{0});
    std::vector<std::string> folded;
    folded.reserve(list->periods.size());
    for (const PlacePeriod &p : list->periods)
        folded.push_back(FoldName(p.name));
    std::stable_sort(list->nameOrder.begin(), list->nameOrder.end(),
        [&](std::uint16_t a, std::uint16_t b) { return folded[a] < folded[b]; });
    list->data = {list->periods, &list->starts, list->nameOrder, table::CodesIn(list->starts), &list->origin};
    return list;
}

void UseList(std::shared_ptr<const PlaceList> list)
{
    listInUse() = std::move(list);
    dataInUse = listInUse() ? &listInUse()->data : nullptr;
}

const ListOrigin &OriginInUse() { return *InUse().origin; }

const ListOrigin &ShippedOrigin()
{
    static const ListOrigin origin{table::AsOf, table::Source, true};
    return origin;
}

} // namespace places
