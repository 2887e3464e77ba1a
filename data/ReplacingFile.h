#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

// A file written beside the one it replaces and renamed over it once whole,
// so that a write that fails half-way leaves the old file as it was. The new
// file is removed again unless it took the old one's place. Failures throw
// std::system_error with the system's error code, for the caller to word.
class ReplacingFile
{
public:
    // Creates the new file in target's folder, under a name of its own.
    explicit ReplacingFile(std::filesystem::path target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile &) = delete;
    ReplacingFile &operator=(const ReplacingFile &) = delete;

    // The new file, open for writing until place() or release().
    std::FILE *stream() const { return m_stream; }
    const std::filesystem::path &path() const { return m_path; }
    const std::filesystem::path &target() const { return m_target; }

    void write(std::string_view bytes);
    // Writes the bytes of the file at source, as a copy to be placed.
    void copy(const std::filesystem::path &source);
    // Closes the stream for a writer that opens the new file by its name.
    void release();
    // Closes the new file, checking that every byte reached it, and renames
    // it over the target.
    void place();

private:
    std::filesystem::path m_target;
    std::filesystem::path m_path;
    std::FILE *m_stream = nullptr;
    bool m_placed = false;
};
