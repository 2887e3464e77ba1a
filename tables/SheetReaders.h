#pragma once

#include "TableReader.h"

namespace tables {

// An .xlsx or .ods workbook, told apart by what the zip archive holds.
std::unique_ptr<TableReader> OpenWorkbook(const std::string &path, const Options &options);

} // namespace tables
