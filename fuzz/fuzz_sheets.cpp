// Any bytes as the parts of a workbook: the first byte chooses .xlsx or .ods,
// the rest splits at "\x01" into the parts (sheet, shared strings, styles,
// workbook for .xlsx; content for .ods), stored in a real zip archive, so
// that the XML readers meet the fuzzer's bytes without a zip checksum in the
// way. Nothing may crash or hang; a fault is a TableError naming the file;
// rows come in sheet order with cells in UTF-8 and at most 16,384 of them.
#include "CodeShape.h"
#include "FuzzCheck.h"
#include "TableReader.h"
#include "TextEncoding.h"

#include <zip.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char *Relations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

std::vector<std::string> parts(std::string_view input, std::size_t count)
{
    std::vector<std::string> result;
    while (result.size() + 1 < count) {
        const auto split = input.find('\x01');
        if (split == std::string_view::npos)
            break;
        result.emplace_back(input.substr(0, split));
        input.remove_prefix(split + 1);
    }
    result.emplace_back(input);
    result.resize(count);
    return result;
}

void add(zip_t *archive, const char *name, const std::string &text)
{
    // libzip takes no buffer of 0 bytes over.
    void *copy = text.empty() ? nullptr : std::malloc(text.size());
    if (!text.empty()) {
        FUZZ_CHECK(copy != nullptr);
        std::memcpy(copy, text.data(), text.size());
    }
    zip_source_t *source = zip_source_buffer(archive, copy, text.size(), copy != nullptr);
    FUZZ_CHECK(source != nullptr);
    const auto index = zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8);
    FUZZ_CHECK(index >= 0);
    FUZZ_CHECK(zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const bool ods = (data[0] & 1) != 0;
    const std::string_view input(reinterpret_cast<const char *>(data + 1), size - 1);
    const auto path = (ScratchFolder::path() / (ods ? "book.ods" : "book.xlsx")).string();
    int error = 0;
    zip_t *archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    FUZZ_CHECK(archive != nullptr);
    if (ods) {
        add(archive, "mimetype", "application/vnd.oasis.opendocument.spreadsheet");
        add(archive, "content.xml", std::string(input));
    } else {
        const auto part = parts(input, 4);
        add(archive, "[Content_Types].xml", "<Types/>");
        add(archive, "xl/worksheets/sheet1.xml", part[0]);
        add(archive, "xl/sharedStrings.xml", part[1]);
        add(archive, "xl/styles.xml", part[2]);
        add(archive, "xl/workbook.xml",
            part[3].empty() ? std::string("<workbook xmlns:r=\"") + Relations
                    + "\"><sheets><sheet name=\"A\" r:id=\"rId1\"/></sheets></workbook>"
                            : part[3]);
        add(archive, "xl/_rels/workbook.xml.rels",
            "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
            "<Relationship Id=\"rId2\" Type=\"x/sharedStrings\" Target=\"sharedStrings.xml\"/>"
            "<Relationship Id=\"rId3\" Type=\"x/styles\" Target=\"/xl/styles.xml\"/></Relationships>");
    }
    FUZZ_CHECK(zip_close(archive) == 0);

    try {
        tables::Options options;
        options.code = reading::LooksLikeCode;
        const auto reader = tables::OpenTable(path, options);
        std::size_t lastLine = reader->headerLine();
        tables::Row row;
        while (reader->next(row)) {
            FUZZ_CHECK(row.line > lastLine);
            lastLine = row.line;
            FUZZ_CHECK(row.cells.size() <= 16384);
            for (const auto &cell : row.cells)
                FUZZ_CHECK(tables::IsUtf8(cell));
        }
    } catch (const tables::TableError &error) {
        FUZZ_CHECK(error.file() == path);
        FUZZ_CHECK(std::string_view(error.what()).starts_with(path + ": "));
    }
    return 0;
}
