#include "PersonCode.h"

#include "TaxCodeCalculator.h"

#include <algorithm>

namespace reading::person {

namespace {

// The engine keeps 20 characters of a name and counts nothing for blanks,
// apostrophes and the like; leaving those out first lets long names with
// several words keep all their letters.
std::string compacted(std::string_view name)
{
    std::string kept;
    kept.reserve(name.size());
    for (char c : name)
        if (!LettersOf(c).empty())
            kept += c;
    return kept;
}

} // namespace

bool HasLetter(std::string_view name)
{
    return std::any_of(name.begin(), name.end(), [](char c) { return !LettersOf(c).empty(); });
}

std::string Code(
    std::string_view surname, std::string_view name, bool female, places::Date birth, std::string_view placeCode)
{
    TTaxCodeCalculator calculator;
    calculator.FSurname = compacted(surname);
    calculator.FGivenName = compacted(name);
    calculator.FFemale = female;
    calculator.FMonth = static_cast<std::int32_t>(static_cast<unsigned>(birth.month()));
    calculator.FDay = static_cast<std::int32_t>(static_cast<unsigned>(birth.day()));
    const int year = static_cast<int>(birth.year());
    const int lastTwo = ((year % 100) + 100) % 100;
    const char digits[2] = {static_cast<char>('0' + lastTwo / 10), static_cast<char>('0' + lastTwo % 10)};
    calculator.FYearDigits = std::string_view(digits, 2);
    calculator.FPlaceCode = placeCode;
    calculator.ComputeCode();
    return calculator.codfi();
}

std::string Letters(std::string_view surname, std::string_view name)
{
    constexpr places::Date anyDay{std::chrono::year{2000}, std::chrono::January, std::chrono::day{1}};
    return Code(surname, name, false, anyDay, "A000").substr(0, 6);
}

} // namespace reading::person
