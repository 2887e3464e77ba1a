#pragma once

#include "PlaceHistory.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// The generated table behind PlaceHistory.h, written by tools/place_converter
// into PlaceTable.cpp. Private to the library.
namespace places::table {

constexpr Date Day(int year, unsigned month, unsigned day)
{
    return Date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
}

// Every code that can be written, A000 to Z999, has a slot, so that a lookup
// is an index, not a search.
inline constexpr int SlotCount = 26 * 1000;

// The slot of the code of a letter and a number, or -1 when they are not a
// capital and 0 to 999.
constexpr int SlotOf(char letter, unsigned number)
{
    if (letter < 'A' || letter > 'Z' || number > 999)
        return -1;
    return (letter - 'A') * 1000 + static_cast<int>(number);
}

// The slot of code, or -1 when it is not a capital and three digits.
constexpr int CodeSlot(std::string_view code)
{
    if (code.size() != 4)
        return -1;
    unsigned number = 0;
    for (char digit : code.substr(1)) {
        if (digit < '0' || digit > '9')
            return -1;
        number = number * 10 + static_cast<unsigned>(digit - '0');
    }
    return SlotOf(code[0], number);
}

constexpr bool InCodeOrder(std::span<const PlacePeriod> periods)
{
    for (std::size_t k = 0; k < periods.size(); ++k) {
        if (CodeSlot(periods[k].code()) < 0 || periods[k].last < periods[k].first)
            return false;
        if (k > 0
            && (periods[k].code() < periods[k - 1].code()
                || (periods[k].code() == periods[k - 1].code() && periods[k].first < periods[k - 1].first)))
            return false;
    }
    return true;
}

using SlotStarts = std::array<std::uint16_t, SlotCount + 1>;

// For each slot, the first period of its code or of the next code there is;
// the periods of slot s run from starts[s] up to starts[s + 1].
constexpr SlotStarts StartsBySlot(std::span<const PlacePeriod> periods)
{
    SlotStarts starts{};
    std::size_t period = 0;
    for (int slot = 0; slot <= SlotCount; ++slot) {
        while (period < periods.size() && CodeSlot(periods[period].code()) < slot)
            ++period;
        starts[static_cast<std::size_t>(slot)] = static_cast<std::uint16_t>(period);
    }
    return starts;
}

constexpr std::size_t CodesIn(const SlotStarts &starts)
{
    std::size_t codes = 0;
    for (std::size_t slot = 0; slot + 1 < starts.size(); ++slot)
        codes += starts[slot] != starts[slot + 1];
    return codes;
}

// A letter typed with its marks and its plain capitals: U'ò' and "O".
struct Fold
{
    char32_t letter;
    std::string_view plain;
};

extern const std::span<const PlacePeriod> Periods;     // by code, then first day
extern const SlotStarts &PeriodStarts;                 // by slot
extern const std::size_t CodeTotal;                    // codes with at least one period
extern const std::span<const std::uint16_t> NameOrder; // Periods by folded name, then code and first day
extern const std::span<const Fold> Folds;              // by letter
extern const char *const AsOf;                         // the newest source's own date
extern const char *const Source;                       // the sources, for a person

} // namespace places::table
