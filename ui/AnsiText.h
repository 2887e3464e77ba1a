#pragma once

#include "Windows1252.h"

#include <QString>

#include <algorithm>
#include <string>
#include <string_view>

// The register's single-byte Windows-1252 text, as the window shows it.
// Runs once per register entry shown: outside 0x80..0x9F the code page
// is Latin-1, which converts in one step.
inline QString fromAnsi(std::string_view text)
{
    const bool latin1 = std::none_of(text.begin(), text.end(),
        [](char c) { return static_cast<unsigned char>(c) >= 0x80 && static_cast<unsigned char>(c) <= 0x9F; });
    if (latin1)
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    const std::u16string wide = text::Windows1252ToUtf16(text);
    return QString(reinterpret_cast<const QChar *>(wide.data()), static_cast<qsizetype>(wide.size()));
}
