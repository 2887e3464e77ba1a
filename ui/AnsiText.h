#pragma once

#include "Windows1252.h"

#include <QString>

#include <algorithm>
#include <string>
#include <string_view>

// The window hands the engine and shows the register single-byte
// Windows-1252 text. Č, the one letter of the official transliteration table
// the code page lacks, counts as C, as that table says; a letter typed as a
// letter and its mark is that letter, and ẞ is ß (SS to the engine).
inline std::string toAnsi(const QString &text)
{
    QString typed = text.normalized(QString::NormalizationForm_C);
    typed.replace(QChar(0x010C), u'C').replace(QChar(0x010D), u'C').replace(QChar(0x1E9E), QChar(0xDF));
    return text::Utf16ToWindows1252(
        std::u16string_view(reinterpret_cast<const char16_t *>(typed.utf16()), static_cast<std::size_t>(typed.size())));
}

// Runs once per register entry at start-up: outside 0x80..0x9F the code page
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
