#include "Dates.h"

#include <algorithm>
#include <array>
#include <iterator>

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
    for (const char c : trimmed(text.substr(at + 1)))
        if ((c < '0' || c > '9') && c != ':' && c != '.')
            return text;
    return text.substr(0, at);
}

// Day, month and year in the order written, by one separator throughout:
// "31/03-1985" is no way of writing a date.
bool splitTyped(std::string_view text, std::array<std::string_view, 3> &parts)
{
    std::size_t count = 0;
    char separator = 0;
    while (count < parts.size()) {
        const std::size_t at = text.find_first_of("/-.");
        parts[count++] = text.substr(0, at);
        if (at == std::string_view::npos)
            return count == parts.size();
        if (separator != 0 && text[at] != separator)
            return false;
        separator = text[at];
        text.remove_prefix(at + 1);
    }
    return false;
}

// "31/03/1985" or "1985-03-31", as nearly every row of a list has it: the
// day read at once, without looking for its parts. False when the text is
// written otherwise (the reading that looks for them then decides); day is
// then empty too when the day does not exist.
bool everyDigit(std::string_view text, std::optional<Date> &day)
{
    const auto digit
        = [text](std::size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(text[at])) - '0'; };
    const auto separator = [](char c) { return c == '/' || c == '-' || c == '.'; };
    std::size_t yearAt = 0, monthAt = 0, dayAt = 0;
    if (separator(text[2]) && text[5] == text[2]) {
        dayAt = 0, monthAt = 3, yearAt = 6;
    } else if (separator(text[4]) && text[7] == text[4]) {
        yearAt = 0, monthAt = 5, dayAt = 8;
    } else {
        return false;
    }
    const unsigned y0 = digit(yearAt), y1 = digit(yearAt + 1), y2 = digit(yearAt + 2), y3 = digit(yearAt + 3);
    const unsigned m0 = digit(monthAt), m1 = digit(monthAt + 1), d0 = digit(dayAt), d1 = digit(dayAt + 1);
    if (y0 > 9 || y1 > 9 || y2 > 9 || y3 > 9 || m0 > 9 || m1 > 9 || d0 > 9 || d1 > 9)
        return false;
    const unsigned year = ((y0 * 10 + y1) * 10 + y2) * 10 + y3;
    const unsigned month = m0 * 10 + m1;
    const unsigned dayOfMonth = d0 * 10 + d1;
    // Up to the 28th of any month is a day, without asking the calendar.
    if (year != 0 && month >= 1 && month <= 12 && dayOfMonth >= 1 && dayOfMonth <= 28) {
        day = Date{std::chrono::year{static_cast<int>(year)}, std::chrono::month{month}, std::chrono::day{dayOfMonth}};
        return true;
    }
    const Date whole{
        std::chrono::year{static_cast<int>(year)}, std::chrono::month{month}, std::chrono::day{dayOfMonth}};
    if (year != 0 && whole.ok())
        day = whole;
    else
        day.reset();
    return true;
}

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
    char text[IsoDateLength];
    WriteIsoDate(text, day);
    out.append(text, sizeof text);
}

namespace {

// "00" to "99", two digits looked up at once: a checked list writes a date
// on every row.
constexpr std::array<char, 200> makePairs()
{
    std::array<char, 200> pairs{};
    for (unsigned n = 0; n < 100; ++n) {
        pairs[2 * n] = static_cast<char>('0' + n / 10);
        pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
    }
    return pairs;
}

constexpr std::array<char, 200> Pairs = makePairs();

// The last two digits of value.
void writePair(char *out, unsigned value)
{
    if (value >= 100) [[unlikely]]
        value %= 100;
    out[0] = Pairs[2 * value];
    out[1] = Pairs[2 * value + 1];
}

} // namespace

void WriteIsoDate(char *out, Date day)
{
    WriteIsoDate(out, static_cast<int>(day.year()), static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
}

void WriteIsoDate(char *out, int year, unsigned month, unsigned day)
{
    const auto digits = static_cast<unsigned>(year) % 10000;
    writePair(out, digits / 100);
    writePair(out + 2, digits % 100);
    out[4] = '-';
    writePair(out + 5, month);
    out[7] = '-';
    writePair(out + 8, day);
}

std::string IsoDateText(Date day)
{
    std::string text;
    AppendIsoDate(text, day);
    return text;
}

std::optional<Date> ParseDate(std::string_view text, DateForm form, bool *twoDigitYear)
{
    if (twoDigitYear)
        *twoDigitYear = false;
    std::array<std::string_view, 3> parts;
    bool yearFirst = false;
    if (form == DateForm::AsTyped && text.size() == 10)
        if (std::optional<Date> day; everyDigit(text, day))
            return day;
    if (form == DateForm::AsTyped) {
        if (!splitTyped(withoutTime(trimmed(text)), parts))
            return std::nullopt;
        yearFirst = parts[0].size() == 4;
    } else if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        parts = {text.substr(0, 4), text.substr(5, 2), text.substr(8, 2)};
        yearFirst = true;
    } else if (form == DateForm::Exact && text.size() == 10 && text[2] == '/' && text[5] == '/') {
        parts = {text.substr(0, 2), text.substr(3, 2), text.substr(6, 4)};
    } else {
        return std::nullopt;
    }
    unsigned year = 0, month = 0, dayOfMonth = 0;
    const std::string_view yearText = parts[yearFirst ? 0 : 2];
    if (!readNumber(yearText, 4, year) || !readNumber(parts[1], 2, month)
        || !readNumber(parts[yearFirst ? 2 : 0], 2, dayOfMonth))
        return std::nullopt;
    if (yearText.size() == 2 && twoDigitYear)
        *twoDigitYear = true;
    const Date day{std::chrono::year{static_cast<int>(year)}, std::chrono::month{month}, std::chrono::day{dayOfMonth}};
    if (yearText.size() != 4 || year == 0 || !day.ok())
        return std::nullopt;
    return day;
}

} // namespace places
