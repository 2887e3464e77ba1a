#pragma once

#include "TableReader.h"
#include "Wording.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// The workbooks (.xlsx and .ods read, .xlsx written) are read and written by
// a module of their own, loaded when a workbook is first opened or written:
// the libraries they need (libzip and what it brings, libxlsxwriter) would
// otherwise be loaded at every start of both programs.
namespace tables {

// A workbook of one sheet written row by row, so that a long list needs no
// more memory. Throws TableError naming the file.
class SheetWriter
{
public:
    virtual ~SheetWriter() = default;
    // Empty cells are left out, as a spreadsheet keeps them.
    virtual void writeRow(const std::vector<std::string> &cells) = 0;
    // Closes the workbook: the file is whole only once this returns.
    virtual void finish() = 0;
};

// Why a workbook could not be written, as data: the window words it.
class SheetWriteFailed : public TableError
{
public:
    enum class Why {
        Create,   // the workbook could not be made
        Memory,   // memory ran out
        LongCell, // a cell longer than a sheet holds
        Write,    // the system refused a write: systemError, when known
        Other     // anything else the library says: code is its number
    };
    SheetWriteFailed(std::string file, Why why, int systemError, int code);
    Why why() const { return m_why; }
    int systemError() const { return m_systemError; }
    int code() const { return m_code; }

private:
    Why m_why;
    int m_systemError;
    int m_code;
};

// Most rows a sheet of an .xlsx workbook holds.
inline constexpr std::size_t XlsxMaxRows = 1048576;

struct WorkbookFunctions
{
    std::unique_ptr<TableReader> (*open)(const std::string &path, const Options &options);
    std::vector<std::string> (*sheetNames)(const std::string &path);
    // The new workbook at path, its one sheet named sheet; name is for messages.
    std::unique_ptr<SheetWriter> (*writeXlsx)(const std::string &path, const std::string &name, const char *sheet);
    // Where the functions are a module of their own, its texts take the
    // program's translation through this.
    void (*useTranslation)(::text::Translation translate);
};

// The workbooks' functions, loaded at the first call. Throws TableError
// naming file when they cannot be.
const WorkbookFunctions &Workbooks(const std::string &file);

// The functions as linked into the module (or, where there is no module, into
// the program).
const WorkbookFunctions &LinkedWorkbooks();

} // namespace tables
