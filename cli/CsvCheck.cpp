#include "Commands.h"
#include "CsvWriter.h"
#include "StandardOutput.h"
#include "System.h"

#include <array>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {

namespace {

constexpr std::size_t ProgressEvery = 1 << 16; // records

// By hand: printf's formatting was a quarter of the time of a large file.
void appendDate(std::string &out, reading::Date day)
{
    const auto year = static_cast<unsigned>(static_cast<int>(day.year()));
    const auto month = static_cast<unsigned>(day.month());
    const auto dayOfMonth = static_cast<unsigned>(day.day());
    const char text[10] = {static_cast<char>('0' + year / 1000 % 10), static_cast<char>('0' + year / 100 % 10),
        static_cast<char>('0' + year / 10 % 10), static_cast<char>('0' + year % 10), '-',
        static_cast<char>('0' + month / 10), static_cast<char>('0' + month % 10), '-',
        static_cast<char>('0' + dayOfMonth / 10), static_cast<char>('0' + dayOfMonth % 10)};
    out.append(text, sizeof text);
}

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

void appendIds(std::string &out, const std::vector<reading::Finding> &findings)
{
    for (std::size_t i = 0; i < findings.size(); ++i) {
        if (i > 0)
            out += ';';
        out += findings[i].id;
    }
}

} // namespace

int CheckCsv(const std::string &path, const tables::Options &options)
{
    const bool fromStdin = path == "-";
    const std::string name = fromStdin ? "standard input" : path;
    const auto today = Today();
    bool anyInvalid = false;
    try {
        const auto reader = fromStdin ? tables::OpenTable(stdin, name, options) : tables::OpenTable(path, options);
        if (reader->codeColumn() < 0) {
            tables::Row first;
            std::cerr << "codfisc: " << name
                      << (reader->next(first) ? ": nessuna colonna di codici trovata; indicala con --column\n"
                                              : ": nessuna riga\n");
            return ExitUsage;
        }
        const auto column = static_cast<std::size_t>(reader->codeColumn());
        const bool delimited = reader->format() == tables::Format::Delimited;
        tables::CsvWriter out(stdout, reader->dialect(), "standard output");
        const auto &header = reader->header();
        // Rows shorter than the header get empty cells, so that the findings
        // stay in their columns.
        std::size_t width = header.size();
        if (!header.empty()) {
            if (delimited)
                out.source(reader->sourceText());
            else
                for (const auto &cell : header)
                    out.cell(cell);
            for (const char *title : {"verdict", "reasons", "sex", "birth_date", "place_code", "notes"})
                out.cell(title);
            out.endRow();
        }

        Progress progress(reader->totalBytes(), !fromStdin);
        tables::Row row;
        std::string reasons;
        std::string date;
        std::string notes;
        std::string joined;
        std::size_t count = 0;
        // The rows read before a fault are written out before it is told.
        std::optional<tables::TableError> fault;
        try {
            while (reader->next(row)) {
                width = std::max(width, row.cells.size());
                if (column >= row.cells.size())
                    std::cerr << "codfisc: " << name << ": riga " << row.line << ": la riga non ha la colonna "
                              << column + 1 << ", quella dei codici\n";
                const auto decoded = reading::Decode(
                    column < row.cells.size() ? std::string_view(row.cells[column]) : std::string_view(), today,
                    reading::Normalize::No);
                anyInvalid = anyInvalid || decoded.check.verdict == reading::Verdict::Invalid;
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
                reasons.clear();
                appendIds(reasons, decoded.check.reasons);
                date.clear();
                if (decoded.birthDate)
                    appendDate(date, *decoded.birthDate);
                notes.clear();
                appendIds(notes, decoded.check.notes);
                const std::array<std::string_view, 6> findings = {reading::VerdictWord(decoded.check.verdict), reasons,
                    decoded.sex ? std::string_view(&*decoded.sex, 1) : std::string_view(), date, decoded.placeCode,
                    notes};
                // In one piece, unless a delimiter such as ';' (which joins ids too) needs quotes.
                joined.clear();
                for (std::size_t i = 0; i < findings.size(); ++i) {
                    if (i > 0)
                        joined += out.dialect().delimiter;
                    joined += findings[i];
                }
                if (!out.joinedCells(joined, findings.size()))
                    for (const auto finding : findings)
                        out.cell(finding);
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
    return anyInvalid ? ExitInvalid : ExitOk;
}

} // namespace cli
