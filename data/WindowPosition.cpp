#include "WindowPosition.h"

#include "InOutError.h"
#include "RecordFile.h"
#include "ReplacingFile.h"

#include <array>
#include <string_view>
#include <system_error>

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

// Renaming over the name skips the checks an open makes, so they are made
// here: a write-protected file, a FIFO or a folder is refused. A link is not
// followed; the rename replaces the link itself.
void refuseUnwritable(const std::filesystem::path &path)
{
    std::error_code unknown;
    const auto status = std::filesystem::symlink_status(path, unknown);
    if (std::filesystem::is_regular_file(status))
        RecordFile(path, RecordFile::Mode::ReadWrite).close();
    else if (std::filesystem::exists(status) && !std::filesystem::is_symlink(status))
        throw EInOutError(FileAccessDenied);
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
    const std::filesystem::path target = folder / WindowPositionFileName;
    refuseUnwritable(target);
    // Written beside it and renamed over it: a write that fails half-way
    // leaves the previous position in place.
    try {
        ReplacingFile written(target);
        written.write(std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()));
        written.place();
    } catch (const std::system_error &error) {
        throw InOutErrorFromErrorCode(error.code());
    }
}
