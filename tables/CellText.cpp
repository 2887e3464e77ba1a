#include "CellText.h"

#include "Dates.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace tables {

namespace {

using namespace std::chrono;

// The built-in formats of the file format's standard that show dates or times.
NumberFormat::Kind builtInKind(int id)
{
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58))
        return NumberFormat::Kind::Date;
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 33) || (id >= 45 && id <= 47))
        return NumberFormat::Kind::Time;
    if (id == 22)
        return NumberFormat::Kind::DateTime;
    if (id == 9 || id == 10)
        return NumberFormat::Kind::Percent;
    return NumberFormat::Kind::General;
}

// The first section of a code without its quoted text, escaped characters and
// [colour] or [$-410] brackets, in lower case.
std::string bareCode(std::string_view code)
{
    std::string bare;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == ';')
            break;
        if (c == '"') {
            const auto close = code.find('"', i + 1);
            i = close == std::string_view::npos ? code.size() : close;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == '[') {
            const auto close = code.find(']', i + 1);
            const std::string_view inside = code.substr(i + 1, close == std::string_view::npos ? 0 : close - i - 1);
            // [h], [mm], [ss]: elapsed time.
            if (!inside.empty()
                && (inside[0] == 'h' || inside[0] == 'H' || inside[0] == 'm' || inside[0] == 'M' || inside[0] == 's'
                    || inside[0] == 'S'))
                bare += 'h';
            i = close == std::string_view::npos ? code.size() : close;
        } else {
            bare += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
    }
    return bare;
}

std::string twoDigits(long value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%02ld", value);
    return text;
}

std::string dateText(double value, bool dates1904)
{
    const auto whole = static_cast<long>(std::floor(value));
    // Day 60 of the 1900 count is 29 February 1900, a day that never was,
    // kept for the sake of an old spreadsheet's leap year rule.
    if (!dates1904 && whole == 60)
        return "29/02/1900";
    const sys_days origin = dates1904 ? sys_days{year{1904} / January / 1}
        : whole < 60                  ? sys_days{year{1899} / December / 31}
                                      : sys_days{year{1899} / December / 30};
    return places::DateText(year_month_day{origin + days{whole}});
}

std::string timeText(double value, bool seconds)
{
    auto total = static_cast<long>(std::llround((value - std::floor(value)) * 86400.0));
    if (total >= 86400)
        total = 86399;
    std::string text = twoDigits(total / 3600) + ":" + twoDigits(total / 60 % 60);
    if (seconds)
        text += ":" + twoDigits(total % 60);
    return text;
}

std::string generalText(double value)
{
    if (std::isnan(value) || std::isinf(value))
        return "#NUM!";
    char text[32];
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

} // namespace

std::string ColumnName(std::size_t column)
{
    std::string name;
    for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    return name;
}

std::string CellName(std::size_t column, std::size_t row) { return ColumnName(column) + std::to_string(row); }

bool ParseCellName(std::string_view name, std::size_t &column, std::size_t &row)
{
    std::size_t i = 0;
    std::size_t letters = 0;
    for (; i < name.size() && name[i] >= 'A' && name[i] <= 'Z' && i < 3; ++i)
        letters = letters * 26 + static_cast<std::size_t>(name[i] - 'A' + 1);
    if (i == 0 || i == name.size())
        return false;
    std::size_t number = 0;
    for (std::size_t j = i; j < name.size(); ++j) {
        if (name[j] < '0' || name[j] > '9' || j - i >= 8)
            return false;
        number = number * 10 + static_cast<std::size_t>(name[j] - '0');
    }
    if (number == 0)
        return false;
    column = letters - 1;
    row = number;
    return true;
}

NumberFormat ParseNumberFormat(int id, std::string_view code)
{
    NumberFormat format;
    format.kind = builtInKind(id);
    format.seconds = id == 19 || id == 21 || id == 46 || id == 47;
    if (id == 1 || id == 2 || id == 3 || id == 4 || id == 10 || id == 37 || id == 38 || id == 39 || id == 40)
        format.decimals = (id == 2 || id == 4 || id == 10 || id == 39 || id == 40) ? 2 : 0;
    if (id == 1 || id == 2 || id == 3 || id == 4 || (id >= 37 && id <= 40))
        format.kind = NumberFormat::Kind::Fixed;
    if (code.empty())
        return format;

    const std::string bare = bareCode(code);
    if (bare == "general" || bare.empty() || bare == "@")
        return {};
    const bool hasDate = bare.find_first_of("dy") != std::string::npos;
    const bool hasTime = bare.find_first_of("hs") != std::string::npos;
    if (hasDate || hasTime || bare.find('m') != std::string::npos) {
        format.kind = hasTime && !hasDate ? NumberFormat::Kind::Time
            : hasTime                     ? NumberFormat::Kind::DateTime
                                          : NumberFormat::Kind::Date;
        format.seconds = bare.find('s') != std::string::npos;
        return format;
    }
    if (bare.find_first_not_of("0#?,.% ") != std::string::npos)
        return {};
    format.kind = bare.find('%') != std::string::npos ? NumberFormat::Kind::Percent : NumberFormat::Kind::Fixed;
    const auto point = bare.find('.');
    const std::string_view whole = std::string_view(bare).substr(0, point);
    format.digits = static_cast<int>(std::count(whole.begin(), whole.end(), '0'));
    format.decimals = 0;
    if (point != std::string::npos)
        format.decimals = static_cast<int>(std::count(bare.begin() + static_cast<long>(point), bare.end(), '0')
            + std::count(bare.begin() + static_cast<long>(point), bare.end(), '#'));
    return format;
}

std::string ShownNumber(double value, const NumberFormat &format, bool dates1904)
{
    // Beyond year 9999 a spreadsheet shows no date either.
    const bool dateFits = value >= 0 && value < 2958466;
    switch (format.kind) {
    case NumberFormat::Kind::Date:
        return dateFits ? dateText(value, dates1904) : generalText(value);
    case NumberFormat::Kind::Time:
        return dateFits ? timeText(value, format.seconds) : generalText(value);
    case NumberFormat::Kind::DateTime:
        return dateFits ? dateText(value, dates1904) + " " + timeText(value, format.seconds) : generalText(value);
    case NumberFormat::Kind::Percent:
    case NumberFormat::Kind::Fixed: {
        if (std::isnan(value) || std::isinf(value) || std::fabs(value) >= 1e15)
            return generalText(value);
        const double shown = format.kind == NumberFormat::Kind::Percent ? value * 100 : value;
        char text[64];
        const int decimals = std::min(format.decimals, 15);
        const int width = std::min(format.digits, 20) + (decimals > 0 ? decimals + 1 : 0) + (shown < 0 ? 1 : 0);
        std::snprintf(text, sizeof text, "%0*.*f", width, decimals, shown);
        return std::string(text) + (format.kind == NumberFormat::Kind::Percent ? "%" : "");
    }
    case NumberFormat::Kind::General:
        break;
    }
    return generalText(value);
}

} // namespace tables
