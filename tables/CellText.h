#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What a spreadsheet shows for a number, and the names of its cells.
namespace tables {

inline constexpr std::size_t MaxColumns = 16384; // A..XFD
inline constexpr std::size_t MaxSheetRows = 1048576;

// "A" for 0, "XFD" for 16383.
std::string ColumnName(std::size_t column);
// "B7" for column 1, row 7.
std::string CellName(std::size_t column, std::size_t row);
// Splits "B7" into column 1 and row 7; false when it is no cell name.
bool ParseCellName(std::string_view name, std::size_t &column, std::size_t &row);

struct NumberFormat
{
    enum class Kind { General, Fixed, Percent, Date, Time, DateTime };
    Kind kind = Kind::General;
    int decimals = 0;     // Fixed, Percent
    int digits = 0;       // Fixed: at least this many before the point, zeros in front
    bool seconds = false; // Time, DateTime
};

// An .xlsx number format: a built-in id, or the code of one of the file's own.
NumberFormat ParseNumberFormat(int id, std::string_view code);

// The value as the format shows it: dates as DD/MM/YYYY (the short date of
// Italian settings), times as HH:MM[:SS], decimals with a point and no
// grouping; dates1904 for workbooks that count days from 1904.
std::string ShownNumber(double value, const NumberFormat &format, bool dates1904);

} // namespace tables
