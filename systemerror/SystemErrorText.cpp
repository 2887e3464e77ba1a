#include "SystemErrorText.h"

#include "Wording.h"

#include <cerrno>
#include <cstring>

namespace {

std::string said(const char *text, std::initializer_list<std::string_view> values = {})
{
    return text::Said("systemerror", text, values);
}

} // namespace

std::string SystemErrorText(int error)
{
    switch (error) {
    case ENOSPC:
        return said(CALCOD_WORDING("systemerror", "spazio esaurito sul dispositivo"));
    case EIO:
        return said(CALCOD_WORDING("systemerror", "errore di input/output"));
    case EBADF:
        return said(CALCOD_WORDING("systemerror", "file non aperto"));
    case EFBIG:
        return said(CALCOD_WORDING("systemerror", "file troppo grande"));
#ifdef EDQUOT
    case EDQUOT:
        return said(CALCOD_WORDING("systemerror", "quota del disco superata"));
#endif
    case EACCES:
        return said(CALCOD_WORDING("systemerror", "permesso negato"));
    case EPERM:
        return said(CALCOD_WORDING("systemerror", "operazione non permessa"));
    case ENOENT:
        return said(CALCOD_WORDING("systemerror", "file o cartella inesistente"));
    case EISDIR:
        return said(CALCOD_WORDING("systemerror", "è una cartella"));
    case EROFS:
        return said(CALCOD_WORDING("systemerror", "file system in sola lettura"));
    case EPIPE:
        return said(CALCOD_WORDING("systemerror", "pipe chiusa"));
    case EAGAIN:
        return said(CALCOD_WORDING("systemerror", "risorsa temporaneamente non disponibile"));
    case EINVAL:
        return said(CALCOD_WORDING("systemerror", "argomento non valido"));
    case ENOTDIR:
        return said(CALCOD_WORDING("systemerror", "non è una cartella"));
    case EEXIST:
        return said(CALCOD_WORDING("systemerror", "il file esiste già"));
    case ENOTEMPTY:
        return said(CALCOD_WORDING("systemerror", "la cartella non è vuota"));
    case EMFILE:
        return said(CALCOD_WORDING("systemerror", "troppi file aperti"));
    case ENAMETOOLONG:
        return said(CALCOD_WORDING("systemerror", "nome di file troppo lungo"));
    default:
        break;
    }
    return said(CALCOD_WORDING("systemerror", "errore di sistema %1 (%2)"), {std::to_string(error), std::strerror(error)});
}

std::string SystemErrorText(const std::error_code &error)
{
    if (error.category() == std::generic_category() || error.category() == std::system_category())
        return SystemErrorText(error.value());
    return error.message();
}
