#include "RecordFile.h"

#include "InOutError.h"

#include <cerrno>
#include <climits>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#elif defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#endif

namespace {

[[noreturn]] void throwLastError()
{
    // Some C libraries fail without setting errno; that is still a failure.
    throw InOutErrorFromErrno(errno != 0 ? errno : EIO);
}

// An ordinary open of a FIFO waits for the other end, for ever if none comes,
// and a device such as /dev/zero never ends: neither is a file of records.
std::FILE *openRegularFile(const std::filesystem::path &path, bool writable)
{
#if defined(__unix__) || defined(__APPLE__)
    const int descriptor = ::open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        throwLastError();
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        throw EInOutError(FileAccessDenied);
    }
    // Only the open must not wait; reading a regular file never does.
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    std::FILE *file = ::fdopen(descriptor, writable ? "r+b" : "rb");
    if (!file) {
        const int error = errno;
        ::close(descriptor);
        errno = error;
        throwLastError();
    }
    return file;
#else
    std::error_code unknown;
    const auto status = std::filesystem::status(path, unknown);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw EInOutError(FileAccessDenied);
#if defined(_WIN32)
    // A narrow name is in the ANSI code page, which cannot spell every folder
    // a user has; the wide call takes the name as it is.
    std::FILE *file = ::_wfopen(path.c_str(), writable ? L"r+b" : L"rb");
#else
    std::FILE *file = std::fopen(path.c_str(), writable ? "r+b" : "rb");
#endif
    if (!file) {
        // Windows says "not found" for a path through a file, where POSIX
        // says ENOTDIR.
        const int error = errno;
        const auto parent = std::filesystem::status(path.parent_path(), unknown);
        errno = error == ENOENT && std::filesystem::exists(parent) && !std::filesystem::is_directory(parent) ? ENOTDIR
                                                                                                             : error;
        throwLastError();
    }
    return file;
#endif
}

} // namespace

RecordFile::RecordFile(const std::filesystem::path &path, Mode mode)
{
    errno = 0;
    m_file = openRegularFile(path, mode == Mode::ReadWrite);
    // Reads here are one record or many at once, so a stdio buffer only adds
    // system calls: a look-up took six instead of four.
    if (mode == Mode::ReadOnly)
        std::setvbuf(m_file, nullptr, _IONBF, 0);
}

RecordFile::~RecordFile()
{
    if (m_file)
        std::fclose(m_file); // only after an error already on its way
}

void RecordFile::seek(std::size_t offset)
{
    if (offset > static_cast<std::size_t>(LONG_MAX))
        throw EInOutError(ReadBeyondEndOfFile);
    errno = 0;
    if (std::fseek(m_file, static_cast<long>(offset), SEEK_SET) != 0) {
        // Past the largest file the file system allows (EINVAL), no file
        // there has that much to read.
        if (errno == EINVAL)
            throw EInOutError(ReadBeyondEndOfFile);
        throwLastError();
    }
}

void RecordFile::read(unsigned char *bytes, std::size_t size)
{
    if (readUpTo(bytes, size) != size)
        throw EInOutError(ReadBeyondEndOfFile);
}

std::size_t RecordFile::readUpTo(unsigned char *bytes, std::size_t size)
{
    errno = 0;
    const std::size_t got = std::fread(bytes, 1, size, m_file);
    if (got < size && std::ferror(m_file))
        throwLastError();
    return got;
}

void RecordFile::write(const unsigned char *bytes, std::size_t size)
{
    errno = 0;
    if (std::fwrite(bytes, 1, size, m_file) != size)
        throwLastError();
}

void RecordFile::close()
{
    std::FILE *file = m_file;
    m_file = nullptr;
    errno = 0;
    // fclose flushes, so a full disk shows here for a buffered write.
    if (std::fclose(file) != 0)
        throwLastError();
}
