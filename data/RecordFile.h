#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>

// A file opened for one operation, every step checked: a failure throws
// EInOutError. Closes itself if an error leaves it open. An existing file is
// opened without waiting and only if it is a regular file: a FIFO, a device
// or a folder is "File access denied".
class RecordFile
{
public:
    enum class Mode {
        ReadOnly, // must exist
        ReadWrite // must exist
    };

    RecordFile(const std::filesystem::path &path, Mode mode);
    ~RecordFile();
    RecordFile(const RecordFile &) = delete;
    RecordFile &operator=(const RecordFile &) = delete;

    // An offset no file could reach is "Read beyond end of file", as a read
    // there would be.
    void seek(std::size_t offset);
    // Reads exactly size bytes; fewer is "Read beyond end of file".
    void read(unsigned char *bytes, std::size_t size);
    // Reads size bytes, fewer only where the file ends; returns how many.
    std::size_t readUpTo(unsigned char *bytes, std::size_t size);
    void write(const unsigned char *bytes, std::size_t size);
    void close();

private:
    std::FILE *m_file = nullptr;
};
