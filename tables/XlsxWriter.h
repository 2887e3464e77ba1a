#pragma once

#include "Workbooks.h"

namespace tables {

// An .xlsx workbook of one sheet, written with libxlsxwriter in its constant
// memory mode.
std::unique_ptr<SheetWriter> WriteXlsx(const std::string &path, const std::string &name, const char *sheet);

} // namespace tables
