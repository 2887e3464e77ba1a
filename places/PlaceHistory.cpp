#include "PlaceHistory.h"

#include "Compose.h"
#include "ListInUseData.h"
#include "Names.h"
#include "PlaceTable.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace places {
namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool sameProvince(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upper(x) == upper(y); });
}

} // namespace

std::string_view PlainLetters(char32_t letter)
{
    const auto found = std::lower_bound(table::Folds.begin(), table::Folds.end(), letter,
        [](const table::Fold &fold, char32_t wanted) { return fold.letter < wanted; });
    return found != table::Folds.end() && found->letter == letter ? found->plain : std::string_view{};
}

std::string FoldName(std::string_view name)
{
    return SpacedName(text::ComposedText(name), [](std::string &folded, std::string_view bytes, char32_t letter) {
        if (letter == 0) {
            folded += upper(bytes.front());
            return;
        }
        const std::string_view plain = PlainLetters(letter);
        folded += plain.empty() ? bytes : plain;
    });
}

namespace {

std::span<const PlacePeriod> periodsInSlot(std::size_t slot)
{
    const ListData &list = InUse();
    const table::SlotStarts &starts = *list.starts;
    const std::size_t first = starts[slot];
    return list.periods.subspan(first, starts[slot + 1] - first);
}

} // namespace

std::span<const PlacePeriod> PeriodsOf(std::string_view code)
{
    const int slot = table::CodeSlot(code);
    if (slot < 0)
        return {};
    return periodsInSlot(static_cast<std::size_t>(slot));
}

std::span<const PlacePeriod> PeriodsOf(char letter, unsigned number)
{
    const int slot = table::SlotOf(letter, number);
    if (slot < 0)
        return {};
    return periodsInSlot(static_cast<std::size_t>(slot));
}

std::span<const PlacePeriod> AllPeriods() { return InUse().periods; }

const PlacePeriod *PeriodOn(std::string_view code, Date day)
{
    for (const PlacePeriod &period : PeriodsOf(code))
        if (period.covers(day))
            return &period;
    return nullptr;
}

std::vector<const PlacePeriod *> PeriodsNamed(std::string_view name, std::string_view province)
{
    std::vector<const PlacePeriod *> found;
    const std::string wanted = FoldName(name);
    if (wanted.empty())
        return found;
    const ListData &list = InUse();
    auto first = std::lower_bound(list.nameOrder.begin(), list.nameOrder.end(), wanted,
        [&](std::uint16_t index, const std::string &text) { return FoldName(list.periods[index].name()) < text; });
    for (; first != list.nameOrder.end(); ++first) {
        const PlacePeriod &period = list.periods[*first];
        if (FoldName(period.name()) != wanted)
            break;
        if (province.empty() || sameProvince(period.province(), province))
            found.push_back(&period);
    }
    return found;
}

PlacePeriod PeriodIn(std::string_view block, std::string_view code, Date first, Date last, std::string_view name,
    std::string_view province, std::string_view alternative)
{
    PlacePeriod period{first, last, reinterpret_cast<std::uintptr_t>(block.data())};
    const std::string_view parts[] = {code, name, province, alternative};
    for (int part = 0; part < 4; ++part) {
        const std::string_view text = parts[part];
        // Compared as addresses: an empty text may come from anywhere.
        const auto start = reinterpret_cast<std::uintptr_t>(text.data()) - period.block;
        if (text.empty() && (start > block.size() || text.data() == nullptr))
            continue;
        if (start > block.size() || text.size() > block.size() - start || start > 0xFFFFFFFFu || text.size() > 0xFFFF)
            throw std::invalid_argument("testo di un periodo fuori dal suo blocco");
        period.at[part] = static_cast<std::uint32_t>(start);
        period.size[part] = static_cast<std::uint16_t>(text.size());
    }
    return period;
}

std::size_t CodeCount() { return InUse().codeTotal; }

std::size_t PeriodCount() { return InUse().periods.size(); }

} // namespace places
