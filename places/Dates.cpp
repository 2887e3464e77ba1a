#include "Dates.h"

#include <array>

namespace places {

namespace {

char digit(unsigned value) { return static_cast<char>('0' + value % 10); }

// Digits only, one to max of them.
bool readNumber(std::string_view text, std::size_t max, unsigned &value)
{
    if (text.empty() || text.size() > max)
        return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return true;
}

bool isSeparator(char c, DateForm form) { return form == DateForm::AsTyped ? c == '/' || c == '-' || c == '.' : false; }

} // namespace

std::string DateText(Date day)
{
    const auto year = static_cast<unsigned>(static_cast<int>(day.year()));
    const auto month = static_cast<unsigned>(day.month());
    const auto dayOfMonth = static_cast<unsigned>(day.day());
    return {digit(dayOfMonth / 10), digit(dayOfMonth), '/', digit(month / 10), digit(month), '/', digit(year / 1000),
        digit(year / 100), digit(year / 10), digit(year)};
}

void AppendIsoDate(std::string &out, Date day)
{
    // By hand: printf's formatting was a quarter of the time of a large list.
    const auto year = static_cast<unsigned>(static_cast<int>(day.year()));
    const auto month = static_cast<unsigned>(day.month());
    const auto dayOfMonth = static_cast<unsigned>(day.day());
    const char text[10] = {digit(year / 1000), digit(year / 100), digit(year / 10), digit(year), '-', digit(month / 10),
        digit(month), '-', digit(dayOfMonth / 10), digit(dayOfMonth)};
    out.append(text, sizeof text);
}

std::string IsoDateText(Date day)
{
    std::string text;
    AppendIsoDate(text, day);
    return text;
}

std::optional<Date> ParseDate(std::string_view text, DateForm form)
{
    std::array<std::string_view, 3> parts;
    bool yearFirst = false;
    if (form != DateForm::AsTyped) {
        if (text.size() != 10)
            return std::nullopt;
        if (text[4] == '-' && text[7] == '-') {
            parts = {text.substr(0, 4), text.substr(5, 2), text.substr(8, 2)};
            yearFirst = true;
        } else if (form == DateForm::Exact && text[2] == '/' && text[5] == '/') {
            parts = {text.substr(0, 2), text.substr(3, 2), text.substr(6, 4)};
        } else {
            return std::nullopt;
        }
    } else {
        std::size_t count = 0;
        std::size_t start = 0;
        for (std::size_t at = 0; at <= text.size(); ++at) {
            if (at < text.size() && !isSeparator(text[at], form))
                continue;
            if (count == parts.size())
                return std::nullopt;
            parts[count++] = text.substr(start, at - start);
            start = at + 1;
        }
        if (count != parts.size())
            return std::nullopt;
        yearFirst = parts[0].size() == 4;
    }
    unsigned year = 0, month = 0, dayOfMonth = 0;
    const std::string_view yearText = parts[yearFirst ? 0 : 2];
    if (yearText.size() != 4 || !readNumber(yearText, 4, year) || !readNumber(parts[1], 2, month)
        || !readNumber(parts[yearFirst ? 2 : 0], 2, dayOfMonth))
        return std::nullopt;
    const Date day{std::chrono::year{static_cast<int>(year)}, std::chrono::month{month}, std::chrono::day{dayOfMonth}};
    if (year == 0 || !day.ok())
        return std::nullopt;
    return day;
}

} // namespace places
