#pragma once

#include "Wording.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace tables {

// A text of the table floor, marked CALCOD_WORDING("tables", …), in the
// language shown with its values in place.
inline std::string said(const char *text, std::initializer_list<std::string_view> values = {})
{
    return ::text::Said("tables", text, values);
}

} // namespace tables
