#pragma once

#include "CountedString.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// One record of the municipality register "cdcmn.cff": three counted strings
// in 29 bytes, at offsets 0, 21 and 24.
struct TComuneRecord
{
    static constexpr std::size_t Size = 29;
    using Bytes = std::array<unsigned char, Size>;

    TCountedString<20> Name;
    TCountedString<2> Province;
    TCountedString<4> Code; // a letter and three digits

    static TComuneRecord fromBytes(const unsigned char *bytes);
    Bytes toBytes() const;
};

inline constexpr const char *ComuneRegisterFileName = "cdcmn.cff";

// Far more than every place that ever had a code (a third of a megabyte): a
// larger register is something else, and listing it would fill the memory.
inline constexpr std::uintmax_t MaxComuneRegisterSize = 64 * 1024 * 1024;

// Appends one entry per record, in file order: the name, three spaces, the
// province. An incomplete last record throws "Read beyond end of file" after
// the complete ones were appended. The register is looked for in folder; the
// default is the current working directory. A register larger than
// MaxComuneRegisterSize is "File access denied".
void LoadComuneList(std::vector<std::string> &items, const std::filesystem::path &folder = {});
// The same, each record whole, for the selector to keep.
void LoadComuneList(std::vector<TComuneRecord> &records, const std::filesystem::path &folder = {});

// Reads the record at index (counted from 0) and only that one.
TComuneRecord LookupComune(std::size_t index, const std::filesystem::path &folder = {});

// The selector's text for one record.
std::string ComuneEntryText(const TComuneRecord &record);
