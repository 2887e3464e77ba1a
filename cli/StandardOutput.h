#pragma once

#include <exception>
#include <string>
#include <string_view>

// Standard output, written so that a failed write ends the run instead of
// passing for success: everything for standard output goes through here.
namespace cli {

class WriteError : public std::exception
{
public:
    explicit WriteError(int error)
        : m_error(error)
    {
    }
    int error() const { return m_error; } // errno's value
    const char *what() const noexcept override { return "errore di scrittura"; }

private:
    int m_error;
};

// Throws WriteError.
void Write(std::string_view text);
// Writes what is buffered; throws WriteError.
void FlushOutput();
// Writes what is buffered and closes standard output; throws WriteError.
void FinishOutput();

// Ends the run as standard tools end when the reader of their pipe has gone:
// quietly, by SIGPIPE where there is one.
[[noreturn]] void EndOnClosedPipe();
bool IsClosedPipe(const WriteError &error);

} // namespace cli
