#pragma once

#include <string>

namespace cli {

// codfisc places NAME: the places that answer NAME, best first, with their
// codes and periods. 0 when some do, 1 when none.
int ListPlaces(const std::string &name, bool json);

} // namespace cli
