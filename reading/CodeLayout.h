#pragma once

#include <array>
#include <string_view>

// Where each kind of character stands in a 16-character code, and the letters
// that may stand for a digit in an omocodic code.
namespace reading::layout {

inline constexpr std::size_t CodeLength = 16;
inline constexpr std::size_t NumericLength = 11;

// Left to right, for reading the fields.
inline constexpr std::array<std::size_t, 7> DigitPositions = {6, 7, 9, 10, 12, 13, 14};
inline constexpr std::array<std::size_t, 9> LetterPositions = {0, 1, 2, 3, 4, 5, 8, 11, 15};
// The order in which offices substitute them: rightmost first.
inline constexpr std::array<std::size_t, 7> SubstitutionOrder = {14, 13, 12, 10, 9, 7, 6};

inline constexpr std::string_view OmocodeLetters = "LMNPQRSTUV"; // the letter of digit d is at index d
inline constexpr std::string_view MonthLetters = "ABCDEHLMPRST";

inline constexpr std::size_t MonthPosition = 8;
inline constexpr std::size_t DayPosition = 9;
inline constexpr std::size_t PlacePosition = 11;
inline constexpr std::size_t CheckPosition = 15;

inline constexpr bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
inline constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

inline constexpr bool IsDigitPosition(std::size_t i)
{
    return (i >= 6 && i <= 7) || (i >= 9 && i <= 10) || (i >= 12 && i <= 14);
}

namespace detail {

// Byte-indexed, so that reading a code does no searching.
constexpr std::array<signed char, 256> makeDigitTable()
{
    std::array<signed char, 256> table{};
    table.fill(-1);
    for (int d = 0; d < 10; ++d) {
        table[static_cast<unsigned char>('0' + d)] = static_cast<signed char>(d);
        table[static_cast<unsigned char>(OmocodeLetters[static_cast<std::size_t>(d)])] = static_cast<signed char>(d);
    }
    return table;
}

constexpr std::array<unsigned char, 256> makeMonthTable()
{
    std::array<unsigned char, 256> table{};
    for (std::size_t m = 0; m < MonthLetters.size(); ++m)
        table[static_cast<unsigned char>(MonthLetters[m])] = static_cast<unsigned char>(m + 1);
    return table;
}

inline constexpr auto DigitTable = makeDigitTable();
inline constexpr auto MonthTable = makeMonthTable();

} // namespace detail

// The digit a character of a digit position stands for, or -1.
inline constexpr int DigitOf(char c) { return detail::DigitTable[static_cast<unsigned char>(c)]; }

// The day field (positions 9 and 10): the day of the month, 40 more for a
// woman. value is the number its two digits read, -1 when one is no digit.
struct DayField
{
    int value = -1;

    constexpr bool readable() const { return value >= 0; }
    constexpr bool valid() const { return (value >= 1 && value <= 31) || (value >= 41 && value <= 71); }
    // For a valid field only.
    constexpr unsigned day() const { return static_cast<unsigned>(value > 40 ? value - 40 : value); }
    constexpr char sex() const { return value > 40 ? 'F' : 'M'; }
};

// The place code of positions 11 to 14 with its omocodic letters read as the
// digits they stand for ("Z1Q4" gives Z114); false, place untouched, when the
// code is shorter or one of them is out of place.
inline constexpr bool ReadPlaceCode(std::string_view code, char (&place)[4])
{
    if (code.size() < CheckPosition || !IsLetter(code[PlacePosition]))
        return false;
    char read[4] = {code[PlacePosition]};
    for (std::size_t i = 1; i < 4; ++i) {
        const int digit = DigitOf(code[PlacePosition + i]);
        if (digit < 0)
            return false;
        read[i] = static_cast<char>('0' + digit);
    }
    for (std::size_t i = 0; i < 4; ++i)
        place[i] = read[i];
    return true;
}

// 1..12, or 0 for a letter that is no month.
inline constexpr unsigned MonthOf(char c) { return detail::MonthTable[static_cast<unsigned char>(c)]; }

} // namespace reading::layout
