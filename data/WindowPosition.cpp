#include "WindowPosition.h"

#include "InOutError.h"
#include "RecordFile.h"

#include <array>

namespace {

using PositionBytes = std::array<unsigned char, 8>;

void putInt32(unsigned char *bytes, std::int32_t value)
{
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(u >> (8 * i));
}

std::int32_t getInt32(const unsigned char *bytes)
{
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    return static_cast<std::int32_t>(u);
}

} // namespace

TWindowPosition ReadWindowPosition(const TWindowPosition &current, const std::filesystem::path &folder)
{
    try {
        RecordFile file(folder / WindowPositionFileName, RecordFile::Mode::ReadWrite);
        PositionBytes bytes;
        file.read(bytes.data(), bytes.size());
        file.close();
        return {getInt32(bytes.data()), getInt32(bytes.data() + 4)};
    } catch (const EInOutError &) {
        // Missing, unreadable or short: start over with the given position.
    }
    WriteWindowPosition(current, folder);
    return current;
}

void WriteWindowPosition(const TWindowPosition &position, const std::filesystem::path &folder)
{
    PositionBytes bytes;
    putInt32(bytes.data(), position.Left);
    putInt32(bytes.data() + 4, position.Top);
    RecordFile file(folder / WindowPositionFileName, RecordFile::Mode::CreateOrEmpty);
    file.write(bytes.data(), bytes.size());
    file.close();
}
