#include "DateText.h"

#include <array>
#include <charconv>

namespace reading::dates {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool readNumber(std::string_view text, int &number)
{
    if (text.empty() || text.size() > 4)
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// A time after the date, as a sheet's date-and-time cell shows it, says
// nothing about the day.
std::string_view withoutTime(std::string_view text)
{
    const std::size_t at = text.find_first_of(" T");
    if (at == std::string_view::npos)
        return text;
    const std::string_view time = trimmed(text.substr(at + 1));
    for (const char c : time)
        if (!isDigit(c) && c != ':' && c != '.')
            return text;
    return text.substr(0, at);
}

} // namespace

ReadDate Read(std::string_view text)
{
    text = withoutTime(trimmed(text));
    std::array<std::string_view, 3> parts;
    std::size_t count = 0;
    char separator = 0;
    while (count < parts.size()) {
        const std::size_t at = text.find_first_of("/-.");
        parts[count++] = text.substr(0, at);
        if (at == std::string_view::npos) {
            text = {};
            break;
        }
        // One separator throughout: "31/03-1985" is no way of writing a date.
        if (separator != 0 && text[at] != separator)
            return {};
        separator = text[at];
        text.remove_prefix(at + 1);
    }
    if (count != 3 || !text.empty())
        return {};
    const bool yearFirst = parts[0].size() == 4;
    const std::string_view yearText = parts[yearFirst ? 0 : 2];
    const std::string_view dayText = parts[yearFirst ? 2 : 0];
    int day = 0, month = 0, year = 0;
    if (!readNumber(dayText, day) || dayText.size() > 2 || !readNumber(parts[1], month) || parts[1].size() > 2
        || !readNumber(yearText, year))
        return {};
    if (yearText.size() == 2)
        return {std::nullopt, DateFault::TwoDigitYear};
    if (yearText.size() != 4 || day < 1 || month < 1)
        return {};
    const Date date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
        std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok())
        return {};
    return {date, DateFault::None};
}

} // namespace reading::dates
