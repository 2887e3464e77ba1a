#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace archive {

// Why a source cannot be taken in, with the line of the file that shows it
// (0 when the fault is of the file as a whole).
class ArchiveError : public std::runtime_error
{
public:
    ArchiveError(std::size_t line, const std::string &why)
        : std::runtime_error(line ? "riga " + std::to_string(line) + ": " + why : why)
        , m_line(line)
    {
    }

    std::size_t line() const { return m_line; }

private:
    std::size_t m_line;
};

} // namespace archive
