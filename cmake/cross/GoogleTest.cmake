# Stands in for CMake's module in the build without the window: a test program
# is one test, its cases all run in the one process.
function(gtest_discover_tests target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "NO_PRETTY_TYPES;NO_PRETTY_VALUES" "TEST_PREFIX;WORKING_DIRECTORY" "")
    if(NOT arg_WORKING_DIRECTORY)
        set(arg_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    endif()
    add_test(NAME ${arg_TEST_PREFIX}${target} COMMAND ${target} WORKING_DIRECTORY ${arg_WORKING_DIRECTORY})
endfunction()
