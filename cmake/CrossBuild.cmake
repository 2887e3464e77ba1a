# What a cross build needs in place of the packages it cannot find for another
# system: GoogleTest built from Debian's sources, and the header-only CLI11 and
# nlohmann-json from Debian's headers, which hold no code of the build
# machine's own; and a way to run what it builds.

set(CALCOD_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources (Debian's googletest package)")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
# Its project makes the targets GTest::gtest and GTest::gtest_main.
add_subdirectory(${CALCOD_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

# Only these two folders of /usr/include: the whole of it would offer the
# build machine's own headers to the cross compiler.
set(header_only ${CMAKE_BINARY_DIR}/header-only)
file(MAKE_DIRECTORY ${header_only})
foreach(folder IN ITEMS CLI nlohmann)
    file(CREATE_LINK /usr/include/${folder} ${header_only}/${folder} SYMBOLIC)
endforeach()
add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(CLI11::CLI11 nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${header_only}
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${header_only})

# find_package() looks in this folder before anywhere else, so the folders
# below find the targets above with their usual calls.
foreach(package IN ITEMS gtest cli11 nlohmann_json)
    file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/${package}-config.cmake "")
    file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/${package}-config-version.cmake
        "set(PACKAGE_VERSION_COMPATIBLE TRUE)\n")
endforeach()

# Each test program runs as one test: under Wine a process start costs a
# second, once per test case would cost minutes.
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/cross)

# Static libraries only, zlib's too: CMake's Windows platform, read after the
# toolchain file, would prefer import libraries (libz.dll.a).
if(WIN32)
    set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
endif()

# Windows programs run under Wine, with Qt's and MinGW's DLLs on their path:
# the tests through ctest, and the tools the build itself runs.
if(WIN32 AND CALCOD_WINE)
    set(CALCOD_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
    set(dll_folders)
    if(CALCOD_WINDOWS_DEPS)
        list(APPEND dll_folders ${CALCOD_WINDOWS_DEPS}/bin)
    endif()
    set(CALCOD_WINEPATH)
    foreach(folder IN LISTS dll_folders)
        string(REPLACE "/" "\\" folder "Z:${folder}")
        list(APPEND CALCOD_WINEPATH "${folder}")
    endforeach()
    string(REPLACE ";" "\\;" CALCOD_WINEPATH "${CALCOD_WINEPATH}")
    configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
endif()
