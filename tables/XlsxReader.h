#pragma once

#include "TableReader.h"
#include "ZipArchive.h"

namespace tables {

// The first sheet of an .xlsx workbook, or the one named.
std::unique_ptr<TableReader> OpenXlsx(std::unique_ptr<ZipArchive> archive, const Options &options);

} // namespace tables
