#pragma once

// Workbooks made by the tests: an .ods is a zip archive of XML. A failure
// throws, so that any test framework reports it.
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace codfisc_test {

// libzip reads the bytes when the archive is closed: it gets its own copy.
inline void addToZip(zip_t *archive, const char *name, const std::string &text)
{
    // libzip takes no buffer of 0 bytes over.
    void *copy = text.empty() ? nullptr : std::malloc(text.size());
    if (!text.empty()) {
        if (copy == nullptr)
            throw std::bad_alloc();
        std::memcpy(copy, text.data(), text.size());
    }
    zip_source_t *source = zip_source_buffer(archive, copy, text.size(), copy != nullptr);
    if (source == nullptr || zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8) < 0)
        throw std::runtime_error(std::string("cannot add ") + name + " to the archive");
}

inline void writeZip(const std::string &path, const std::vector<std::pair<std::string, std::string>> &entries)
{
    int error = 0;
    zip_t *archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr)
        throw std::runtime_error("cannot create " + path);
    for (const auto &[name, text] : entries)
        addToZip(archive, name.c_str(), text);
    if (zip_close(archive) != 0)
        throw std::runtime_error("cannot write " + path);
}

inline std::string odsContent(const std::string &tables)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2"><office:body><office:spreadsheet>)"
        + tables + "</office:spreadsheet></office:body></office:document-content>";
}

inline void writeOds(const std::string &path, const std::string &tables)
{
    writeZip(path,
        {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", odsContent(tables)},
            {"META-INF/manifest.xml", "<manifest/>"}});
}

} // namespace codfisc_test
