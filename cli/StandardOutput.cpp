#include "StandardOutput.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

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

} // namespace cli
