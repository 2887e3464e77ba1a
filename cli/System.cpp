#include "System.h"

#if defined(_WIN32)
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <memory>
#include <stdexcept>
#else
#include <unistd.h>
#endif
#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace cli {

#if defined(_WIN32)

namespace {

std::string toUtf8(const wchar_t *wide)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        throw std::runtime_error("un argomento non è testo Unicode valido");
    std::string text(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
    text.pop_back(); // the terminating null
    return text;
}

struct LocalFree
{
    void operator()(wchar_t **arguments) const { ::LocalFree(arguments); }
};

} // namespace

std::vector<std::string> Utf8Arguments(int, char **)
{
    int count = 0;
    const std::unique_ptr<wchar_t *, LocalFree> wide(::CommandLineToArgvW(::GetCommandLineW(), &count));
    if (!wide)
        throw std::runtime_error("impossibile leggere la riga di comando");
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(toUtf8(wide.get()[i]));
    return arguments;
}

void UseBinaryStandardStreams()
{
    for (std::FILE *stream : {stdin, stdout, stderr})
        ::_setmode(::_fileno(stream), _O_BINARY);
}

bool IsRegularFile(std::FILE *file)
{
    struct _stat64 status
    {
    };
    return ::_fstat64(::_fileno(file), &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFREG;
}

long ReadAvailable(std::FILE *file, char *buffer, std::size_t size)
{
    return ::_read(::_fileno(file), buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}

#else

std::vector<std::string> Utf8Arguments(int argc, char **argv)
{
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void UseBinaryStandardStreams() { }

bool IsRegularFile(std::FILE *file)
{
    struct stat status
    {
    };
    return ::fstat(::fileno(file), &status) == 0 && S_ISREG(status.st_mode);
}

long ReadAvailable(std::FILE *file, char *buffer, std::size_t size)
{
    while (true) {
        const ssize_t read = ::read(::fileno(file), buffer, std::min<std::size_t>(size, SSIZE_MAX));
        if (read >= 0 || errno != EINTR)
            return static_cast<long>(read);
    }
}

#endif

} // namespace cli
