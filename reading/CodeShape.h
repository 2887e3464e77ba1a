#pragma once

#include <string_view>

namespace reading {

// Shaped like a code of a person or a numeric code, right or wrong: 16 letters
// and digits, or 11 digits, blanks around allowed, any case. What a table's
// reader is given to find the code column and the header.
bool LooksLikeCode(std::string_view cell);

} // namespace reading
