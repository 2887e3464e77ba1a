#include "InOutError.h"

#include "Wording.h"

#include <cerrno>

EInOutError::EInOutError(int code)
    : std::runtime_error(InOutErrorMessage(code))
    , m_code(code)
{
}

EInOutError::EInOutError(int code, const std::string &message)
    : std::runtime_error(message)
    , m_code(code)
{
}

std::string InOutErrorMessage(int code)
{
    switch (code) {
    case FileNotFound:
        return ::text::Said("data", CALCOD_WORDING("data", "File not found"));
    case InvalidFilename:
        return ::text::Said("data", CALCOD_WORDING("data", "Invalid filename"));
    case TooManyOpenFiles:
        return ::text::Said("data", CALCOD_WORDING("data", "Too many open files"));
    case FileAccessDenied:
        return ::text::Said("data", CALCOD_WORDING("data", "File access denied"));
    case ReadBeyondEndOfFile:
        return ::text::Said("data", CALCOD_WORDING("data", "Read beyond end of file"));
    case DiskFull:
        return ::text::Said("data", CALCOD_WORDING("data", "Disk full"));
    case InvalidNumericInput:
        return ::text::Said("data", CALCOD_WORDING("data", "Invalid numeric input"));
    default:
        return ::text::Said("data", CALCOD_WORDING("data", "I/O error %1"), {std::to_string(code)});
    }
}

EInOutError InOutErrorFromErrno(int error)
{
    switch (error) {
    case ENOENT:
        return EInOutError(FileNotFound);
    case EINVAL:
    case ENAMETOOLONG:
    case ENOTDIR:
        return EInOutError(InvalidFilename);
    case EMFILE:
    case ENFILE:
        return EInOutError(TooManyOpenFiles);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return EInOutError(FileAccessDenied);
    case ENOSPC:
    case EFBIG: // the file-size limit: for this file the disk is full
        return EInOutError(DiskFull);
    default:
        // Not through the table: errno 5 (EIO) is not "File access denied".
        return EInOutError(error, "I/O error " + std::to_string(error));
    }
}

EInOutError InOutErrorFromErrorCode(const std::error_code &error)
{
    // Where the system's own codes are not errno values, their portable
    // meaning is.
    const std::error_condition condition = error.default_error_condition();
    return InOutErrorFromErrno(condition.category() == std::generic_category() ? condition.value() : EIO);
}
