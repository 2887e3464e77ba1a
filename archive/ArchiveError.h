#pragma once

#include "ArchiveWording.h"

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
        : std::runtime_error(line ? said(CALCOD_WORDING("archive", "riga %1: %2"), {std::to_string(line), why}) : why)
        , m_line(line)
    {
    }

    std::size_t line() const { return m_line; }

private:
    std::size_t m_line;
};

// An archive older than the list in use, refused unless asked for.
class OlderArchive : public ArchiveError
{
public:
    OlderArchive(std::string asOf, std::string inUse)
        : ArchiveError(0,
            said(CALCOD_WORDING("archive",
                     "l'archivio è al %1, più vecchio dell'elenco in uso, al %2: per "
                     "prenderlo lo stesso, chiederlo espressamente"),
                {asOf, inUse}))
        , m_asOf(std::move(asOf))
        , m_inUse(std::move(inUse))
    {
    }

    const std::string &asOf() const { return m_asOf; }
    const std::string &inUse() const { return m_inUse; }

private:
    std::string m_asOf;
    std::string m_inUse;
};

} // namespace archive
