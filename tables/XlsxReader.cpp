#include "XlsxReader.h"

#include "CellText.h"
#include "RowQueue.h"
#include "SheetLimits.h"
#include "SheetReaders.h"
#include "TableWording.h"
#include "XmlStream.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>

namespace tables {

namespace {

// A small part read whole through handlers given on the spot.
class PartReader : public XmlStream
{
public:
    using Start = std::function<void(std::string_view, const char **)>;
    PartReader(const ZipArchive &archive, const std::string &entry, std::uint64_t limit, Start start,
        std::function<void(std::string_view)> end = {}, std::function<void(std::string_view)> text = {})
        : XmlStream(archive, entry, limit)
        , m_start(std::move(start))
        , m_end(std::move(end))
        , m_text(std::move(text))
    {
    }

private:
    void startElement(std::string_view name, const char **attributes) override { m_start(name, attributes); }
    void endElement(std::string_view name) override
    {
        if (m_end)
            m_end(name);
    }
    void text(std::string_view text) override
    {
        if (m_text)
            m_text(text);
    }

    Start m_start;
    std::function<void(std::string_view)> m_end;
    std::function<void(std::string_view)> m_text;
};

std::string folderOf(const std::string &entry)
{
    const auto slash = entry.rfind('/');
    return slash == std::string::npos ? std::string() : entry.substr(0, slash + 1);
}

// A relation's target, relative to the folder of the part that names it.
std::string resolve(const std::string &folder, std::string target)
{
    if (target.starts_with('/'))
        return target.substr(1);
    std::string base = folder;
    while (target.starts_with("../")) {
        target.erase(0, 3);
        if (!base.empty())
            base.pop_back();
        base = folderOf(base);
    }
    return base + target;
}

struct Relation
{
    std::string type;
    std::string target;
};

std::map<std::string, Relation> readRelations(const ZipArchive &archive, const std::string &part)
{
    std::map<std::string, Relation> relations;
    const std::string entry = folderOf(part) + "_rels/" + part.substr(folderOf(part).size()) + ".rels";
    if (!archive.has(entry))
        return relations;
    PartReader reader(archive, entry, limits::PartBytes, [&](std::string_view name, const char **attributes) {
        if (name != "Relationship")
            return;
        const char *id = XmlStream::attribute(attributes, "Id");
        const char *type = XmlStream::attribute(attributes, "Type");
        const char *target = XmlStream::attribute(attributes, "Target");
        if (id && type && target)
            relations[id] = {type, resolve(folderOf(part), target)};
    });
    reader.run();
    return relations;
}

const Relation *relationOfType(const std::map<std::string, Relation> &relations, std::string_view type)
{
    for (const auto &[id, relation] : relations) {
        if (relation.type.ends_with(type))
            return &relation;
    }
    return nullptr;
}

int number(const char *text, int otherwise = 0)
{
    int value = otherwise;
    if (text != nullptr)
        std::from_chars(text, text + std::char_traits<char>::length(text), value);
    return value;
}

// The shared strings in one block: a workbook may hold millions, and a
// string apiece would cost more than their text.
class SharedStrings
{
public:
    std::size_t size() const { return m_ends.size(); }
    std::string_view operator[](std::size_t index) const
    {
        const std::uint32_t begin = index == 0 ? 0 : m_ends[index - 1];
        return std::string_view(m_text).substr(begin, m_ends[index] - begin);
    }
    void open(const std::string &file)
    {
        if (m_ends.size() >= limits::SharedStrings)
            throw TableError(file, 0,
                said(CALCOD_WORDING("tables", "la cartella di lavoro ha più di %1 stringhe condivise"),
                    {std::to_string(limits::SharedStrings)}));
        m_ends.push_back(static_cast<std::uint32_t>(m_text.size()));
    }
    void append(const std::string &file, std::string_view text)
    {
        if (m_text.size() + text.size() > limits::SharedStringsText)
            throw TableError(file, 0,
                said(
                    CALCOD_WORDING("tables", "le stringhe condivise della cartella di lavoro superano %1 MiB di testo"),
                    {std::to_string(limits::SharedStringsText >> 20)}));
        const std::size_t begin = m_ends.size() < 2 ? 0 : m_ends[m_ends.size() - 2];
        if (m_text.size() + text.size() - begin > limits::CellBytes)
            throw TableError(file, 0,
                said(CALCOD_WORDING("tables", "la stringa condivisa %1 è più lunga di %2 byte"),
                    {std::to_string(m_ends.size()), std::to_string(limits::CellBytes)}));
        m_text += text;
        m_ends.back() = static_cast<std::uint32_t>(m_text.size());
    }
    void shrink()
    {
        m_text.shrink_to_fit();
        m_ends.shrink_to_fit();
    }
    // Whether the string was shown before, and marks it shown.
    bool usedAgain(std::size_t index)
    {
        if (m_used.size() < m_ends.size())
            m_used.resize(m_ends.size());
        const bool again = m_used[index];
        m_used[index] = true;
        return again;
    }

private:
    std::string m_text;
    std::vector<std::uint32_t> m_ends;
    std::vector<bool> m_used;
};

struct Workbook
{
    SharedStrings sharedStrings;
    std::vector<NumberFormat> cellFormats; // by style index
    bool dates1904 = false;
    std::string sheetPart;
    std::string sheetName;
};

SharedStrings readSharedStrings(const ZipArchive &archive, const std::string &entry)
{
    SharedStrings strings;
    bool inText = false;
    int phonetic = 0;
    PartReader reader(
        archive, entry, limits::StringsBytes,
        [&](std::string_view name, const char **) {
            if (name == "si")
                strings.open(archive.path());
            else if (name == "rPh")
                ++phonetic;
            else if (name == "t")
                inText = phonetic == 0 && strings.size() > 0;
        },
        [&](std::string_view name) {
            if (name == "rPh")
                --phonetic;
            else if (name == "t")
                inText = false;
        },
        [&](std::string_view text) {
            if (inText)
                strings.append(archive.path(), text);
        });
    reader.run();
    strings.shrink();
    return strings;
}

std::vector<NumberFormat> readCellFormats(const ZipArchive &archive, const std::string &entry)
{
    std::map<int, std::string> codes;
    std::vector<NumberFormat> formats;
    bool inCellFormats = false;
    PartReader reader(
        archive, entry, limits::PartBytes,
        [&](std::string_view name, const char **attributes) {
            if (name == "numFmt") {
                const char *code = XmlStream::attribute(attributes, "formatCode");
                codes[number(XmlStream::attribute(attributes, "numFmtId"), -1)] = code ? code : "";
            } else if (name == "cellXfs") {
                inCellFormats = true;
            } else if (name == "xf" && inCellFormats) {
                const int id = number(XmlStream::attribute(attributes, "numFmtId"));
                const auto code = codes.find(id);
                formats.push_back(ParseNumberFormat(id, code == codes.end() ? std::string() : code->second));
            }
        },
        [&](std::string_view name) {
            if (name == "cellXfs")
                inCellFormats = false;
        });
    reader.run();
    return formats;
}

Workbook readWorkbook(const ZipArchive &archive, const std::string &sheet, std::size_t index)
{
    const auto packageRelations = readRelations(archive, "");
    const Relation *document = relationOfType(packageRelations, "/officeDocument");
    const std::string workbookPart = document ? document->target : "xl/workbook.xml";
    const auto relations = readRelations(archive, workbookPart);

    Workbook workbook;
    std::vector<std::string> names;
    std::string chosenId;
    PartReader reader(archive, workbookPart, limits::PartBytes, [&](std::string_view name, const char **attributes) {
        if (name == "workbookPr") {
            const char *dates = XmlStream::attribute(attributes, "date1904");
            workbook.dates1904 = dates && (std::string_view(dates) == "1" || std::string_view(dates) == "true");
        } else if (name == "sheet") {
            const char *sheetName = XmlStream::attribute(attributes, "name");
            const char *id = XmlStream::attribute(attributes, "id");
            names.emplace_back(sheetName ? sheetName : "");
            if (chosenId.empty() && id
                && (sheet.empty() ? names.size() == index + 1 : SameSheet(sheet, names.back()))) {
                chosenId = id;
                workbook.sheetName = names.back();
            }
        }
    });
    reader.run();
    if (chosenId.empty()) {
        std::string list;
        for (const auto &name : names)
            list += (list.empty() ? "" : ", ") + name;
        throw NoSuchSheet(archive.path(), 0,
            sheet.empty() ? said(CALCOD_WORDING("tables", "la cartella di lavoro non ha fogli"))
                          : said(CALCOD_WORDING("tables", "nessun foglio si chiama %1 (i fogli: %2)"), {sheet, list}));
    }
    const auto chosen = relations.find(chosenId);
    if (chosen == relations.end())
        throw TableError(
            archive.path(), 0, said(CALCOD_WORDING("tables", "la cartella di lavoro non dice dove sia il suo foglio")));
    workbook.sheetPart = chosen->second.target;

    if (const Relation *strings = relationOfType(relations, "/sharedStrings"))
        workbook.sharedStrings = readSharedStrings(archive, strings->target);
    if (const Relation *styles = relationOfType(relations, "/styles"))
        workbook.cellFormats = readCellFormats(archive, styles->target);
    return workbook;
}

bool isNameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
        || c == '.';
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The block a mergeCell element names in its ref attribute ("A1:E1"), from
// its text between '<' and '>'; false when it is no such element.
bool mergedBlock(std::string_view tag, std::string_view name, MergedCells &block)
{
    // "<mergeCell" or "<x:mergeCell", then a blank, "/" or the end.
    const std::size_t at = tag.find(name);
    if (at == std::string_view::npos || (at > 1 && tag[at - 1] != ':')
        || !std::all_of(
            tag.begin() + 1, tag.begin() + static_cast<std::ptrdiff_t>(at > 1 ? at - 1 : 1), isNameCharacter)
        || (at + name.size() < tag.size() && isNameCharacter(tag[at + name.size()])))
        return false;
    for (std::size_t i = at + name.size(); (i = tag.find("ref", i)) != std::string_view::npos; i += 3) {
        if (!isSpace(tag[i - 1]))
            continue;
        std::size_t j = i + 3;
        while (j < tag.size() && isSpace(tag[j]))
            ++j;
        if (j >= tag.size() || tag[j] != '=')
            continue;
        ++j;
        while (j < tag.size() && isSpace(tag[j]))
            ++j;
        if (j >= tag.size() || (tag[j] != '"' && tag[j] != '\''))
            return false;
        const std::size_t close = tag.find(tag[j], j + 1);
        if (close == std::string_view::npos)
            return false;
        const std::string_view value = tag.substr(j + 1, close - j - 1);
        const std::size_t colon = value.find(':');
        std::size_t firstColumn = 0, firstRow = 0, lastColumn = 0, lastRow = 0;
        if (colon == std::string_view::npos || !ParseCellName(value.substr(0, colon), firstColumn, firstRow)
            || !ParseCellName(value.substr(colon + 1), lastColumn, lastRow))
            return false;
        block.line = std::min(firstRow, lastRow);
        block.column = std::min(firstColumn, lastColumn);
        block.lines = std::max(firstRow, lastRow) - block.line + 1;
        block.columns = std::max(firstColumn, lastColumn) - block.column + 1;
        return true;
    }
    return false;
}

// A sheet's merged blocks that begin at most at lastLine. They stand after
// all its rows: the part is unpacked once more, and searched for them rather
// than parsed, which costs a fraction of reading the rows.
std::vector<MergedCells> readMergedCells(const ZipArchive &archive, const std::string &part, std::size_t lastLine)
{
    constexpr std::string_view Name = "mergeCell";
    // Enough for any real element; a longer "tag" is text of no interest.
    constexpr std::size_t LongestTag = 4096;
    constexpr std::size_t MostBlocks = 1 << 16;
    std::vector<MergedCells> merged;
    ZipArchive::Stream stream(archive, part, limits::SheetBytes);
    std::vector<char> buffer(1 << 16);
    std::string text;
    for (;;) {
        const std::size_t got = stream.read(buffer.data(), buffer.size());
        text.append(buffer.data(), got);
        // The text before done holds nothing more to find.
        std::size_t done = 0;
        bool cut = false;
        for (std::size_t at = text.find(Name); at != std::string::npos; at = text.find(Name, at + Name.size())) {
            const std::size_t open = text.rfind('<', at);
            if (open == std::string::npos || open < done || at - open > LongestTag)
                continue;
            const std::size_t close = text.find('>', at);
            if (close == std::string::npos) {
                if (got > 0 && text.size() - open <= LongestTag) {
                    done = open;
                    cut = true;
                }
                break;
            }
            MergedCells block;
            if (mergedBlock(std::string_view(text).substr(open, close - open), Name, block) && block.line <= lastLine
                && merged.size() < MostBlocks)
                merged.push_back(block);
            done = close + 1;
        }
        if (got == 0)
            break;
        // A name cut by the end of the piece is found again with the next.
        if (!cut)
            done = std::max(done, text.size() - std::min(text.size(), LongestTag));
        text.erase(0, done);
    }
    return merged;
}

// The sheet, row by row as it unpacks.
class SheetStream : public XmlStream
{
public:
    SheetStream(const ZipArchive &archive, Workbook &workbook)
        : XmlStream(archive, workbook.sheetPart, limits::SheetBytes)
        , m_workbook(workbook)
    {
    }

    std::deque<Row> rows;

private:
    enum class Text { None, Value, Inline };

    void startElement(std::string_view name, const char **attributes) override
    {
        if (name == "row") {
            const int row = number(attribute(attributes, "r"), 0);
            // Rows come in order: a number repeated or going back is a broken
            // sheet, and its lines would no longer say where a row is.
            if (row > 0 && static_cast<std::size_t>(row) <= m_row)
                throw TableError(archivePath(), static_cast<std::size_t>(row),
                    said(CALCOD_WORDING("tables", "numero di riga fuori ordine (dopo la riga %1)"),
                        {std::to_string(m_row)}));
            m_row = row > 0 ? static_cast<std::size_t>(row) : m_row + 1;
            if (m_row > MaxSheetRows)
                throw TableError(archivePath(), 0,
                    said(CALCOD_WORDING("tables", "una riga oltre la riga %1"), {std::to_string(MaxSheetRows)}));
            m_cells.clear();
            m_rowBytes = 0;
            m_column = 0;
        } else if (name == "c") {
            const char *reference = attribute(attributes, "r");
            std::size_t column = m_column;
            std::size_t row = m_row;
            if (reference && !ParseCellName(reference, column, row))
                throw TableError(
                    archivePath(), 0, said(CALCOD_WORDING("tables", "una cella di nome «%1»"), {reference}));
            if (column >= MaxColumns)
                throw TableError(archivePath(), 0,
                    said(CALCOD_WORDING("tables", "una cella oltre la colonna %1"), {ColumnName(MaxColumns - 1)}),
                    reference ? reference : "");
            m_cellColumn = column;
            m_column = column + 1;
            const char *type = attribute(attributes, "t");
            m_type = type ? type : "n";
            m_style = static_cast<std::size_t>(number(attribute(attributes, "s"), 0));
            m_value.clear();
        } else if (name == "v") {
            m_text = Text::Value;
        } else if (name == "rPh") {
            ++m_phonetic;
        } else if (name == "t" && m_phonetic == 0) {
            m_text = Text::Inline;
        }
    }

    void endElement(std::string_view name) override
    {
        if (name == "v" || name == "t") {
            m_text = Text::None;
        } else if (name == "rPh") {
            --m_phonetic;
        } else if (name == "c") {
            std::string shown = shownValue();
            if (!shown.empty()) {
                m_rowBytes += shown.size();
                if (m_rowBytes > limits::RowBytes)
                    throw TableError(archivePath(), 0,
                        said(CALCOD_WORDING("tables", "una riga più lunga di %1 byte"),
                            {std::to_string(limits::RowBytes)}),
                        CellName(m_cellColumn, m_row));
                if (m_cells.size() <= m_cellColumn)
                    m_cells.resize(m_cellColumn + 1);
                m_cells[m_cellColumn] = std::move(shown);
            }
        } else if (name == "row") {
            if (!m_cells.empty())
                rows.push_back(Row{m_row, std::move(m_cells)});
            m_cells = {};
        }
    }

    void text(std::string_view text) override
    {
        if (m_text == Text::None)
            return;
        if (m_value.size() + text.size() > limits::CellBytes)
            throw TableError(archivePath(), 0,
                said(CALCOD_WORDING("tables", "una cella più lunga di %1 byte"), {std::to_string(limits::CellBytes)}),
                CellName(m_cellColumn, m_row));
        m_value += text;
    }

    // Formulas give their last result, as the spreadsheet shows it.
    std::string shownValue()
    {
        if (m_type == "s") {
            std::size_t index = 0;
            const auto [end, error] = std::from_chars(m_value.data(), m_value.data() + m_value.size(), index);
            if (error != std::errc() || index >= m_workbook.sharedStrings.size())
                throw TableError(archivePath(), 0, said(CALCOD_WORDING("tables", "una stringa condivisa che non c'è")),
                    CellName(m_cellColumn, m_row));
            const std::string_view shared = m_workbook.sharedStrings[index];
            // A long string shown again and again is text the file does not
            // hold; short ones (a town, a sex) are what lists repeat.
            if (shared.size() > ShortString && m_workbook.sharedStrings.usedAgain(index)) {
                if (shared.size() > limits::RepeatedBytes - std::min(m_repeatedBytes, limits::RepeatedBytes))
                    throw TableError(archivePath(), 0,
                        said(CALCOD_WORDING(
                                 "tables", "la cartella di lavoro ripete le sue stringhe fino a oltre %1 MiB di testo"),
                            {std::to_string(limits::RepeatedBytes >> 20)}),
                        CellName(m_cellColumn, m_row));
                m_repeatedBytes += shared.size();
            }
            return std::string(shared);
        }
        if (m_type == "inlineStr" || m_type == "str" || m_type == "e" || m_type == "d")
            return m_value;
        if (m_type == "b")
            return m_value.empty() ? std::string() : m_value == "1" ? "TRUE" : "FALSE";
        if (m_value.empty())
            return {};
        char *end = nullptr;
        const double value = std::strtod(m_value.c_str(), &end);
        if (end == m_value.c_str())
            return m_value;
        const NumberFormat format
            = m_style < m_workbook.cellFormats.size() ? m_workbook.cellFormats[m_style] : NumberFormat{};
        return ShownNumber(value, format, m_workbook.dates1904);
    }

    static constexpr std::size_t ShortString = 32;
    Workbook &m_workbook;
    std::uint64_t m_repeatedBytes = 0;
    std::size_t m_row = 0;
    std::size_t m_column = 0;
    std::size_t m_cellColumn = 0;
    std::size_t m_rowBytes = 0;
    std::vector<std::string> m_cells;
    std::string m_type;
    std::size_t m_style = 0;
    std::string m_value;
    Text m_text = Text::None;
    int m_phonetic = 0;
};

class XlsxReader : public TableReader
{
public:
    XlsxReader(std::unique_ptr<ZipArchive> archive, const Options &options, std::size_t index)
        : TableReader(archive->path())
        , m_archive(std::move(archive))
        , m_workbook(readWorkbook(*m_archive, options.sheet, index))
        , m_sheet(*m_archive, m_workbook)
    {
        start(options);
    }

    Format format() const override { return Format::Xlsx; }
    std::string sheetName() const override { return m_workbook.sheetName; }
    std::uint64_t bytesRead() const override { return m_sheet.done(); }
    std::uint64_t totalBytes() const override { return m_sheet.size(); }

protected:
    bool readRow(Row &row) override { return m_queue.next(row); }
    std::vector<MergedCells> mergedCells(std::size_t lastLine) override
    {
        return readMergedCells(*m_archive, m_workbook.sheetPart, lastLine);
    }

private:
    std::unique_ptr<ZipArchive> m_archive;
    Workbook m_workbook;
    SheetStream m_sheet;
    RowQueue<SheetStream> m_queue{m_sheet};
};

} // namespace

std::vector<std::string> XlsxSheetNames(const ZipArchive &archive)
{
    const auto packageRelations = readRelations(archive, "");
    const Relation *document = relationOfType(packageRelations, "/officeDocument");
    std::vector<std::string> names;
    PartReader reader(archive, document ? document->target : "xl/workbook.xml", limits::PartBytes,
        [&](std::string_view name, const char **attributes) {
            if (name != "sheet")
                return;
            const char *sheetName = XmlStream::attribute(attributes, "name");
            names.emplace_back(sheetName ? sheetName : "");
        });
    reader.run();
    return names;
}

std::unique_ptr<TableReader> OpenXlsx(std::unique_ptr<ZipArchive> archive, const Options &options, std::size_t index)
{
    return std::make_unique<XlsxReader>(std::move(archive), options, index);
}

} // namespace tables
