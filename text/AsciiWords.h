#pragma once

#include <cstdint>

// Looking at eight bytes of ASCII at a time, for the scans that run on every
// row of a large file. A word is eight bytes read little-endian.
namespace text::words {

inline constexpr std::uint64_t ByteMask = 0x0101010101010101;
inline constexpr std::uint64_t HighBits = 0x8080808080808080;

// 0x80 in each byte of word that is zero, and only in those. The word holds
// ASCII only, so that no byte borrows from the next.
constexpr std::uint64_t ZeroBytes(std::uint64_t word)
{
    const std::uint64_t low = 0x7F7F7F7F7F7F7F7F;
    return ~(((word & low) + low) | word | low);
}

// 0x80 in each byte of word that is c.
constexpr std::uint64_t BytesOf(std::uint64_t word, char c)
{
    return ZeroBytes(word ^ (ByteMask * static_cast<unsigned char>(c)));
}

// 0x80 in each byte of word from low to high, both included (ASCII only).
constexpr std::uint64_t BytesBetween(std::uint64_t word, unsigned char low, unsigned char high)
{
    return (word + ByteMask * (0x80u - low)) & ~(word + ByteMask * (0x7Fu - high)) & HighBits;
}

// How many bytes of flags, each 0x80 or 0, are set.
constexpr unsigned CountFlags(std::uint64_t flags) { return static_cast<unsigned>((((flags >> 7) * ByteMask) >> 56)); }

} // namespace text::words
