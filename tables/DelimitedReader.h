#pragma once

#include "CsvRecords.h"
#include "TableReader.h"

#include <memory>
#include <optional>
#include <sys/stat.h>

namespace tables {

struct FileCloser
{
    void operator()(std::FILE *file) const
    {
        if (file != stdin)
            std::fclose(file);
    }
};

// CSV and TSV, streamed: memory stays the same however long the file.
class DelimitedReader : public TableReader
{
public:
    // Takes file over and closes it unless it is standard input.
    DelimitedReader(std::FILE *file, std::string name, const Options &options);

    Format format() const override { return Format::Delimited; }
    Dialect dialect() const override;
    std::uint64_t bytesRead() const override { return m_records.bytesRead(); }
    std::uint64_t totalBytes() const override { return m_total; }


    static constexpr tables::NameFilter NameFilter{CALCOD_WORDING("tables", "CSV"), "*.csv *.tsv *.txt"};

    // The bytes read to tell the delimiter.
    static char FindDelimiter(std::string_view start);
    // WidestRow of a delimited file by its records alone, without making
    // cells of them; nothing for text that must be converted first (UTF-16)
    // or a file that cannot be opened again.
    static std::optional<std::size_t> WidestRecord(const std::string &path, char delimiter, std::size_t headerLine);

protected:
    bool readRow(Row &row) override;
    bool readRowView(RowView &row) override;
    bool readCellRow(CellRow &row) override;
    std::size_t readCellRows(std::span<CellRow> rows) override;
    void onlyColumnWanted(std::size_t column) override { m_records.setWantedField(column); }
    std::string_view readSourceText() const override { return m_records.text(); }

private:
    std::unique_ptr<std::FILE, FileCloser> m_file;
    CsvRecords m_records;
    Encoding m_encoding;
    std::function<void(const TableError &)> m_notice;
    Row m_converted; // the cells of a record that are not as they stand

    // The next record; false at the end.
    bool nextRecord();
    // Once the records are all read: false, or a TableError when the file
    // changed while it was read.
    bool atEnd();
    // The record's cells in UTF-8, quotes undoubled.
    void convert(Row &row);
    // The plain record just read, of which only the wanted field was found.
    void takePlain(CellRow &row) const
    {
        row.line = m_records.line();
        row.cells = m_records.fieldCount();
        row.cell = m_records.wantedField() < row.cells ? m_records.wantedValue() : std::string_view();
        row.source = m_records.text();
        // Blank when its bytes are delimiters and blanks: seen at the first
        // byte of almost every row.
        row.blank = true;
        for (const char c : row.source) {
            if (c != m_delimiter && c != ' ' && c != '\t' && c != '\r' && c != '\n') {
                row.blank = false;
                break;
            }
        }
    }
    char m_delimiter;
    std::uint64_t m_total = 0;
    bool m_regular = false;
    bool m_utf16 = false;
    struct stat m_status
    {
    };
};

} // namespace tables
