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

} // namespace tables::limits
