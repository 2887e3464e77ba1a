#include "SheetReaders.h"

namespace tables {

std::unique_ptr<TableReader> OpenWorkbook(const std::string &path, const Options &)
{
    throw TableError(path, 0, "workbooks are not read yet");
}

} // namespace tables
