#include "OdsReader.h"

#include "CellText.h"
#include "RowQueue.h"
#include "SheetLimits.h"
#include "SheetReaders.h"
#include "TableWording.h"
#include "XmlStream.h"

#include <algorithm>
#include <charconv>
#include <deque>

namespace tables {

namespace {

std::size_t count(const char *text)
{
    std::size_t value = 1;
    if (text != nullptr)
        std::from_chars(text, text + std::char_traits<char>::length(text), value);
    // A count of 0 is no count: the element stands once.
    return std::max<std::size_t>(value, 1);
}

// content.xml, row by row as it unpacks. A cell's paragraphs hold the text the
// spreadsheet shows; its value attributes stand in only where they are missing.
class ContentStream : public XmlStream
{
public:
    ContentStream(const ZipArchive &archive, std::string sheet, std::size_t index)
        : XmlStream(archive, "content.xml", limits::SheetBytes)
        , m_sheet(std::move(sheet))
        , m_index(index)
    {
    }

    std::deque<Row> rows;
    // As the cells that begin them are read; enough for any header.
    std::vector<MergedCells> merged;
    bool keepMerged = true;
    static constexpr std::size_t MostMerged = 1 << 16;

    // Repeated rows are given out a few at a time, so that a row repeated a
    // million times never sits in memory a million times.
    bool step()
    {
        if (m_repeated.empty())
            return XmlStream::step();
        for (std::size_t given = 0; given < RowsAtOnce && !m_repeated.empty(); ++given) {
            auto &[row, left] = m_repeated.front();
            rows.push_back(row);
            ++row.line;
            if (--left == 0)
                m_repeated.pop_front();
        }
        return true;
    }

    const std::string &chosenName() const { return m_chosen; }

    // Called at the end: a named sheet that was not there.
    void checkFound() const
    {
        if (m_found)
            return;
        std::string list;
        for (const auto &name : m_names)
            list += (list.empty() ? "" : ", ") + name;
        throw NoSuchSheet(archivePath(), 0,
            m_sheet.empty()
                ? said(CALCOD_WORDING("tables", "la cartella di lavoro non ha fogli"))
                : said(CALCOD_WORDING("tables", "nessun foglio si chiama %1 (i fogli: %2)"), {m_sheet, list}));
    }

private:
    void startElement(std::string_view name, const char **attributes) override
    {
        if (m_skipped > 0) {
            ++m_skipped;
            return;
        }
        if (name == "table") {
            ++m_tableDepth;
            if (m_tableDepth == 1) {
                const char *sheetName = attribute(attributes, "name");
                m_names.emplace_back(sheetName ? sheetName : "");
                m_inSheet = !m_found
                    && (m_sheet.empty() ? m_names.size() == m_index + 1 : SameSheet(m_sheet, m_names.back()));
                if (m_inSheet)
                    m_chosen = m_names.back();
                m_found = m_found || m_inSheet;
            }
            return;
        }
        if (!m_inSheet || m_tableDepth != 1)
            return;
        if (name == "annotation") {
            m_skipped = 1;
        } else if (name == "table-row") {
            m_repeatRows = count(attribute(attributes, "number-rows-repeated"));
            m_cells.clear();
            m_pendingEmpty = 0;
            m_rowBytes = 0;
        } else if (name == "table-cell" || name == "covered-table-cell") {
            m_inCell = true;
            m_repeatCells = count(attribute(attributes, "number-columns-repeated"));
            const std::size_t lines = count(attribute(attributes, "number-rows-spanned"));
            const std::size_t columns = count(attribute(attributes, "number-columns-spanned"));
            if ((lines > 1 || columns > 1) && keepMerged && merged.size() < MostMerged)
                merged.push_back({m_row + 1, m_cells.size() + m_pendingEmpty, lines, columns});
            m_text.clear();
            m_paragraphs = 0;
            m_fallback.clear();
            for (const char *value : {"string-value", "date-value", "time-value", "boolean-value", "value"}) {
                if (const char *text = attribute(attributes, value)) {
                    m_fallback = text;
                    break;
                }
            }
        } else if (m_inCell && name == "p") {
            if (m_paragraphs++ > 0)
                add("\n");
        } else if (m_inCell && name == "s") {
            add(std::string(std::min<std::size_t>(count(attribute(attributes, "c")), 1024), ' '));
        } else if (m_inCell && name == "tab") {
            add("\t");
        } else if (m_inCell && name == "line-break") {
            add("\n");
        }
    }

    void endElement(std::string_view name) override
    {
        if (m_skipped > 0) {
            --m_skipped;
            return;
        }
        if (name == "table") {
            if (--m_tableDepth == 0 && m_inSheet) {
                m_inSheet = false;
                stop();
            }
            return;
        }
        if (!m_inSheet || m_tableDepth != 1)
            return;
        if (name == "table-cell" || name == "covered-table-cell") {
            m_inCell = false;
            endCell();
        } else if (name == "table-row") {
            endRow();
        }
    }

    void text(std::string_view text) override
    {
        if (m_inCell && m_skipped == 0 && m_paragraphs > 0)
            add(text);
    }

    void add(std::string_view text)
    {
        if (m_text.size() + text.size() > limits::CellBytes)
            throw TableError(archivePath(), 0,
                said(CALCOD_WORDING("tables", "una cella più lunga di %1 byte"), {std::to_string(limits::CellBytes)}),
                CellName(m_cells.size() + m_pendingEmpty, m_row + 1));
        m_text += text;
    }

    // Empty cells are counted, not kept, until a cell with text follows: a
    // sheet ends its rows with a thousand repeated empty ones.
    void endCell()
    {
        const std::string &shown = m_paragraphs > 0 ? m_text : m_fallback;
        if (shown.empty()) {
            m_pendingEmpty = std::min(m_pendingEmpty + std::min(m_repeatCells, MaxColumns), MaxColumns);
            return;
        }
        const std::size_t column = m_cells.size() + m_pendingEmpty;
        if (column >= MaxColumns || m_repeatCells > MaxColumns - column)
            throw TableError(archivePath(), 0,
                said(CALCOD_WORDING("tables", "una cella oltre la colonna %1"), {ColumnName(MaxColumns - 1)}),
                CellName(std::min(column, MaxColumns - 1), m_row + 1));
        if (m_repeatCells > 1)
            spendRepeated(shown.size() * (m_repeatCells - 1), CellName(column, m_row + 1));
        m_rowBytes += shown.size() * m_repeatCells;
        if (m_rowBytes > limits::RowBytes)
            throw TableError(archivePath(), 0,
                said(CALCOD_WORDING("tables", "una riga più lunga di %1 byte"), {std::to_string(limits::RowBytes)}),
                CellName(column, m_row + 1));
        m_cells.resize(column);
        for (std::size_t i = 0; i < m_repeatCells; ++i)
            m_cells.push_back(shown);
        m_pendingEmpty = 0;
    }

    void endRow()
    {
        // Counted from the rows left, so that no repeat count wraps around.
        const std::size_t left = MaxSheetRows - std::min(m_row, MaxSheetRows);
        if (m_cells.empty()) {
            m_row += std::min(m_repeatRows, left);
            return;
        }
        if (m_repeatRows > left)
            throw TableError(archivePath(), 0,
                said(CALCOD_WORDING("tables", "una riga oltre la riga %1"), {std::to_string(MaxSheetRows)}),
                CellName(0, m_row + 1));
        if (m_repeatRows > 1)
            spendRepeated(m_rowBytes * (m_repeatRows - 1), CellName(0, m_row + 1));
        if (m_repeatRows == 1 && m_repeated.empty())
            rows.push_back(Row{m_row + 1, m_cells});
        else
            m_repeated.emplace_back(Row{m_row + 1, m_cells}, m_repeatRows);
        m_row += m_repeatRows;
    }

    void spendRepeated(std::uint64_t bytes, const std::string &cell)
    {
        // Empty cells and rows cost nothing; text made again and again does.
        if (bytes > limits::RepeatedBytes - std::min(m_repeatedBytes, limits::RepeatedBytes))
            throw TableError(archivePath(), 0,
                said(CALCOD_WORDING("tables", "la cartella di lavoro ripete le sue celle fino a oltre %1 MiB di testo"),
                    {std::to_string(limits::RepeatedBytes >> 20)}),
                cell);
        m_repeatedBytes += bytes;
    }

    static constexpr std::size_t RowsAtOnce = 256;
    std::deque<std::pair<Row, std::size_t>> m_repeated;
    std::uint64_t m_repeatedBytes = 0;
    std::string m_sheet;
    std::size_t m_index;
    std::vector<std::string> m_names;
    std::string m_chosen;
    bool m_found = false;
    bool m_inSheet = false;
    int m_tableDepth = 0;
    int m_skipped = 0; // depth inside an annotation
    std::size_t m_row = 0;
    std::size_t m_repeatRows = 1;
    std::size_t m_repeatCells = 1;
    std::vector<std::string> m_cells;
    std::size_t m_pendingEmpty = 0;
    std::size_t m_rowBytes = 0;
    bool m_inCell = false;
    int m_paragraphs = 0;
    std::string m_text;
    std::string m_fallback;
};

class OdsReader : public TableReader
{
public:
    OdsReader(std::unique_ptr<ZipArchive> archive, const Options &options, std::size_t index)
        : TableReader(archive->path())
        , m_archive(std::move(archive))
        , m_content(*m_archive, options.sheet, index)
    {
        start(options);
    }

    Format format() const override { return Format::Ods; }
    std::string sheetName() const override { return m_content.chosenName(); }
    std::uint64_t bytesRead() const override { return m_content.done(); }
    std::uint64_t totalBytes() const override { return m_content.size(); }

protected:
    bool readRow(Row &row) override
    {
        if (m_queue.next(row))
            return true;
        m_content.checkFound();
        return false;
    }
    std::vector<MergedCells> mergedCells(std::size_t lastLine) override
    {
        std::vector<MergedCells> merged = std::move(m_content.merged);
        std::erase_if(merged, [lastLine](const MergedCells &block) { return block.line > lastLine; });
        // No more are kept once the header is found.
        m_content.merged = {};
        m_content.keepMerged = false;
        return merged;
    }

private:
    std::unique_ptr<ZipArchive> m_archive;
    ContentStream m_content;
    RowQueue<ContentStream> m_queue{m_content};
};

} // namespace

namespace {

// The names of the tables, the rows passed over.
class TableNames : public XmlStream
{
public:
    explicit TableNames(const ZipArchive &archive)
        : XmlStream(archive, "content.xml", limits::SheetBytes)
    {
    }
    std::vector<std::string> names;

private:
    void startElement(std::string_view name, const char **attributes) override
    {
        if (name != "table")
            return;
        if (m_depth++ == 0) {
            const char *sheetName = attribute(attributes, "name");
            names.emplace_back(sheetName ? sheetName : "");
        }
    }
    void endElement(std::string_view name) override
    {
        if (name == "table")
            --m_depth;
    }
    int m_depth = 0;
};

} // namespace

std::vector<std::string> OdsSheetNames(const ZipArchive &archive)
{
    TableNames names(archive);
    names.run();
    return names.names;
}

std::unique_ptr<TableReader> OpenOds(std::unique_ptr<ZipArchive> archive, const Options &options, std::size_t index)
{
    return std::make_unique<OdsReader>(std::move(archive), options, index);
}

} // namespace tables
