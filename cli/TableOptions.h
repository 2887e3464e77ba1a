#pragma once

#include "TableReader.h"

namespace CLI {
class App;
}

namespace cli {

// --delimiter, --column, --encoding and --sheet; any of them means a table is
// read, as --csv does.
void AddTableOptions(CLI::App &command, tables::Options &options, bool &table);

} // namespace cli
