#pragma once

#include <cstdint>

// Ceilings on what a workbook may unpack to, far above any real list and far
// below what would exhaust the machine.
namespace tables::limits {

inline constexpr std::uint64_t SheetBytes = std::uint64_t{1} << 30;   // a sheet's XML
inline constexpr std::uint64_t StringsBytes = std::uint64_t{1} << 28; // shared strings
inline constexpr std::uint64_t PartBytes = std::uint64_t{1} << 24;    // workbook, styles, relations
inline constexpr std::size_t CellBytes = 1 << 20;
inline constexpr std::size_t RowBytes = 1 << 24;
// Elements open at once in a part: a sheet needs five or six.
inline constexpr std::size_t Depth = 256;
// Text a workbook makes by repeating what it holds once (a repeated row or
// cell, a shared string used again), beyond the bytes it stores.
inline constexpr std::uint64_t RepeatedBytes = std::uint64_t{1} << 26;
inline constexpr std::size_t SharedStrings = std::size_t{1} << 23;
inline constexpr std::size_t SharedStringsText = std::size_t{1} << 27;

} // namespace tables::limits
