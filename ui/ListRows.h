#pragma once

#include "CodeReading.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The rows of a checked list, held compactly: a million rows must fit in
// about the size of their file. Each row keeps its cells' bytes and what the
// check found, in a few bytes; the sentences are worded again when shown.
namespace list {

// What the check of a row's code found, in the eight bytes that sorting and
// the summary need: a million rows hold eight megabytes of it.
struct RowCheck
{
    std::array<char, 4> placeCode{}; // "H501", or zeros
    std::uint32_t verdictValue : 2 = 0;
    std::uint32_t sex : 8 = 0;          // 'M', 'F', or 0 when unreadable
    std::int32_t birthDay : 22 = NoDay; // days since 1970-01-01

    static constexpr std::int32_t NoDay = -(1 << 21);
    reading::Verdict verdict() const { return static_cast<reading::Verdict>(verdictValue); }
};

RowCheck Summarize(const reading::DecodedCode &decoded);
// A computed code: valid when there is one, noted when it has notes, invalid
// when none could be computed.
RowCheck Summarize(const reading::EncodedCode &encoded);

// Blank rows, never judged, kept so that an export writes them where they
// stood: a run of alike ones once. text: a delimited file's line as it
// stands, or a sheet row's cells separated by NUL.
struct BlankRun
{
    std::size_t before; // the row they come before: in a batch, then in the store
    std::size_t count;
    std::string text;
};

// Rows in the order read, their cells separated by NUL: a cell holding a NUL
// shows it as a blank (a text file has none).
class RowBatch
{
public:
    void add(std::size_t line, const std::vector<std::string> &cells, const RowCheck &check);
    // A row whose code was computed from its person: code empty when none.
    void add(std::size_t line, const std::vector<std::string> &cells, const RowCheck &check, std::string_view code);
    // A blank row after the rows added so far.
    void addBlank(std::string_view text);
    const std::vector<BlankRun> &blankRuns() const { return m_blankRuns; }

    std::size_t size() const { return m_rows.size(); }
    // Cells of the widest row.
    std::size_t width() const { return m_width; }
    std::size_t line(std::size_t row) const { return m_rows[row].line; }
    const RowCheck &check(std::size_t row) const { return m_rows[row].check; }
    // The computed code; empty when none, or when the rows were checked.
    std::string_view computedCode(std::size_t row) const;
    std::size_t cellCount(std::size_t row) const;
    // Empty past the row's last cell.
    std::string_view cell(std::size_t row, std::size_t column) const;
    // Memory held, after shrink().
    std::size_t byteSize() const
    {
        std::size_t blank = m_blankRuns.capacity() * sizeof(BlankRun);
        for (const BlankRun &run : m_blankRuns)
            blank += run.text.capacity();
        return m_bytes.capacity() + m_rows.capacity() * sizeof(Row) + m_cellStarts.capacity() * sizeof(std::uint32_t)
            + m_codes.capacity() * sizeof(Code) + blank;
    }
    // Room for a batch like the last, so that it does not grow by copies.
    void reserve(std::size_t rows, std::size_t bytes);
    // Gives back what growing reserved, once the batch is full.
    void shrink();

private:
    struct Row
    {
        std::uint32_t start; // into m_bytes
        std::uint32_t line;
        RowCheck check;
        std::uint32_t cellStarts = NoStarts; // into m_cellStarts, for a wide row
    };
    // A row this wide keeps where each cell starts, so that a cell is found
    // at once; a narrower one is scanned.
    static constexpr std::size_t WideRow = 16;
    static constexpr std::uint32_t NoStarts = UINT32_MAX;
    std::string_view rowBytes(std::size_t row) const;

    using Code = std::array<char, 16>;

    std::string m_bytes;
    std::vector<Row> m_rows;
    // For each wide row, its cell count, then where each cell starts in m_bytes.
    std::vector<std::uint32_t> m_cellStarts;
    std::vector<Code> m_codes; // a row each when computed, zeros for none
    std::vector<BlankRun> m_blankRuns;
    std::size_t m_width = 0;
};

struct Counts
{
    std::size_t valid = 0;
    std::size_t noted = 0;
    std::size_t invalid = 0;
    std::size_t total() const { return valid + noted + invalid; }
    void add(reading::Verdict verdict);
};

// Every batch received, reached by row number across them.
class RowStore
{
public:
    void append(std::shared_ptr<const RowBatch> batch);
    void clear();

    std::size_t size() const { return m_size; }
    const Counts &counts() const { return m_counts; }
    // Every batch's blank rows, before the store's rows.
    const std::vector<BlankRun> &blankRuns() const { return m_blankRuns; }

    struct Place
    {
        const RowBatch *batch;
        std::size_t row;
    };
    Place find(std::size_t row) const;

    std::size_t line(std::size_t row) const;
    const RowCheck &check(std::size_t row) const;
    std::string_view computedCode(std::size_t row) const;
    std::string_view cell(std::size_t row, std::size_t column) const;
    // Bytes held, for the memory benchmark.
    std::size_t byteSize() const;

private:
    std::vector<std::shared_ptr<const RowBatch>> m_batches;
    std::vector<std::size_t> m_firstRows; // of each batch
    std::size_t m_size = 0;
    Counts m_counts;
    std::vector<BlankRun> m_blankRuns;
};

} // namespace list
