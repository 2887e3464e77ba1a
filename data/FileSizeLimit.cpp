#include "FileSizeLimit.h"

#include <csignal>

void FailWritesPastFileSizeLimit()
{
#ifdef SIGXFSZ
    // With the signal ignored the write returns EFBIG, which the file code
    // reports as a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}
