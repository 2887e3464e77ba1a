#include "RecordFile.h"

#include "InOutError.h"

#include <cerrno>
#include <climits>

namespace {

const char *modeString(RecordFile::Mode mode)
{
    switch (mode) {
    case RecordFile::Mode::ReadOnly:
        return "rb";
    case RecordFile::Mode::ReadWrite:
        return "r+b";
    case RecordFile::Mode::CreateOrEmpty:
        return "wb";
    }
    return "rb";
}

[[noreturn]] void throwLastError()
{
    // Some C libraries fail without setting errno; that is still a failure.
    throw InOutErrorFromErrno(errno != 0 ? errno : EIO);
}

} // namespace

RecordFile::RecordFile(const std::filesystem::path &path, Mode mode)
{
    errno = 0;
    m_file = std::fopen(path.string().c_str(), modeString(mode));
    if (!m_file)
        throwLastError();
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
