#pragma once

#include <cstdint>
#include <filesystem>

// The one record of "config.ini" (binary despite its name): 8 bytes, two
// little-endian 32-bit signed integers.
struct TWindowPosition
{
    std::int32_t Left = 0;
    std::int32_t Top = 0;

    friend bool operator==(const TWindowPosition &, const TWindowPosition &) = default;
};

inline constexpr const char *WindowPositionFileName = "config.ini";

// The stored position. When it cannot be read, for whatever reason, the file
// is rewritten with current, which is returned; only a failure of that
// rewrite throws.
TWindowPosition ReadWindowPosition(const TWindowPosition &current, const std::filesystem::path &folder = {});

// Stores the one record: a new file written beside the old one takes its
// place only once complete. Every step throws EInOutError on failure, and a
// failure leaves the old file as it was.
void WriteWindowPosition(const TWindowPosition &position, const std::filesystem::path &folder = {});
