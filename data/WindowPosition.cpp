#include "WindowPosition.h"

#include "InOutError.h"
#include "RecordFile.h"

#include <array>
#include <cstdio>
#include <random>
#include <string>
#include <utility>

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

std::filesystem::path temporaryPath(const std::filesystem::path &folder)
{
    std::random_device seed;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(seed()));
    return folder / (std::string(WindowPositionFileName) + '.' + suffix + ".new");
}

// Removes the new file it was given unless that took the old one's place.
class TemporaryFile
{
public:
    TemporaryFile() = default;
    ~TemporaryFile()
    {
        if (!m_path.empty()) {
            std::error_code alreadyFailing;
            std::filesystem::remove(m_path, alreadyFailing);
        }
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    void adopt(std::filesystem::path path) { m_path = std::move(path); }

    void moveTo(const std::filesystem::path &target)
    {
        std::error_code error;
        std::filesystem::rename(m_path, target, error);
        if (error)
            throw InOutErrorFromErrorCode(error);
        m_path.clear();
    }

private:
    std::filesystem::path m_path;
};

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
    const std::filesystem::path temporary = temporaryPath(folder);
    TemporaryFile written;
    RecordFile file(temporary, RecordFile::Mode::CreateNew);
    written.adopt(temporary); // only once it is surely ours
    file.write(bytes.data(), bytes.size());
    file.close();
    written.moveTo(target);
}
