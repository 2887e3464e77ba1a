#include "Input.h"

#include "StandardOutput.h"
#include "System.h"
#include "SystemErrorText.h"
#include "Text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>

#if __has_include(<unistd.h>)
#include <unistd.h>
#endif

namespace cli {

namespace {

constexpr std::size_t ChunkBytes = 1 << 16;
// A code is a few characters: a longer line is no list of codes.
constexpr std::size_t MaxLineBytes = 1 << 20;

bool isTerminal(std::FILE *file)
{
#if __has_include(<unistd.h>)
    return isatty(fileno(file)) != 0;
#else
    (void)file;
    return false;
#endif
}

} // namespace

Codes::Codes(const std::vector<std::string> &arguments, bool lineBuffered, std::FILE *input)
    : m_arguments(arguments.empty() ? std::vector<std::string>{"-"} : arguments)
    , m_input(input)
    , m_lineBuffered(lineBuffered)
{
    m_readsInput = std::find(m_arguments.begin(), m_arguments.end(), "-") != m_arguments.end();
    m_interactive = isTerminal(m_input);
    m_lineByLine = m_readsInput && !IsRegularFile(m_input);
    if (m_readsInput && m_interactive)
        std::cerr << "codfisc: leggo i codici dallo standard input, uno per riga (Ctrl-D per finire)\n";
}

bool Codes::next(std::string_view &code)
{
    // The answer to the code before.
    if (m_lineBuffered)
        FlushOutput();
    while (true) {
        if (m_inInput) {
            std::string_view line;
            while (nextLine(line)) {
                if (!reading::text::IsBlank(line)) {
                    code = line;
                    return true;
                }
            }
            m_inInput = false;
        }
        if (m_next == m_arguments.size())
            return false;
        const std::string &argument = m_arguments[m_next++];
        if (argument == "-") {
            m_inInput = true;
            continue;
        }
        code = argument;
        return true;
    }
}

bool Codes::nextLine(std::string_view &line)
{
    while (true) {
        const char *begin = m_buffer.data() + m_begin;
        const auto *newline
            = m_end > m_begin ? static_cast<const char *>(std::memchr(begin, '\n', m_end - m_begin)) : nullptr;
        if (newline != nullptr || (m_eof && m_end > m_begin)) {
            const std::size_t length = newline != nullptr ? static_cast<std::size_t>(newline - begin) : m_end - m_begin;
            line = std::string_view(begin, length);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            m_begin += length + (newline != nullptr ? 1 : 0);
            ++m_lineNumber;
            return true;
        }
        if (m_eof)
            return false;
        // Keep the start of a line whose end is still to come.
        if (m_begin > 0) {
            std::copy(m_buffer.begin() + static_cast<std::ptrdiff_t>(m_begin),
                m_buffer.begin() + static_cast<std::ptrdiff_t>(m_end), m_buffer.begin());
            m_end -= m_begin;
            m_begin = 0;
        }
        if (m_end > MaxLineBytes)
            throw std::runtime_error("standard input, riga " + std::to_string(m_lineNumber + 1)
                + ": più di 1 MiB senza un a capo, non è un elenco di codici");
        if (m_buffer.size() < m_end + ChunkBytes)
            m_buffer.resize(m_end + ChunkBytes);
        char *space = m_buffer.data() + m_end;
        std::size_t read = 0;
        if (m_lineByLine) {
            // The answers so far, before a read that may wait: whoever
            // writes the next code may be waiting for them.
            FlushOutput();
            const long got = ReadAvailable(m_input, space, ChunkBytes);
            if (got < 0)
                throw std::runtime_error("errore di lettura dallo standard input: " + SystemErrorText(errno));
            read = static_cast<std::size_t>(got);
            m_eof = got == 0;
        } else {
            read = std::fread(space, 1, ChunkBytes, m_input);
            if (read < ChunkBytes) {
                if (std::ferror(m_input))
                    throw std::runtime_error("errore di lettura dallo standard input: " + SystemErrorText(errno));
                m_eof = std::feof(m_input) != 0;
            }
        }
        m_end += read;
    }
}

} // namespace cli
