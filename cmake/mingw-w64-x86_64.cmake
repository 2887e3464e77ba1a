# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread
# model, which std::thread and std::mutex need), and runs what it builds under
# Wine. With CALCOD_WINDOWS_DEPS, the folder tools/windows-deps.sh prints,
# the window is built too; without it, only the plain-C++ floors and codfisc
# (docs/windows.md).
#
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#       -DCALCOD_WINDOWS_DEPS="$(tools/windows-deps.sh)"
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Qt and the table libraries are looked for in CALCOD_WINDOWS_DEPS beside
# MinGW's own; Debian's Qt of the same version runs Qt's tools here.
if(NOT CALCOD_WINDOWS_DEPS AND DEFINED ENV{CALCOD_WINDOWS_DEPS})
    set(CALCOD_WINDOWS_DEPS $ENV{CALCOD_WINDOWS_DEPS})
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CALCOD_WINDOWS_DEPS)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${CALCOD_WINDOWS_DEPS})
if(CALCOD_WINDOWS_DEPS)
    set(QT_HOST_PATH /usr CACHE PATH "")
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")
    set(ENV{PKG_CONFIG_LIBDIR} "${CALCOD_WINDOWS_DEPS}/lib/pkgconfig:/usr/x86_64-w64-mingw32/lib/pkgconfig")
    set(ENV{PKG_CONFIG_PATH} "")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs carry the compiler's run-time libraries inside, so that a
# single .exe runs without the MinGW DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(CALCOD_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_DEFAULT_PATH)
if(NOT CALCOD_WINE)
    find_program(CALCOD_WINE NAMES wine64 wine)
endif()
if(CALCOD_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CALCOD_WINE})
endif()
