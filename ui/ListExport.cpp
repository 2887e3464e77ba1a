#include "ListExport.h"

#include "CsvWriter.h"
#include "ListModel.h"
#include "ReadingText.h"

#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

std::string joinedIds(const std::vector<reading::Finding> &findings)
{
    std::string ids;
    for (const reading::Finding &finding : findings) {
        if (!ids.empty())
            ids += ';';
        ids += finding.id;
    }
    return ids;
}

std::vector<std::string> addedHeader(const ListModel &model)
{
    // codfisc's columns in its order, then the sentences.
    std::vector<std::string> names = {"verdict", "reasons", "sex", "birth_date", "place_code", "notes", "messages"};
    if (model.comparison())
        names.emplace_back("match");
    return names;
}

// The cells a row of the file gets after its own.
std::vector<std::string> addedCells(const ListModel &model, int row)
{
    const reading::DecodedCode decoded = reading::Decode(model.code(row).toStdString());
    const reading::CheckResult &check = decoded.check;
    // In addedHeader's order.
    std::vector<std::string> cells = {std::string(reading::VerdictWord(check.verdict)), joinedIds(check.reasons),
        decoded.sex ? std::string(1, *decoded.sex) : "",
        decoded.birthDate ? toQDate(*decoded.birthDate).toString(Qt::ISODate).toStdString() : "", decoded.placeCode,
        joinedIds(check.notes), model.findingsText(row).toStdString()};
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
    const std::size_t count
        = std::max(place.batch->cellCount(place.row), static_cast<std::size_t>(model.fileColumnCount()));
    for (std::size_t column = 0; column < count; ++column)
        cells.emplace_back(place.batch->cell(place.row, column));
    return cells;
}

std::vector<std::string> headerRow(const ListModel &model)
{
    std::vector<std::string> header;
    for (const QString &name : model.header())
        header.push_back(name.toStdString());
    for (std::string &name : addedHeader(model))
        header.push_back(std::move(name));
    return header;
}

std::vector<std::string> fullRow(const ListModel &model, int row)
{
    std::vector<std::string> cells = fileCells(model, row);
    for (std::string &cell : addedCells(model, row))
        cells.push_back(std::move(cell));
    return cells;
}

std::runtime_error fault(const QString &path, const QString &what)
{
    return std::runtime_error((QFileInfo(path).fileName() + u": "_s + what).toStdString());
}

void writeCsv(const ListModel &model, const std::vector<int> &rows, const ListHead &head, const QString &path)
{
    struct Closer
    {
        void operator()(std::FILE *file) const { std::fclose(file); }
    };
    const std::unique_ptr<std::FILE, Closer> file(std::fopen(QFile::encodeName(path).constData(), "wb"));
    if (!file)
        throw fault(path, QString::fromLocal8Bit(std::strerror(errno)));
    tables::CsvWriter writer(file.get(), head.dialect, QFileInfo(path).fileName().toStdString());
    if (head.hasHeader)
        writer.writeRow(headerRow(model));
    for (const int row : rows)
        writer.writeRow(fullRow(model, row));
    writer.finish();
    if (std::fflush(file.get()) != 0 || std::ferror(file.get()))
        throw fault(path, QString::fromLocal8Bit(std::strerror(errno)));
}

void writeXlsx(const ListModel &model, const std::vector<int> &rows, const ListHead &head, const QString &path)
{
    if (rows.size() + (head.hasHeader ? 1 : 0) > LXW_ROW_MAX)
        throw fault(path, u"un foglio Excel ha al più %1 righe; esportare in CSV."_s.arg(LXW_ROW_MAX));
    const QByteArray name = QFile::encodeName(path);
    // Row by row to the file, so that a large list needs no more memory.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(name.constData(), &options);
    if (!book)
        throw fault(path, u"impossibile creare la cartella di lavoro"_s);
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Elenco");
    lxw_error status = LXW_NO_ERROR;
    const auto writeRow = [&](lxw_row_t at, const std::vector<std::string> &cells) {
        for (std::size_t column = 0; column < cells.size() && status == LXW_NO_ERROR; ++column)
            if (!cells[column].empty())
                status
                    = worksheet_write_string(sheet, at, static_cast<lxw_col_t>(column), cells[column].c_str(), nullptr);
    };
    lxw_row_t at = 0;
    if (head.hasHeader)
        writeRow(at++, headerRow(model));
    for (const int row : rows)
        writeRow(at++, fullRow(model, row));
    const lxw_error closed = workbook_close(book);
    if (status == LXW_NO_ERROR)
        status = closed;
    if (status != LXW_NO_ERROR)
        throw fault(path, QString::fromUtf8(lxw_strerror(status)));
}

} // namespace

void WriteList(const ListModel &model, const std::vector<int> &rows, const ListHead &head, const QString &path)
{
    if (path.endsWith(u".xlsx"_s, Qt::CaseInsensitive))
        writeXlsx(model, rows, head, path);
    else
        writeCsv(model, rows, head, path);
}

QString ListFileFilter()
{
    return u"Elenchi (*.csv *.tsv *.txt *.xlsx *.ods);;CSV (*.csv *.tsv *.txt);;Fogli di calcolo (*.xlsx *.ods);;"
           "Tutti i file (*)"_s;
}
