#pragma once

#include "Wording.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace archive {

// A text of the places archive, marked CALCOD_WORDING("archive", …), in the
// language shown with its values in place.
inline std::string said(const char *text, std::initializer_list<std::string_view> values = {})
{
    return ::text::Said("archive", text, values);
}

} // namespace archive
