#pragma once

#if defined(_WIN32)
#include <cstdlib>

// Windows's read-only attribute holds for administrators too: nothing to give up.
inline void dropRootPrivileges() { }
#else
#include <unistd.h>

// Root ignores file permissions. A test that needs them refused runs its
// check in a forked child (a gtest death test) that first gives root up.
inline void dropRootPrivileges()
{
    constexpr uid_t nobody = 65534;
    if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0))
        _exit(3);
}
#endif
