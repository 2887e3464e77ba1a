#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <vector>

// A file opened for one operation, every step checked: a failure throws
// EInOutError. Closes itself if an error leaves it open.
class RecordFile
{
public:
    enum class Mode {
        ReadOnly,     // must exist
        ReadWrite,    // must exist
        CreateOrEmpty // created anew, or emptied if it exists
    };

    RecordFile(const std::filesystem::path &path, Mode mode);
    ~RecordFile();
    RecordFile(const RecordFile &) = delete;
    RecordFile &operator=(const RecordFile &) = delete;

    void seek(std::size_t offset);
    // Reads exactly size bytes; fewer is "Read beyond end of file".
    void read(unsigned char *bytes, std::size_t size);
    // Reads from the current position to the end of the file.
    std::vector<unsigned char> readAll();
    void write(const unsigned char *bytes, std::size_t size);
    void close();

private:
    std::FILE *m_file = nullptr;
};
