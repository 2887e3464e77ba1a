#include "TableRows.h"

#include "Commands.h"
#include "CsvWriter.h"
#include "StandardOutput.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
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
    void show(std::size_t rows, std::uint64_t bytes)
    {
        if (m_total == 0 || rows % ProgressEvery != 0)
            return;
        std::fprintf(stderr, "\rcodfisc: %zu righe, %llu%%", rows,
            static_cast<unsigned long long>(std::min(bytes * 100 / m_total, std::uint64_t{100})));
        m_shown = true;
    }

private:
    std::uint64_t m_total = 0;
    bool m_shown = false;
};

} // namespace

int WriteWithColumns(const std::string &path, const tables::Options &options, AddedColumns &added)
{
    const bool fromStdin = path == "-";
    const std::string name = fromStdin ? "standard input" : path;
    bool anyWrong = false;
    try {
        const auto reader = fromStdin ? tables::OpenTable(stdin, name, options) : tables::OpenTable(path, options);
        const bool delimited = reader->format() == tables::Format::Delimited;
        std::vector<std::string> header = reader->header();
        std::string headerSource(reader->sourceText());
        tables::Row row;
        if (header.empty() && added.wantsHeader() && reader->next(row)) {
            header = std::move(row.cells);
            headerSource = reader->sourceText();
        }
        if (const auto status = added.start(*reader, header))
            return *status;
        tables::CsvWriter out(stdout, reader->dialect(), "standard output");
        // Rows shorter than the header get empty cells, so that the findings
        // stay in their columns.
        std::size_t width = header.size();
        if (!header.empty()) {
            if (delimited)
                out.source(headerSource);
            else
                for (const auto &cell : header)
                    out.cell(cell);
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
            while (reader->next(row)) {
                width = std::max(width, row.cells.size());
                cells.clear();
                anyWrong = !added.add(row, cells) || anyWrong;
                if (delimited) {
                    out.source(reader->sourceText());
                    for (std::size_t i = row.cells.size(); i < width; ++i)
                        out.cell({});
                } else {
                    for (const auto &cell : row.cells)
                        out.cell(cell);
                    for (std::size_t i = row.cells.size(); i < width; ++i)
                        out.cell({});
                }
                // In one piece, unless a delimiter such as ';' (which joins ids too) needs quotes.
                joined.clear();
                for (std::size_t i = 0; i < cells.size(); ++i) {
                    if (i > 0)
                        joined += out.dialect().delimiter;
                    joined += cells[i];
                }
                if (!out.joinedCells(joined, cells.size()))
                    for (const auto cell : cells)
                        out.cell(cell);
                out.endRow();
                progress.show(++count, reader->bytesRead());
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
    }
    return anyWrong ? ExitInvalid : ExitOk;
}

} // namespace cli
