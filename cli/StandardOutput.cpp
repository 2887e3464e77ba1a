#include "StandardOutput.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace cli {

void Write(std::string_view text)
{
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
        throw WriteError(errno);
}

void FlushOutput()
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        throw WriteError(errno);
}

void FinishOutput()
{
    FlushOutput();
    // Closing tells of a failure that only the last write back to the file
    // system reports.
    if (std::fclose(stdout) != 0)
        throw WriteError(errno);
}

bool IsClosedPipe(const WriteError &error) { return error.error() == EPIPE; }

void EndOnClosedPipe()
{
#ifdef SIGPIPE
    // Ignored by whoever started us, the signal became EPIPE; as it would
    // have ended us, so it does now.
    std::signal(SIGPIPE, SIG_DFL);
    std::raise(SIGPIPE);
#endif
    std::_Exit(EXIT_FAILURE);
}

std::string SystemErrorText(int error)
{
    switch (error) {
    case ENOSPC:
        return "spazio esaurito sul dispositivo";
    case EIO:
        return "errore di input/output";
    case EBADF:
        return "file non aperto";
    case EFBIG:
        return "file troppo grande";
#ifdef EDQUOT
    case EDQUOT:
        return "quota del disco superata";
#endif
    case EACCES:
        return "permesso negato";
    case EPERM:
        return "operazione non permessa";
    case ENOENT:
        return "file o cartella inesistente";
    case EISDIR:
        return "è una cartella";
    case EROFS:
        return "file system in sola lettura";
    case EPIPE:
        return "pipe chiusa";
    case EAGAIN:
        return "risorsa temporaneamente non disponibile";
    case EINVAL:
        return "argomento non valido";
    default:
        break;
    }
    return "errore di sistema " + std::to_string(error) + " (" + std::strerror(error) + ")";
}

} // namespace cli
