#include "SystemErrorText.h"

#include <cerrno>
#include <cstring>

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
    case ENOTDIR:
        return "non è una cartella";
    case EEXIST:
        return "il file esiste già";
    case ENOTEMPTY:
        return "la cartella non è vuota";
    case EMFILE:
        return "troppi file aperti";
    case ENAMETOOLONG:
        return "nome di file troppo lungo";
    default:
        break;
    }
    return "errore di sistema " + std::to_string(error) + " (" + std::strerror(error) + ")";
}

std::string SystemErrorText(const std::error_code &error)
{
    if (error.category() == std::generic_category() || error.category() == std::system_category())
        return SystemErrorText(error.value());
    return error.message();
}
