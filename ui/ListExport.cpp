#include "ListExport.h"

#include "CheckedCells.h"
#include "CsvWriter.h"
#include "ListModel.h"
#include "ReplacingFile.h"
#include "SystemErrorText.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <system_error>

using namespace Qt::StringLiterals;

namespace {

std::vector<std::string> addedHeader(const ListModel &model)
{
    // codfisc encode --csv --messages writes these.
    if (model.mode() == ListModel::Mode::Compute)
        return reading::EncodedTitles(true);
    // codfisc's columns in its order, then the sentences.
    std::vector<std::string> names(reading::CheckedColumnTitles.begin(), reading::CheckedColumnTitles.end());
    names.emplace_back("messages");
    if (model.comparison())
        names.emplace_back("match");
    return names;
}

// The cells a row of the file gets after its own, in addedHeader's order.
std::vector<std::string> addedCells(const ListModel &model, int row, reading::CheckedCells &checked)
{
    if (model.mode() == ListModel::Mode::Compute)
        return reading::EncodedCells(model.encoded(row), true);
    const reading::DecodedCode decoded = reading::Decode(model.code(row).toStdString());
    const auto &found = checked.of(decoded);
    std::vector<std::string> cells(found.begin(), found.end());
    cells.push_back(model.findingsText(row).toStdString());
    if (model.comparison()) {
        const std::optional<bool> matches = model.matches(row);
        cells.emplace_back(!matches ? "" : *matches ? "yes" : "no");
    }
    return cells;
}

std::vector<std::string> fileCells(const ListModel &model, int row)
{
    const list::RowStore &rows = model.rows();
    const auto at = static_cast<std::size_t>(row);
    const list::RowStore::Place place = rows.find(at);
    std::vector<std::string> cells;
    // As many as the header, so that the added columns line up.
    const std::size_t count = std::max(place.batch->cellCount(place.row), model.fileWidth());
    for (std::size_t column = 0; column < count; ++column)
        cells.emplace_back(place.batch->cell(place.row, column));
    return cells;
}

std::vector<std::string> headerRow(const ListModel &model)
{
    std::vector<std::string> header = model.fileHeader();
    header.resize(std::max(header.size(), model.fileWidth()));
    for (std::string &name : addedHeader(model))
        header.push_back(std::move(name));
    return header;
}

std::vector<std::string> fullRow(const ListModel &model, int row, reading::CheckedCells &checked)
{
    std::vector<std::string> cells = fileCells(model, row);
    for (std::string &cell : addedCells(model, row, checked))
        cells.push_back(std::move(cell));
    return cells;
}

// A text of the catalogue, for a message thrown as std::string.
std::string said(const char *text) { return QCoreApplication::translate("ListExport", text).toStdString(); }

std::vector<std::string> sheetCells(std::string_view text)
{
    std::vector<std::string> cells;
    for (std::size_t begin = 0;;) {
        const std::size_t end = text.find('\0', begin);
        cells.emplace_back(text.substr(begin, end - begin));
        if (end == std::string_view::npos)
            return cells;
        begin = end + 1;
    }
}

// The blank rows of the whole file, each written before the row it stood
// before.
class BlankRows
{
public:
    BlankRows(const ListModel &model, bool wholeFile)
        : m_runs(model.rows().blankRuns())
        , m_next(wholeFile ? m_runs.begin() : m_runs.end())
    {
    }
    std::size_t count() const
    {
        std::size_t rows = 0;
        for (auto run = m_next; run != m_runs.end(); ++run)
            rows += run->count;
        return rows;
    }
    // Those before row, given each run in turn.
    template <typename Write>
    void before(std::size_t row, Write write)
    {
        for (; m_next != m_runs.end() && m_next->before <= row; ++m_next)
            write(*m_next);
    }

private:
    const std::vector<list::BlankRun> &m_runs;
    std::vector<list::BlankRun>::const_iterator m_next;
};

constexpr std::size_t AfterTheLast = SIZE_MAX;

std::runtime_error fault(const QString &path, const std::string &what)
{
    return std::runtime_error(QFileInfo(path).fileName().toStdString() + ": " + what);
}

// The new file beside the chosen one, renamed over it once whole: a failed
// export leaves the old file as it was.
std::unique_ptr<ReplacingFile> replacing(const QString &path)
{
    try {
        return std::make_unique<ReplacingFile>(std::filesystem::path(path.toStdU16String()));
    } catch (const std::system_error &error) {
        throw fault(path, SystemErrorText(error.code()));
    }
}

void place(ReplacingFile &file, const QString &path)
{
    try {
        file.place();
    } catch (const std::system_error &error) {
        throw fault(path, SystemErrorText(error.code()));
    }
}

// libxlsxwriter's own messages are in English; errno tells what the system
// refused where it is set.
std::string workbookErrorText(lxw_error error, int systemError)
{
    switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return said(QT_TRANSLATE_NOOP("ListExport", "memoria esaurita"));
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return said(QT_TRANSLATE_NOOP(
            "ListExport", "una cella ha più di 32767 caratteri, il massimo di un foglio Excel; esportare in CSV"));
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        if (systemError != 0)
            return QCoreApplication::translate("ListExport", "scrittura non riuscita: %1")
                .arg(QString::fromStdString(SystemErrorText(systemError)))
                .toStdString();
        return said(QT_TRANSLATE_NOOP("ListExport", "scrittura non riuscita"));
    default:
        break;
    }
    return QCoreApplication::translate(
        "ListExport", "la cartella di lavoro non si è potuta scrivere (errore %1 di libxlsxwriter)")
        .arg(static_cast<int>(error))
        .toStdString();
}

void writeCsv(
    const ListModel &model, const std::vector<int> &rows, const ListHead &head, const QString &path, bool wholeFile)
{
    const std::unique_ptr<ReplacingFile> file = replacing(path);
    tables::CsvWriter writer(file->stream(), head.dialect, QFileInfo(path).fileName().toStdString());
    const bool delimited = head.format == tables::Format::Delimited;
    // A delimited file's own lines go back as they stand; a sheet's cells as
    // its other rows.
    const auto writeAsRead = [&](std::string_view source, const std::vector<std::string> &cells) {
        if (delimited) {
            writer.source(source);
            writer.endRow();
        } else {
            writer.writeRow(cells);
        }
    };
    for (std::size_t i = 0; i < head.titleCells.size(); ++i)
        writeAsRead(head.titleSources[i], head.titleCells[i]);
    if (head.hasHeader)
        writer.writeRow(headerRow(model));
    BlankRows blank(model, wholeFile);
    const auto writeBlank = [&](const list::BlankRun &run) {
        const std::vector<std::string> cells = delimited ? std::vector<std::string>() : sheetCells(run.text);
        for (std::size_t i = 0; i < run.count; ++i)
            writeAsRead(run.text, cells);
    };
    reading::CheckedCells checked;
    for (const int row : rows) {
        blank.before(static_cast<std::size_t>(row), writeBlank);
        writer.writeRow(fullRow(model, row, checked));
    }
    blank.before(AfterTheLast, writeBlank);
    writer.finish();
    place(*file, path);
}

void writeXlsx(
    const ListModel &model, const std::vector<int> &rows, const ListHead &head, const QString &path, bool wholeFile)
{
    BlankRows blank(model, wholeFile);
    if (head.titleCells.size() + blank.count() + rows.size() + (head.hasHeader ? 1 : 0) > LXW_ROW_MAX)
        throw fault(path,
            QCoreApplication::translate("ListExport", "un foglio Excel ha al più %1 righe; esportare in CSV.")
                .arg(LXW_ROW_MAX)
                .toStdString());
    const std::unique_ptr<ReplacingFile> file = replacing(path);
    // libxlsxwriter opens the new file again by its name.
    try {
        file->release();
    } catch (const std::system_error &error) {
        throw fault(path, SystemErrorText(error.code()));
    }
    const QByteArray name = QFile::encodeName(QString::fromStdU16String(file->path().u16string()));
    // Row by row to the file, so that a large list needs no more memory.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(name.constData(), &options);
    if (!book)
        throw fault(path, said(QT_TRANSLATE_NOOP("ListExport", "impossibile creare la cartella di lavoro")));
    const std::string sheetName = said(QT_TRANSLATE_NOOP("ListExport", "Elenco"));
    lxw_worksheet *sheet = workbook_add_worksheet(book, sheetName.c_str());
    lxw_error status = LXW_NO_ERROR;
    const auto writeRow = [&](lxw_row_t at, const std::vector<std::string> &cells) {
        for (std::size_t column = 0; column < cells.size() && status == LXW_NO_ERROR; ++column)
            if (!cells[column].empty())
                status
                    = worksheet_write_string(sheet, at, static_cast<lxw_col_t>(column), cells[column].c_str(), nullptr);
    };
    lxw_row_t at = 0;
    for (const std::vector<std::string> &title : head.titleCells)
        writeRow(at++, title);
    if (head.hasHeader)
        writeRow(at++, headerRow(model));
    // A delimited file's blank line is an empty row; a sheet's keeps its blanks.
    const bool delimited = head.format == tables::Format::Delimited;
    const auto writeBlank = [&](const list::BlankRun &run) {
        const std::vector<std::string> cells = delimited ? std::vector<std::string>() : sheetCells(run.text);
        for (std::size_t i = 0; i < run.count; ++i)
            writeRow(at++, cells);
    };
    reading::CheckedCells checked;
    for (const int row : rows) {
        if (status != LXW_NO_ERROR)
            break;
        blank.before(static_cast<std::size_t>(row), writeBlank);
        writeRow(at++, fullRow(model, row, checked));
    }
    blank.before(AfterTheLast, writeBlank);
    errno = 0;
    const lxw_error closed = workbook_close(book);
    const int systemError = errno;
    if (status == LXW_NO_ERROR)
        status = closed;
    if (status != LXW_NO_ERROR)
        throw fault(path, workbookErrorText(status, systemError));
    place(*file, path);
}

} // namespace

void WriteList(
    const ListModel &model, const std::vector<int> &rows, const ListHead &head, const QString &path, bool wholeFile)
{
    if (path.endsWith(u".xlsx"_s, Qt::CaseInsensitive))
        writeXlsx(model, rows, head, path, wholeFile);
    else
        writeCsv(model, rows, head, path, wholeFile);
}

QString ListFileFilter()
{
    // Every format read, first all at once, then each as its reader names it.
    QStringList patterns;
    QStringList filters;
    for (const tables::Format format : tables::ReadFormats()) {
        const tables::NameFilter filter = tables::FormatNameFilter(format);
        filters += FileFilter(filter);
        patterns += QString::fromUtf8(filter.patterns);
    }
    return QCoreApplication::translate("ListExport", "Elenchi") + u" ("_s + patterns.join(u' ') + u");;"_s
        + filters.join(u";;"_s) + u";;"_s + QCoreApplication::translate("ListExport", "Tutti i file") + u" (*)"_s;
}

QString FileFilter(const tables::NameFilter &filter)
{
    // The formats' names are the tables' own, in Italian.
    return QCoreApplication::translate("tables", std::string(filter.name).c_str()) + u" ("_s
        + QString::fromUtf8(filter.patterns) + u')';
}
