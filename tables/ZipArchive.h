#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct zip;
struct zip_file;

namespace tables {

// A workbook's zip archive, read through libzip. Every entry has a ceiling on
// its unpacked size, so that a small archive cannot unpack into gigabytes.
// Faults throw TableError naming the archive.
class ZipArchive
{
public:
    explicit ZipArchive(std::string path);
    ~ZipArchive();
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    bool has(const std::string &entry) const;
    // The whole entry, refused past limit bytes.
    std::string read(const std::string &entry, std::uint64_t limit) const;

    // One entry read piece by piece.
    class Stream
    {
    public:
        Stream(const ZipArchive &archive, const std::string &entry, std::uint64_t limit);
        ~Stream();
        Stream(const Stream &) = delete;
        Stream &operator=(const Stream &) = delete;
        // Up to size bytes into buffer; 0 at the end.
        std::size_t read(char *buffer, std::size_t size);
        std::uint64_t size() const { return m_size; }
        std::uint64_t done() const { return m_done; }

    private:
        const ZipArchive &m_archive;
        std::string m_entry;
        zip_file *m_file = nullptr;
        std::uint64_t m_size = 0;
        std::uint64_t m_limit;
        std::uint64_t m_done = 0;
    };

    const std::string &path() const { return m_path; }

private:
    std::string m_path;
    zip *m_archive = nullptr;
};

} // namespace tables
