#include "System.h"

#if defined(_WIN32)
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <memory>
#include <stdexcept>
#endif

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

#else

std::vector<std::string> Utf8Arguments(int argc, char **argv)
{
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void UseBinaryStandardStreams() { }

#endif

} // namespace cli
