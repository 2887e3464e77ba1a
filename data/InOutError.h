#pragma once

#include <stdexcept>
#include <string>
#include <system_error>

// The error every failed file operation throws: a run-time error code and
// the message the program shows for it.
class EInOutError : public std::runtime_error
{
public:
    explicit EInOutError(int code);
    EInOutError(int code, const std::string &message);

    int code() const { return m_code; }

private:
    int m_code;
};

enum InOutErrorCode : int {
    FileNotFound = 2,
    InvalidFilename = 3,
    TooManyOpenFiles = 4,
    FileAccessDenied = 5,
    ReadBeyondEndOfFile = 100,
    DiskFull = 101,
    InvalidNumericInput = 106,
};

std::string InOutErrorMessage(int code);

// The error for an operating-system errno value: the table's code where the
// table has one, else the system's own code as "I/O error N".
EInOutError InOutErrorFromErrno(int error);

// The same for an error of the file-system library.
EInOutError InOutErrorFromErrorCode(const std::error_code &error);
