#include "ReplacingFile.h"

#include <cerrno>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#endif

namespace {

[[noreturn]] void throwErrno(const char *what)
{
    // Some C libraries fail without setting errno; that is still a failure.
    throw std::system_error(errno != 0 ? errno : EIO, std::generic_category(), what);
}

// Fails on anything already there, a link or a FIFO included; nullptr with
// errno set.
std::FILE *createNew(const std::filesystem::path &path)
{
#if defined(_WIN32)
    // By the wide name; msvcrt.dll, MinGW's C library, does not document "x".
    const int descriptor
        = ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    if (descriptor < 0)
        return nullptr;
    std::FILE *file = ::_fdopen(descriptor, "wb");
    if (!file) {
        const int error = errno;
        ::_close(descriptor);
        errno = error;
    }
    return file;
#else
    return std::fopen(path.c_str(), "wbx");
#endif
}

std::FILE *openToRead(const std::filesystem::path &path)
{
#if defined(_WIN32)
    return ::_wfopen(path.c_str(), L"rb");
#else
    return std::fopen(path.c_str(), "rb");
#endif
}

} // namespace

ReplacingFile::ReplacingFile(std::filesystem::path target)
    : m_target(std::move(target))
{
    // A name of its own, so that two writers of one file, or a file left by a
    // run that was killed, never meet.
    std::random_device seed;
    for (int attempt = 0; attempt < 8; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x.new", static_cast<unsigned>(seed()));
        std::filesystem::path path = m_target;
        path += suffix;
        errno = 0;
        m_stream = createNew(path);
        if (m_stream) {
            m_path = std::move(path);
            return;
        }
        if (errno != EEXIST)
            break;
    }
    throwErrno("creating the new file");
}

ReplacingFile::~ReplacingFile()
{
    if (m_stream)
        std::fclose(m_stream);
    if (!m_placed) {
        std::error_code alreadyFailing;
        std::filesystem::remove(m_path, alreadyFailing);
    }
}

void ReplacingFile::write(std::string_view bytes)
{
    errno = 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), m_stream) != bytes.size())
        throwErrno("writing");
}

void ReplacingFile::copy(const std::filesystem::path &source)
{
    errno = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> in(openToRead(source), &std::fclose);
    if (!in)
        throwErrno("opening the copied file");
    std::vector<char> chunk(1 << 16);
    while (const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), in.get()))
        write(std::string_view(chunk.data(), got));
    if (std::ferror(in.get()))
        throwErrno("reading the copied file");
}

void ReplacingFile::release()
{
    if (!m_stream)
        return;
    errno = 0;
    const bool closed = std::fclose(m_stream) == 0;
    m_stream = nullptr;
    if (!closed)
        throwErrno("closing");
}

void ReplacingFile::place()
{
    if (m_stream) {
        errno = 0;
        const bool written = std::fflush(m_stream) == 0 && std::ferror(m_stream) == 0;
        if (!written)
            throwErrno("writing");
        release();
    }
    std::error_code error;
    std::filesystem::rename(m_path, m_target, error);
    if (error)
        throw std::system_error(error, "renaming");
    m_placed = true;
}
