#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace text {

enum class ByteOrder { LittleEndian, BigEndian };

// The byte order that the UTF-16 byte order mark at the start of bytes says;
// nothing when bytes start with none.
std::optional<ByteOrder> Utf16ByteOrder(std::string_view bytes);

// Bytes of UTF-16 as UTF-8, given in pieces as they are read: a unit cut by
// the end of a piece, or a high surrogate whose pair may open the next one,
// waits for what follows. The whole reads as Utf16ToUtf8 would read its
// units: an unpaired surrogate is U+FFFD, an odd last byte is dropped.
class Utf16Decoder
{
public:
    explicit Utf16Decoder(ByteOrder order)
        : m_little(order == ByteOrder::LittleEndian)
    {
    }

    // The UTF-8 of the next bytes, at the end of out.
    void append(std::string_view bytes, std::string &out);
    // The UTF-8 of one unit, at the end of out.
    void appendUnit(char16_t unit, std::string &out);
    // At the end of the text: what still waits, at the end of out.
    void finish(std::string &out);

private:
    bool m_little;
    bool m_halfUnit = false;
    unsigned char m_firstByte = 0;
    char16_t m_high = 0; // 0 when no high surrogate waits
};

} // namespace text
