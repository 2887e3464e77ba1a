// Any bytes as a delimited file, read as codfisc and the list window read
// one. Nothing may crash or hang; a fault is a TableError naming the file and
// a line of it; the rows come in file order with cells in UTF-8; what the
// writer makes of them reads back as the same cells.
//
// Input layout: one byte of options (bits 0-1 the delimiter: found, comma,
// semicolon, tab; bits 2-3 the encoding: found, UTF-8, Windows-1252), then the
// file.
#include "CodeShape.h"
#include "CsvWriter.h"
#include "FuzzCheck.h"
#include "TableReader.h"
#include "TextEncoding.h"

#include <cstdint>
#include <algorithm>
#include <array>
#include <cstdio>

namespace {

std::FILE *memoryFile(const std::uint8_t *data, std::size_t size)
{
    // fmemopen refuses an empty buffer; an empty file is /dev/null.
    return size == 0 ? std::fopen("/dev/null", "rb") : fmemopen(const_cast<std::uint8_t *>(data), size, "rb");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    tables::Options options;
    options.code = reading::LooksLikeCode;
    options.delimiter = "\0,;\t"[data[0] & 3];
    options.encoding = static_cast<tables::Encoding>((data[0] >> 2) % 3);
    std::FILE *file = memoryFile(data + 1, size - 1);
    FUZZ_CHECK(file != nullptr);

    std::vector<tables::Row> rows;
    tables::Dialect dialect;
    std::vector<std::string> header;
    try {
        const auto reader = tables::OpenTable(file, "fuzz.csv", options);
        FUZZ_CHECK(reader->codeColumn() >= -1);
        header = reader->header();
        dialect = reader->dialect();
        FUZZ_CHECK(dialect.encoding != tables::Encoding::Auto);
        std::size_t lastLine = 0;
        for (const auto &title : reader->titleRows()) {
            FUZZ_CHECK(title.line > lastLine);
            lastLine = title.line;
        }
        FUZZ_CHECK(reader->headerLine() == 0 || reader->headerLine() > lastLine);
        lastLine = std::max(lastLine, reader->headerLine());
        tables::Row row;
        while (reader->next(row)) {
            FUZZ_CHECK(row.line > lastLine);
            lastLine = row.line;
            for (const auto &cell : row.cells)
                FUZZ_CHECK(tables::IsUtf8(cell));
            rows.push_back(row);
        }
    } catch (const tables::TableError &error) {
        FUZZ_CHECK(error.file() == "fuzz.csv");
        FUZZ_CHECK(std::string_view(error.what()).starts_with("fuzz.csv: "));
        return 0;
    }

    // Read again looking at one column only (bits 4-7 of the options byte),
    // as check --csv does: that column's cells, the rows' widths and blanks
    // are those of the whole reading.
    {
        const std::size_t column = data[0] >> 4;
        std::FILE *again = memoryFile(data + 1, size - 1);
        FUZZ_CHECK(again != nullptr);
        const auto reader = tables::OpenTable(again, "fuzz.csv", options);
        reader->wantOnlyColumn(column);
        tables::RowView row;
        std::size_t at = 0;
        for (; reader->next(row); ++at) {
            FUZZ_CHECK(at < rows.size());
            FUZZ_CHECK(row.line == rows[at].line);
            FUZZ_CHECK(row.blank == rows[at].blank);
            FUZZ_CHECK(row.cells.size() == rows[at].cells.size());
            FUZZ_CHECK(column >= row.cells.size() || row.cells[column] == rows[at].cells[column]);
        }
        FUZZ_CHECK(at == rows.size());
    }

    // The same one column as a copy takes it, the row's bytes beside it: the
    // source is the whole reading's.
    {
        const std::size_t column = data[0] >> 4;
        std::FILE *again = memoryFile(data + 1, size - 1);
        FUZZ_CHECK(again != nullptr);
        const auto reader = tables::OpenTable(again, "fuzz.csv", options);
        const auto whole = tables::OpenTable(memoryFile(data + 1, size - 1), "fuzz.csv", options);
        reader->wantOnlyColumn(column);
        // A few at a time, and one at a time every other call.
        std::array<tables::CellRow, 3> batch;
        tables::Row wholeRow;
        std::size_t at = 0;
        for (std::size_t got = 0, call = 0;
             (got = call % 2 == 0 ? reader->next(batch) : reader->next(batch[0]) ? 1 : 0) > 0; ++call) {
            for (std::size_t i = 0; i < got; ++i, ++at) {
                const tables::CellRow &row = batch[i];
                FUZZ_CHECK(at < rows.size());
                FUZZ_CHECK(whole->next(wholeRow));
                FUZZ_CHECK(row.line == rows[at].line);
                FUZZ_CHECK(row.blank == rows[at].blank);
                FUZZ_CHECK(row.cells == rows[at].cells.size());
                FUZZ_CHECK(column >= row.cells || row.cell == rows[at].cells[column]);
                FUZZ_CHECK(row.source == whole->sourceText());
            }
        }
        FUZZ_CHECK(at == rows.size());
    }

    // Written in UTF-8 with the file's delimiter, every cell reads back, bar
    // CR (a line end), NUL (binary data when near the start) and rows with
    // nothing in them (skipped as empty lines).
    dialect.encoding = tables::Encoding::Utf8;
    std::vector<std::vector<std::string>> kept;
    for (const auto &row : rows) {
        FUZZ_CHECK(row.blank == tables::IsBlank(row.cells));
        bool plain = !row.cells.empty() && !(row.cells.size() == 1 && row.cells[0].empty());
        for (const auto &cell : row.cells)
            plain = plain && cell.find_first_of(std::string_view("\r\0", 2)) == std::string::npos;
        if (plain)
            kept.push_back(row.cells);
    }
    if (kept.empty())
        return 0;
    char *written = nullptr;
    std::size_t writtenSize = 0;
    std::FILE *out = open_memstream(&written, &writtenSize);
    FUZZ_CHECK(out != nullptr);
    {
        tables::CsvWriter writer(out, dialect, "memory");
        for (const auto &cells : kept)
            writer.writeRow(cells);
        writer.finish();
    }
    std::fclose(out);
    std::FILE *back = fmemopen(written, writtenSize, "rb");
    FUZZ_CHECK(back != nullptr);
    tables::Options same;
    same.code = reading::LooksLikeCode;
    same.delimiter = dialect.delimiter;
    same.encoding = tables::Encoding::Utf8;
    same.column = "1";
    try {
        const auto reader = tables::OpenTable(back, "memory", same);
        std::vector<std::vector<std::string>> read;
        for (const auto &title : reader->titleRows())
            read.push_back(title.cells);
        if (!reader->header().empty())
            read.push_back(reader->header());
        tables::Row row;
        while (reader->next(row))
            read.push_back(row.cells);
        FUZZ_CHECK(read == kept);
    } catch (const tables::TableError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        FUZZ_CHECK(!"what the writer wrote must read back");
    }
    std::free(written);
    return 0;
}
