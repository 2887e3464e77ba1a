#include "TableRows.h"

#include "Commands.h"
#include "CsvWriter.h"
#include "StandardOutput.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iostream>
#include <new>
#include <span>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {

namespace {

constexpr std::size_t ProgressEvery = 1 << 16; // records

// Shows how far the file is read, only to a person watching a terminal.
class Progress
{
public:
    Progress(std::uint64_t total, bool wanted)
        : m_total(wanted && isatty(STDERR_FILENO) ? total : 0)
    {
    }
    ~Progress()
    {
        if (m_shown)
            std::fputs("\r\033[K", stderr);
    }
    void show(std::size_t rows, const tables::TableReader &reader)
    {
        if (rows % ProgressEvery != 0 || m_total == 0)
            return;
        std::fprintf(stderr, "\rcodfisc: %zu righe, %llu%%", rows,
            static_cast<unsigned long long>(std::min(reader.bytesRead() * 100 / m_total, std::uint64_t{100})));
        m_shown = true;
    }

private:
    std::uint64_t m_total = 0;
    bool m_shown = false;
};

} // namespace

bool AddedColumns::addFromViews(const tables::RowView &row, std::vector<std::string_view> &cells)
{
    m_row.line = row.line;
    m_row.blank = row.blank;
    m_row.cells.assign(row.cells.begin(), row.cells.end());
    return add(m_row, cells);
}

bool AddedColumns::addCell(const tables::CellRow &row, std::size_t column, char delimiter, std::string &joined,
    bool &isJoined, std::vector<std::string_view> &cells)
{
    m_view.line = row.line;
    m_view.blank = row.blank;
    m_view.cells.assign(row.cells, {});
    if (column < row.cells)
        m_view.cells[column] = row.cell;
    return addJoined(m_view, delimiter, joined, isJoined, cells);
}

int WriteWithColumns(const std::string &path, const tables::Options &options, AddedColumns &added)
{
    const bool fromStdin = path == "-";
    const std::string name = fromStdin ? "standard input" : path;
    bool anyWrong = false;
    try {
        auto told = options;
        told.notice = [](const tables::TableError &notice) { std::cerr << "codfisc: " << notice.what() << '\n'; };
        const auto reader = fromStdin ? tables::OpenTable(stdin, name, told) : tables::OpenTable(path, told);
        const bool delimited = reader->format() == tables::Format::Delimited;
        std::vector<std::string> header = reader->header();
        std::string headerSource(reader->sourceText());
        tables::Row row;
        std::vector<std::string> blankSources; // blank lines above a header taken as it comes
        if (header.empty() && added.wantsHeader()) {
            while (reader->next(row) && row.blank)
                blankSources.emplace_back(reader->sourceText());
            if (!row.blank) {
                header = std::move(row.cells);
                headerSource = reader->sourceText();
            }
        }
        if (const auto status = added.start(*reader, header))
            return *status;
        tables::CsvWriter out(stdout, reader->dialect(), "standard output");
        const auto writeCells = [&out](const std::vector<std::string> &cells) {
            for (const auto &cell : cells)
                out.cell(cell);
        };
        const auto writeViews = [&out](const std::vector<std::string_view> &cells) {
            for (const auto cell : cells)
                out.cell(cell);
        };
        for (std::size_t i = 0; i < reader->titleRows().size(); ++i) {
            if (delimited)
                out.source(reader->titleSource(i));
            else
                writeCells(reader->titleRows()[i].cells);
            out.endRow();
        }
        for (const auto &source : blankSources) {
            out.source(source);
            out.endRow();
        }
        // Rows shorter than the header get empty cells, and the header as many
        // as the widest row has, so that the findings stay in their columns.
        struct stat status
        {
        };
        // A pipe cannot be read twice.
        const bool again = !fromStdin && stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
        std::size_t width = again ? std::max(header.size(), tables::WidestRow(path, *reader, options)) : header.size();
        if (!header.empty()) {
            if (delimited)
                out.source(headerSource);
            else
                writeCells(header);
            for (std::size_t i = header.size(); i < width; ++i)
                out.cell({});
            for (const auto &title : added.titles())
                out.cell(title);
            out.endRow();
        }

        Progress progress(reader->totalBytes(), !fromStdin);
        std::vector<std::string_view> cells;
        std::string joined;
        std::size_t count = 0;
        // The rows read before a fault are written out before it is told.
        std::optional<tables::TableError> fault;
        try {
            const char delimiter = out.dialect().delimiter;
            const int only = delimited ? reader->onlyColumn() : -1;
            // A reader asked for one column gives its rows as they stand with
            // that cell alone, many at a time: each row goes out in one piece.
            std::array<tables::CellRow, 64> batch;
            for (std::size_t got = 0; only >= 0 && (got = reader->next(batch)) > 0;) {
                for (const tables::CellRow &one : std::span(batch).first(got)) {
                    if (one.blank) {
                        out.row(one.source, 0, {});
                        continue;
                    }
                    if (one.cells > width && !header.empty())
                        std::cerr << "codfisc: " << name << ": riga " << one.line
                                  << ": la riga ha più celle dell'intestazione, e i risultati vanno più a destra\n";
                    width = std::max(width, one.cells);
                    cells.clear();
                    bool isJoined = false;
                    anyWrong
                        = !added.addCell(one, static_cast<std::size_t>(only), delimiter, joined, isJoined, cells)
                        || anyWrong;
                    if (isJoined) {
                        out.row(one.source, width - one.cells, joined);
                    } else {
                        out.source(one.source);
                        out.emptyCells(width - one.cells);
                        if (added.cellsAsTheyStand(delimiter))
                            out.cellsAsTheyStand(cells);
                        else
                            out.cells(cells);
                        out.endRow();
                    }
                    progress.show(++count, *reader);
                }
            }
            tables::RowView viewed;
            while (only < 0 && reader->next(viewed)) {
                // Kept as it was, and not judged.
                if (viewed.blank) {
                    if (delimited)
                        out.source(reader->sourceText());
                    else
                        writeViews(viewed.cells);
                    out.endRow();
                    continue;
                }
                if (viewed.cells.size() > width && !header.empty())
                    std::cerr << "codfisc: " << name << ": riga " << viewed.line
                              << ": la riga ha più celle dell'intestazione, e i risultati vanno più a destra\n";
                width = std::max(width, viewed.cells.size());
                cells.clear();
                bool isJoined = false;
                anyWrong = !added.addJoined(viewed, out.dialect().delimiter, joined, isJoined, cells) || anyWrong;
                if (delimited)
                    out.source(reader->sourceText());
                else
                    writeViews(viewed.cells);
                out.emptyCells(width - viewed.cells.size());
                if (isJoined)
                    out.source(joined);
                else if (added.cellsAsTheyStand(out.dialect().delimiter))
                    out.cellsAsTheyStand(cells);
                else
                    out.cells(cells);
                out.endRow();
                progress.show(++count, *reader);
            }
        } catch (const tables::WriteFailed &) {
            throw;
        } catch (const tables::TableError &error) {
            fault = error;
        }
        out.finish();
        if (fault)
            throw *fault;
    } catch (const tables::WriteFailed &error) {
        throw WriteError(error.error());
    } catch (const tables::TableError &error) {
        std::cerr << "codfisc: " << error.what() << '\n';
        return ExitUsage;
    } catch (const std::bad_alloc &) {
        std::cerr << "codfisc: " << name << ": memoria esaurita leggendo il file\n";
        return ExitUsage;
    }
    return anyWrong ? ExitInvalid : ExitOk;
}

} // namespace cli
