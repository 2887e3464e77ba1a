#pragma once

#include "Windows1252.h"

#include <QString>

#include <string>
#include <string_view>

// The window hands the engine and shows the register single-byte
// Windows-1252 text.
inline std::string toAnsi(const QString &text)
{
    return Utf16ToWindows1252(std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()),
                                                  static_cast<std::size_t>(text.size())));
}

inline QString fromAnsi(std::string_view text)
{
    return QString::fromStdU16String(Windows1252ToUtf16(text));
}
