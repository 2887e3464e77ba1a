#pragma once

#include "TableReader.h"

namespace tables {

// A workbook without the sheet asked for.
class NoSuchSheet : public TableError
{
public:
    using TableError::TableError;
};

// Whether the sheet name is the one the user asked for: blind to case and
// accents.
bool SameSheet(const std::string &asked, const std::string &name);

// An .xlsx or .ods workbook, told apart by what the zip archive holds; without
// a sheet named, the first whose rows have a code column or a header.
std::vector<std::string> WorkbookSheetNames(const std::string &path);
std::unique_ptr<TableReader> OpenWorkbook(const std::string &path, const Options &options);

} // namespace tables
