#include "ListExport.h"

#include "CheckedCells.h"
#include "CsvWriter.h"
#include "ListModel.h"
#include "ReplacingFile.h"
#include "SystemErrorText.h"
#include "Workbooks.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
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
    if (head.titleCells.size() + blank.count() + rows.size() + (head.hasHeader ? 1 : 0) > tables::XlsxMaxRows)
        throw fault(path,
            QCoreApplication::translate("ListExport", "un foglio Excel ha al più %1 righe; esportare in CSV.")
                .arg(tables::XlsxMaxRows)
                .toStdString());
    const std::unique_ptr<ReplacingFile> file = replacing(path);
    // The workbook is written by its name.
    try {
        file->release();
    } catch (const std::system_error &error) {
        throw fault(path, SystemErrorText(error.code()));
    }
    const std::string name = QFile::encodeName(QString::fromStdU16String(file->path().u16string())).toStdString();
    const std::string shown = QFileInfo(path).fileName().toStdString();
    const std::string sheetName = said(QT_TRANSLATE_NOOP("ListExport", "Elenco"));
    try {
        const std::unique_ptr<tables::SheetWriter> sheet
            = tables::Workbooks(shown).writeXlsx(name, shown, sheetName.c_str());
        for (const std::vector<std::string> &title : head.titleCells)
            sheet->writeRow(title);
        if (head.hasHeader)
            sheet->writeRow(headerRow(model));
        // A delimited file's blank line is an empty row; a sheet's keeps its blanks.
        const bool delimited = head.format == tables::Format::Delimited;
        const auto writeBlank = [&](const list::BlankRun &run) {
            const std::vector<std::string> cells = delimited ? std::vector<std::string>() : sheetCells(run.text);
            for (std::size_t i = 0; i < run.count; ++i)
                sheet->writeRow(cells);
        };
        reading::CheckedCells checked;
        for (const int row : rows) {
            blank.before(static_cast<std::size_t>(row), writeBlank);
            sheet->writeRow(fullRow(model, row, checked));
        }
        blank.before(AfterTheLast, writeBlank);
        sheet->finish();
    } catch (const tables::TableError &error) {
        throw fault(path, error.message());
    }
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
