#pragma once

#include "PlaceHistory.h"

#include <cstdint>
#include <span>
#include <string_view>

// The generated table behind PlaceHistory.h, written by tools/make_register.py
// into PlaceTable.cpp. Private to the library.
namespace places::table {

// A code as one number, first character highest, so that keys sort as the
// codes do and a lookup compares integers, not strings.
constexpr std::uint32_t CodeKey(std::string_view code)
{
    std::uint32_t key = 0;
    for (char c : code.substr(0, 4))
        key = key << 8 | static_cast<unsigned char>(c);
    return key;
}

constexpr Date Day(int year, unsigned month, unsigned day)
{
    return Date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
}

// A letter typed with its marks and its plain capitals: U'ò' and "O".
struct Fold
{
    char32_t letter;
    std::string_view plain;
};

extern const std::span<const PlacePeriod> Periods;      // by code, then first day
extern const std::span<const std::uint32_t> CodeKeys;   // one per code, ascending
extern const std::span<const std::uint16_t> CodeStarts; // each code's first period in Periods, then Periods.size()
extern const std::span<const std::uint16_t> NameOrder;  // Periods by folded name, then code and first day
extern const std::span<const Fold> Folds;               // by letter

} // namespace places::table
