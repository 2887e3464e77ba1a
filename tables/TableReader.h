#pragma once

#include "Columns.h"
#include "Wording.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Reading a list of people from the files offices keep them in: CSV or TSV as
// spreadsheets save it (any of the three delimiters, quotes, a byte order mark,
// CRLF, UTF-8 or Windows-1252), and the first or a named sheet of an .xlsx or
// .ods workbook. Every format comes out the same way: rows of UTF-8 cells, with
// the line (or sheet row) each starts on.
namespace tables {

enum class Encoding { Auto, Utf8, Windows1252 };
enum class Format { Delimited, Xlsx, Ods };

class TableError;

struct Options
{
    char delimiter = 0;                 // 0: found from the start of the file
    Encoding encoding = Encoding::Auto; // of delimited text; sheets are always UTF-8
    std::string column;                 // the code column: a header name or a number from 1; empty: found
    CodeShape code;                     // what a code looks like, to find the code column and the header
    std::string sheet;                  // matched blind to case and accents; empty: the first with codes
    std::size_t headerRow = 0;          // the line (or sheet row) of the header; 0: found among the first rows
    // Told of what was read but not as it stands, such as a byte that is not
    // UTF-8 in a UTF-8 file; the reading goes on.
    std::function<void(const TableError &)> notice;
};

// How a delimited file is written, so that what is written back reads alike.
struct Dialect
{
    char delimiter = ',';
    Encoding encoding = Encoding::Utf8; // never Auto once a reader has seen the file
    bool byteOrderMark = false;
    bool crlf = false;
};

struct Row
{
    std::size_t line = 0; // from 1: the line of a delimited file, the row of a sheet
    std::vector<std::string> cells;
    bool blank = false; // every cell empty: kept in place, never judged
};

// A block of a sheet's merged cells: its first row (as Row::line), its first
// column from 0, and how many of each it covers.
struct MergedCells
{
    std::size_t line = 0;
    std::size_t column = 0;
    std::size_t lines = 1;
    std::size_t columns = 1;
};

// A row as views, valid until the next row is read: into the reader's own
// buffer for most rows of delimited text, so that nothing is copied.
struct RowView
{
    std::size_t line = 0;
    std::vector<std::string_view> cells;
    bool blank = false;
};

// A row read for one column (TableReader::wantOnlyColumn), for a copy that
// writes the row as it stands: valid until the next row is read.
struct CellRow
{
    std::size_t line = 0;
    std::string_view cell;   // of the column; empty when the row is shorter
    std::size_t cells = 0;   // how many the row holds
    std::string_view source; // as sourceText() gives it
    bool blank = false;
};

// Every cell empty or blanks only.
bool IsBlank(const std::vector<std::string> &cells);
bool IsBlank(const std::vector<std::string_view> &cells);
bool IsBlankCell(std::string_view cell);

// Names the file and where in it: "people.csv: line 12: ..." or
// "people.xlsx: cell B7: ...".
class TableError : public std::runtime_error
{
public:
    TableError(std::string file, std::size_t line, const std::string &message, std::string cell = {});
    const std::string &file() const { return m_file; }
    std::size_t line() const { return m_line; } // 0 when the fault is not in a line
    const std::string &cell() const { return m_cell; }
    // The message alone, without the file and the place.
    const std::string &message() const { return m_message; }

private:
    std::string m_file;
    std::size_t m_line;
    std::string m_cell;
    std::string m_message;
};

// The written file refused the text; error is errno's value, so that a caller
// can tell a closed pipe from a full disk.
class WriteFailed : public TableError
{
public:
    WriteFailed(std::string file, int error);
    int error() const { return m_error; }

private:
    int m_error;
};

class TableReader
{
public:
    virtual ~TableReader() = default;
    TableReader(const TableReader &) = delete;
    TableReader &operator=(const TableReader &) = delete;

    // The next row after the header; false at the end. A delimited file's
    // blank lines come too, marked blank, so that a copy keeps them; a
    // sheet's empty rows are only counted. Throws TableError; the rows
    // returned before stay valid.
    bool next(Row &row);
    // The same row as views.
    bool next(RowView &row);
    // From now on next(RowView &) may give only the cell of column, the
    // others left empty (their count and blank stay the row's): for a reader
    // that looks at one column of a large file and copies the rest as read.
    // next(Row &) still gives whole rows.
    void wantOnlyColumn(std::size_t column);
    // The column asked for by wantOnlyColumn, or -1.
    int onlyColumn() const { return m_onlyColumn; }
    // The same row with only that column's cell, once it is asked for.
    bool next(CellRow &row);
    // Up to rows.size() of those rows at once, all valid until the next
    // call; 0 at the end.
    std::size_t next(std::span<CellRow> rows);
    // The blank rows after the header given or passed over so far.
    std::size_t blankRows() const { return m_blankRows; }

    // For delimited text, the row returned last (or the header, before the
    // first) as it stands in the file: its bytes and encoding, quotes
    // included, lines joined by LF. Empty for sheets.
    std::string_view sourceText() const;
    virtual Format format() const = 0;
    // The dialect the file is in; for a sheet, what to write a CSV copy in.
    virtual Dialect dialect() const { return {}; }
    // Bytes of the file read so far and in all (0 when unknown), for progress.
    virtual std::uint64_t bytesRead() const = 0;
    virtual std::uint64_t totalBytes() const = 0;

    // The header row, empty when the file has none.
    const std::vector<std::string> &header() const { return m_header; }
    // The rows above the header, such as a title: kept, never judged.
    const std::vector<Row> &titleRows() const { return m_titles; }
    // A title row's text as it stands in a delimited file; empty for sheets.
    std::string_view titleSource(std::size_t index) const
    {
        return index < m_titleSource.size() ? std::string_view(m_titleSource[index]) : std::string_view();
    }
    std::size_t headerLine() const { return m_headerLine; } // 0 without a header
    // Index from 0 of the column holding the codes; -1 when none was found.
    int codeColumn() const { return m_codeColumn; }
    // Whether the first rows look like a list: a header of known words, or
    // codes in the code column; a lone column of text is not.
    bool looksLikeList() const { return m_looksLikeList; }
    // The sheet read, for a workbook; empty for delimited text.
    virtual std::string sheetName() const { return {}; }
    // The name given when opened: the path, or "standard input".
    const std::string &name() const { return m_name; }

protected:
    explicit TableReader(std::string name);
    // Reads the first rows, settles the header and the code column; the
    // subclass calls it at the end of its constructor, and next() then
    // returns the rows kept aside.
    void start(const Options &options);
    virtual bool readRow(Row &row) = 0;
    // readRow as views, blank said; by default into a row of the reader's
    // own.
    virtual bool readRowView(RowView &row);
    // readRow for the column of wantOnlyColumn, which is told first.
    virtual bool readCellRow(CellRow &row);
    // At least one row, when there is one, and as many more as come cheap.
    virtual std::size_t readCellRows(std::span<CellRow> rows) { return readCellRow(rows.front()) ? 1 : 0; }
    virtual void onlyColumnWanted(std::size_t column) { static_cast<void>(column); }
    // The source text of the row readRow gave last.
    virtual std::string_view readSourceText() const { return {}; }
    // The merged blocks that begin at most at lastLine: in the rows the header
    // is looked for among, and in the header, a merged cell reads as its
    // value wherever the block reaches. Called once, by start().
    virtual std::vector<MergedCells> mergedCells(std::size_t lastLine)
    {
        static_cast<void>(lastLine);
        return {};
    }

private:
    std::string m_name;
    std::vector<std::string> m_header;
    std::size_t m_headerLine = 0;
    std::vector<Row> m_titles;
    std::vector<std::string> m_titleSource;
    std::size_t m_blankRows = 0;
    std::size_t m_lastLine = 0;
    int m_codeColumn = -1;
    bool m_looksLikeList = false;
    // The rows read to find the header and the code column, given again.
    std::vector<Row> m_kept;
    std::vector<std::string> m_keptSource;
    std::size_t m_keptAt = 0;
    std::string m_headerSource;
    const std::string *m_source = nullptr; // into the above while they are given
    std::exception_ptr m_startFault;       // thrown once the kept rows are given
    Row m_viewed;                          // the row a RowView looks into, when it is not the reader's buffer
    RowView m_cellView;                    // the row a CellRow is taken from, when read whole
    int m_onlyColumn = -1;
    bool m_sheet = false;

    // The next kept row into row; false when they are all given.
    bool takeKept(Row &row);
    void counted(std::size_t line, bool blank);
};

// Chooses the format by content (a zip archive is a workbook; its extension or
// contents say which), else delimited text. Throws TableError.
std::unique_ptr<TableReader> OpenTable(const std::string &path, const Options &options = {});
// The names of a workbook's sheets in their order; empty for delimited text.
// Throws TableError.
std::vector<std::string> SheetNames(const std::string &path);
// A stream, such as standard input: delimited text only. name is for messages.
std::unique_ptr<TableReader> OpenTable(std::FILE *file, const std::string &name, const Options &options = {});
// The most cells a row after the header holds (a blank row holds none), read
// once more from path, which reader reads: a copy that widens its header to
// the widest row must know it before its first row. A fault ends the count
// where it stands: the reading that writes the copy tells it.
std::size_t WidestRow(const std::string &path, const TableReader &reader, const Options &options);

// What a file dialog shows for a format, as its reader says it: its name for
// people (in Italian, for the window to translate) and the patterns of its
// files, "*.csv *.tsv *.txt".
struct NameFilter
{
    std::string_view name;
    std::string_view patterns;
};
NameFilter FormatNameFilter(Format format);
// The formats OpenTable reads, in the order a dialog offers them.
std::vector<Format> ReadFormats();

} // namespace tables
