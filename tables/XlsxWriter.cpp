#include "XlsxWriter.h"

#include <xlsxwriter.h>

#include <cerrno>

namespace tables {

namespace {

static_assert(XlsxMaxRows == LXW_ROW_MAX);

// libxlsxwriter's own messages are in English: the failure goes up as data,
// with errno where the system refused.
[[noreturn]] void fail(const std::string &name, lxw_error error, int systemError)
{
    using Why = SheetWriteFailed::Why;
    switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        throw SheetWriteFailed(name, Why::Memory, 0, error);
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        throw SheetWriteFailed(name, Why::LongCell, 0, error);
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        throw SheetWriteFailed(name, Why::Write, systemError, error);
    default:
        break;
    }
    throw SheetWriteFailed(name, Why::Other, 0, error);
}

class XlsxSheetWriter : public SheetWriter
{
public:
    XlsxSheetWriter(const std::string &path, std::string name, const char *sheet)
        : m_name(std::move(name))
    {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        m_book = workbook_new_opt(path.c_str(), &options);
        if (m_book == nullptr)
            throw SheetWriteFailed(m_name, SheetWriteFailed::Why::Create, 0, 0);
        m_sheet = workbook_add_worksheet(m_book, sheet);
    }

    ~XlsxSheetWriter() override
    {
        if (m_book != nullptr)
            workbook_close(m_book);
    }

    void writeRow(const std::vector<std::string> &cells) override
    {
        if (m_row >= XlsxMaxRows)
            m_status = LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
        for (std::size_t column = 0; column < cells.size() && m_status == LXW_NO_ERROR; ++column)
            if (!cells[column].empty())
                m_status = worksheet_write_string(m_sheet, static_cast<lxw_row_t>(m_row),
                    static_cast<lxw_col_t>(column), cells[column].c_str(), nullptr);
        ++m_row;
    }

    void finish() override
    {
        errno = 0;
        const lxw_error closed = workbook_close(m_book);
        const int systemError = errno;
        m_book = nullptr;
        if (m_status == LXW_NO_ERROR)
            m_status = closed;
        if (m_status != LXW_NO_ERROR)
            fail(m_name, m_status, systemError);
    }

private:
    std::string m_name;
    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    std::size_t m_row = 0;
    lxw_error m_status = LXW_NO_ERROR;
};

} // namespace

std::unique_ptr<SheetWriter> WriteXlsx(const std::string &path, const std::string &name, const char *sheet)
{
    return std::make_unique<XlsxSheetWriter>(path, name, sheet);
}

} // namespace tables
