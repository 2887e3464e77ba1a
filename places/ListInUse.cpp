#include "ListInUse.h"

#include "ListInUseData.h"
#include "PlaceTable.h"
#include "Wording.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <stdexcept>

namespace places {

class PlaceList
{
public:
    ListData data;
    ListOrigin origin;
    std::string texts;
    std::vector<PlacePeriod> periods;
    table::SlotStarts starts{};
    std::vector<std::uint16_t> nameOrder;
    std::shared_ptr<const std::string> storage;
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

// What InUse answers once the list is settled, without looking again for a
// list still to load: a lookup runs for every code of a large file. Null
// until the first lookup and after every change of list.
std::atomic<const ListData *> settled{nullptr};

std::function<std::shared_ptr<const PlaceList>()> &pendingLoad()
{
    static std::function<std::shared_ptr<const PlaceList>()> load;
    return load;
}

} // namespace

const ListData &InUse()
{
    if (const ListData *data = settled.load(std::memory_order_acquire)) [[likely]]
        return *data;
    if (pendingLoad()) {
        const auto load = std::move(pendingLoad());
        pendingLoad() = nullptr;
        UseList(load());
    }
    const ListData &data = dataInUse ? *dataInUse : shipped();
    settled.store(&data, std::memory_order_release);
    return data;
}

void UseListWhenAsked(std::function<std::shared_ptr<const PlaceList>()> load)
{
    pendingLoad() = std::move(load);
    settled.store(nullptr, std::memory_order_release);
}

std::shared_ptr<const PlaceList> MakePlaceList(const std::vector<OwnedPeriod> &periods, ListOrigin origin)
{
    if (periods.size() >= 1u << 16)
        throw std::invalid_argument(
            ::text::Said("places", CALCOD_WORDING("places", "troppi periodi per un solo elenco")));
    auto list = std::make_shared<PlaceList>();
    list->origin = std::move(origin);
    // One block, its size known before the periods take its address.
    std::size_t size = 0;
    for (const OwnedPeriod &p : periods)
        size += p.code.size() + p.name.size() + p.province.size() + p.alternative.size();
    list->texts.reserve(size);
    for (const OwnedPeriod &p : periods)
        list->texts.append(p.code).append(p.name).append(p.province).append(p.alternative);
    const std::string_view block = list->texts;
    list->periods.reserve(periods.size());
    std::size_t at = 0;
    const auto next = [&](const std::string &text) {
        at += text.size();
        return block.substr(at - text.size(), text.size());
    };
    for (const OwnedPeriod &p : periods) {
        const std::string_view code = next(p.code), name = next(p.name), province = next(p.province);
        list->periods.push_back(PeriodIn(block, code, p.first, p.last, name, province, next(p.alternative)));
    }
    if (!table::InCodeOrder(list->periods))
        throw std::invalid_argument(
            ::text::Said("places", CALCOD_WORDING("places", "periodi non in ordine di codice")));
    list->starts = table::StartsBySlot(list->periods);
    list->nameOrder.resize(list->periods.size());
    std::iota(list->nameOrder.begin(), list->nameOrder.end(), std::uint16_t{0});
    std::vector<std::string> folded;
    folded.reserve(list->periods.size());
    for (const PlacePeriod &p : list->periods)
        folded.push_back(FoldName(p.name()));
    std::stable_sort(list->nameOrder.begin(), list->nameOrder.end(),
        [&](std::uint16_t a, std::uint16_t b) { return folded[a] < folded[b]; });
    list->data = {list->periods, &list->starts, list->nameOrder, table::CodesIn(list->starts), &list->origin};
    return list;
}

std::shared_ptr<const PlaceList> MakePlaceList(std::shared_ptr<const std::string> storage,
    std::vector<PlacePeriod> periods, std::vector<std::uint16_t> nameOrder, ListOrigin origin)
{
    if (periods.size() >= 1u << 16 || nameOrder.size() != periods.size())
        throw std::invalid_argument(
            ::text::Said("places", CALCOD_WORDING("places", "l'ordine dei nomi non corrisponde ai periodi")));
    std::vector<bool> seen(periods.size());
    for (const std::uint16_t index : nameOrder) {
        if (index >= periods.size() || seen[index])
            throw std::invalid_argument(
                ::text::Said("places", CALCOD_WORDING("places", "l'ordine dei nomi non corrisponde ai periodi")));
        seen[index] = true;
    }
    if (!table::InCodeOrder(periods))
        throw std::invalid_argument(
            ::text::Said("places", CALCOD_WORDING("places", "periodi non in ordine di codice")));
    auto list = std::make_shared<PlaceList>();
    list->storage = std::move(storage);
    list->origin = std::move(origin);
    list->periods = std::move(periods);
    list->nameOrder = std::move(nameOrder);
    list->starts = table::StartsBySlot(list->periods);
    list->data = {list->periods, &list->starts, list->nameOrder, table::CodesIn(list->starts), &list->origin};
    return list;
}

std::span<const std::uint16_t> NameOrderOf(const PlaceList &list) { return list.nameOrder; }

void UseList(std::shared_ptr<const PlaceList> list)
{
    pendingLoad() = nullptr;
    listInUse() = std::move(list);
    dataInUse = listInUse() ? &listInUse()->data : nullptr;
    settled.store(nullptr, std::memory_order_release);
}

std::span<const PlacePeriod> ShippedPeriods() { return table::Periods; }

const ListOrigin &OriginInUse() { return *InUse().origin; }

const ListOrigin &ShippedOrigin()
{
    static const ListOrigin origin{table::AsOf, table::Source, true};
    return origin;
}

} // namespace places
