#pragma once

#include "TableReader.h"
#include "ZipArchive.h"

namespace tables {

inline constexpr NameFilter OdsNameFilter{CALCOD_WORDING("tables", "Foglio di calcolo OpenDocument"), "*.ods"};

// The sheet named in options (blind to case and accents), else the one at
// index from 0. A sheet that is not there throws NoSuchSheet.
std::unique_ptr<TableReader> OpenOds(
    std::unique_ptr<ZipArchive> archive, const Options &options, std::size_t index = 0);

std::vector<std::string> OdsSheetNames(const ZipArchive &archive);

} // namespace tables
