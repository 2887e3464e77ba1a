#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

// A failed check aborts, which libFuzzer reports as a crash and saves the input.
#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);                         \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

// One folder per fuzzing process, made on first use and removed at exit, so
// that parallel jobs never share a file.
class ScratchFolder
{
public:
    static const std::filesystem::path &path()
    {
        static ScratchFolder folder;
        return folder.m_path;
    }

    static void write(const char *name, const unsigned char *data, std::size_t size)
    {
        std::ofstream out(path() / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
        out.close();
        FUZZ_CHECK(out.good());
    }

    static std::string read(const char *name)
    {
        std::ifstream in(path() / name, std::ios::binary);
        FUZZ_CHECK(in.good());
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "calcod-fuzz-XXXXXX").string();
        FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
        m_path = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    std::filesystem::path m_path;
};
