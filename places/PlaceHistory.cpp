#include "PlaceHistory.h"

#include "Compose.h"
#include "ListInUseData.h"
#include "PlaceTable.h"
#include "Utf8.h"

#include <algorithm>
#include <string>

namespace places {
namespace {

bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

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
    const std::string text = ComposedText(name);
    std::string folded;
    folded.reserve(text.size());
    bool spaceDue = false;
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (isSpace(static_cast<unsigned char>(c))) {
            spaceDue = !folded.empty();
            ++at;
            continue;
        }
        if (spaceDue)
            folded += ' ';
        spaceDue = false;
        char32_t letter = 0;
        const std::size_t length = static_cast<unsigned char>(c) < 0x80 ? 0 : DecodeUtf8(text, at, letter);
        if (length == 0) {
            folded += upper(c);
            ++at;
            continue;
        }
        const std::string_view plain = PlainLetters(letter);
        folded += plain.empty() ? text.substr(at, length) : plain;
        at += length;
    }
    return folded;
}

std::span<const PlacePeriod> PeriodsOf(std::string_view code)
{
    const int slot = table::CodeSlot(code);
    if (slot < 0)
        return {};
    const ListData &list = InUse();
    const table::SlotStarts &starts = *list.starts;
    const std::size_t first = starts[static_cast<std::size_t>(slot)];
    return list.periods.subspan(first, starts[static_cast<std::size_t>(slot) + 1] - first);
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
        [&](std::uint16_t index, const std::string &text) { return FoldName(list.periods[index].name) < text; });
    for (; first != list.nameOrder.end(); ++first) {
        const PlacePeriod &period = list.periods[*first];
        if (FoldName(period.name) != wanted)
            break;
        if (province.empty() || sameProvince(period.province, province))
            found.push_back(&period);
    }
    return found;
}

std::size_t CodeCount() { return InUse().codeTotal; }

std::size_t PeriodCount() { return InUse().periods.size(); }

} // namespace places
