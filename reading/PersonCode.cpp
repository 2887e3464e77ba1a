#include "PersonCode.h"

#include "TaxCodeCalculator.h"

namespace reading::person {

namespace {

// The engine keeps 20 characters of a name and counts nothing for blanks,
// apostrophes and the like; leaving those out first lets long names with
// several words keep all their letters.
std::string compacted(std::string_view name)
{
    std::string kept;
    kept.reserve(name.size());
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= 'A' && c <= 'Z') || byte >= 0x80)
            kept += c;
    }
    return kept;
}

} // namespace

bool HasLetter(std::string_view name)
{
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Š Œ Ž š œ ž Ÿ, then À to ÿ but × and ÷.
        const bool accented = byte == 0x8A || byte == 0x8C || byte == 0x8E || byte == 0x9A || byte == 0x9C
            || byte == 0x9E || byte == 0x9F || (byte >= 0xC0 && byte != 0xD7 && byte != 0xF7);
        if ((c >= 'A' && c <= 'Z') || accented)
            return true;
    }
    return false;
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
