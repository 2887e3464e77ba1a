#pragma once

#include <string_view>

namespace tables {

// The first bytes that make a file a workbook rather than delimited text.
inline constexpr std::string_view ZipMagic = "PK\x03\x04";
inline constexpr std::string_view OleMagic = "\xD0\xCF\x11\xE0"; // the old .xls

inline bool StartsWithSignature(std::string_view text)
{
    return text.starts_with(ZipMagic) || text.starts_with(OleMagic);
}

} // namespace tables
