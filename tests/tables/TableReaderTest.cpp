#include "TableReader.h"
#include "CodeShape.h"
#include "CsvWriter.h"
#include "TempFolder.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <sys/stat.h>

namespace {

// The codes of persons, as codfisc and the list window read tables for.
tables::Options codes()
{
    tables::Options options;
    options.code = reading::LooksLikeCode;
    return options;
}

std::vector<tables::Row> readAll(tables::TableReader &reader)
{
    std::vector<tables::Row> rows;
    tables::Row row;
    while (reader.next(row))
        rows.push_back(row);
    return rows;
}

TEST(DelimitedTable, LinesAreTheFileLines)
{
    TempFolder folder;
    folder.write("a.csv",
        "\xEF\xBB\xBF"
        "nome;codice fiscale\r\n"
        "\"Rossi\r\nMario\";RSSMRA85T10A562S\r\n"
        "\r\n"
        "\"Bianchi \"\"Anna\"\"\";  RSSMRA85T10A562X \r\n");
    const auto reader = tables::OpenTable((folder.path() / "a.csv").string(), codes());
    EXPECT_EQ(reader->header(), (std::vector<std::string>{"nome", "codice fiscale"}));
    EXPECT_EQ(reader->headerLine(), 1u);
    EXPECT_EQ(reader->sourceText(), "nome;codice fiscale");
    EXPECT_EQ(reader->codeColumn(), 1);
    const auto dialect = reader->dialect();
    EXPECT_EQ(dialect.delimiter, ';');
    EXPECT_TRUE(dialect.byteOrderMark);
    EXPECT_TRUE(dialect.crlf);
    const auto rows = readAll(*reader);
    // The empty line stays in its place, marked blank, for a copy to keep.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].line, 2u);
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"Rossi\nMario", "RSSMRA85T10A562S"}));
    EXPECT_FALSE(rows[0].blank);
    EXPECT_EQ(rows[1].line, 4u);
    EXPECT_TRUE(rows[1].blank);
    EXPECT_EQ(rows[2].line, 5u);
    EXPECT_EQ(rows[2].cells, (std::vector<std::string>{"Bianchi \"Anna\"", "RSSMRA85T10A562X"}));
    EXPECT_FALSE(rows[2].blank);
    EXPECT_EQ(reader->blankRows(), 1u);
}

struct HeaderCase
{
    const char *name;
    std::string file;
    std::size_t headerRow; // 0: found
    std::string column;
    std::size_t headerLine;
    int codeColumn;
    std::size_t titles;
    std::vector<std::size_t> lines; // of the rows after the header that are not blank
    std::size_t blank;
};

class HeaderOfAFile : public testing::TestWithParam<HeaderCase>
{
};

TEST_P(HeaderOfAFile, IsFoundAndTheRowsAboveAreTitles)
{
    const auto &c = GetParam();
    TempFolder folder;
    folder.write("a.csv", c.file);
    tables::Options options = codes();
    options.headerRow = c.headerRow;
    options.column = c.column;
    const auto reader = tables::OpenTable((folder.path() / "a.csv").string(), options);
    EXPECT_EQ(reader->headerLine(), c.headerLine);
    EXPECT_EQ(reader->codeColumn(), c.codeColumn);
    EXPECT_EQ(reader->titleRows().size(), c.titles);
    std::vector<std::size_t> lines;
    for (const auto &row : readAll(*reader)) {
        if (!row.blank)
            lines.push_back(row.line);
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(reader->blankRows(), c.blank);
}

const std::string OfficeList = "Elenco del personale al 31/12/2024;;;\n"
                               "Dati anagrafici;;;Dati fiscali\n"
                               "Cognome;Nome;Nato il;Codice Fiscale\n"
                               "Rossi;Mario;10/12/1985;RSSMRA85T10A562S\n"
                               ";;;\n"
                               "Bianchi;Anna;10/12/1985;RSSMRA85T10A562X\n";

INSTANTIATE_TEST_SUITE_P(Files, HeaderOfAFile,
    testing::Values(HeaderCase{"title and group row above", OfficeList, 0, "", 3, 3, 2, {4, 6}, 1},
        HeaderCase{"column named by the user", OfficeList, 0, "codice fiscale", 3, 3, 2, {4, 6}, 1},
        HeaderCase{"header row given", OfficeList, 3, "", 3, 3, 2, {4, 6}, 1},
        HeaderCase{"header row given wrong", OfficeList, 2, "", 2, 3, 1, {3, 4, 6}, 1},
        HeaderCase{"person columns without a code heading",
            "Elenco\nCognome;Nome;Documento\nRossi;Mario;RSSMRA85T10A562S\n", 0, "", 2, 2, 1, {3}, 0},
        HeaderCase{"codes alone", "RSSMRA85T10A562S\n\nRSSMRA85T10A562X\n", 0, "", 0, 0, 0, {1, 3}, 1},
        HeaderCase{"first line a header by the codes below", "Codici\nRSSMRA85T10A562S\nRSSMRA85T10A562X\n", 0, "", 1,
            0, 0, {2, 3}, 0},
        HeaderCase{"blank rows at the end count", "cf;nome\nRSSMRA85T10A562S;Mario\n;\n\n", 0, "", 1, 0, 0, {2}, 2}),
    [](const testing::TestParamInfo<HeaderCase> &info) {
        std::string name;
        for (const char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// A reader that looks only at the codes gets of each row what a whole
// reading gives of that column, with the row's count of cells and its blank,
// whatever the row: short, blank, quoted, outside ASCII, longer than a word.
TEST(DelimitedTable, OneColumnReadsAsTheWholeRow)
{
    // Past the first rows, which the header search reads whole and keeps.
    std::string first = "id,nome,altro,codice fiscale,coda\n";
    for (int i = 0; i < 30; ++i)
        first += "0,Mario,x,RSSMRA85T10A562S,z\n";
    TempFolder folder;
    folder.write("a.csv",
        first + "1,Mario,x,RSSMRA85T10A562S,z\n"
        "2,Mario,x, RSSMRA85T10A562S ,z\n"
        "3,Mario,x,\tRSSMRA85T10A562S,\n"
        "4,Mario\n"
        "5,Mario,x,\n"
        ", , ,\t, \n"
        ",,,,\n"
        "   \n"
        "\n"
        "6,aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa,bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb,RSSMRA85T10A562S,cccc,d,e\n"
        "7,\"Rossi, Mario\",x,RSSMRA85T10A562S,z\n"
        "8,Niccol\xC3\xB2,x,RSSMRA85T10A562S\n"
        "9,x,y,\"RSSMRA85T10A562S\"\n"
        "10,x,y,RSSMRA85T10A562S,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\n"
        "11,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,\n"
        "12,x,y,RSSMRA85T10A562S");
    const auto path = (folder.path() / "a.csv").string();
    const auto whole = readAll(*tables::OpenTable(path, codes()));
    ASSERT_EQ(whole.size(), 46u);
    for (std::size_t column = 0; column < 7; ++column) {
        SCOPED_TRACE(column);
        const auto reader = tables::OpenTable(path, codes());
        reader->wantOnlyColumn(column);
        tables::RowView row;
        std::size_t at = 0;
        for (; reader->next(row); ++at) {
            ASSERT_LT(at, whole.size());
            SCOPED_TRACE(whole[at].line);
            EXPECT_EQ(row.line, whole[at].line);
            EXPECT_EQ(row.blank, whole[at].blank);
            ASSERT_EQ(row.cells.size(), whole[at].cells.size());
            if (column < row.cells.size()) {
                EXPECT_EQ(row.cells[column], whole[at].cells[column]);
            }
        }
        EXPECT_EQ(at, whole.size());
        // Asked for whole rows after all, it gives them.
        const auto again = tables::OpenTable(path, codes());
        again->wantOnlyColumn(column);
        const auto rows = readAll(*again);
        ASSERT_EQ(rows.size(), whole.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].cells, whole[i].cells) << rows[i].line;
    }
}

TEST(DelimitedTable, AHeaderRowNotInTheFileIsTold)
{
    TempFolder folder;
    folder.write("a.csv", OfficeList);
    tables::Options options = codes();
    options.headerRow = 40;
    try {
        tables::OpenTable((folder.path() / "a.csv").string(), options);
        FAIL() << "no error";
    } catch (const tables::TableError &error) {
        EXPECT_EQ(std::string(error.what()),
            (folder.path() / "a.csv").string() + ": riga 40: la riga d'intestazione indicata non c'è");
    }
    options.headerRow = 5;
    EXPECT_THROW(tables::OpenTable((folder.path() / "a.csv").string(), options), tables::TableError);
}

// A byte that is not UTF-8 late in a UTF-8 file is read alone; the cells
// around it stay UTF-8.
TEST(DelimitedTable, AStrayByteInUtf8IsReadAloneAndTold)
{
    TempFolder folder;
    std::string file = "cognome;cf\n";
    for (int i = 0; i < 3000; ++i)
        file += "Rossi;RSSMRA85T10A562S\n";
    file += "Nicol\xC3\xB2;RSSMRA85T10A562S\nFabbr\xE8;RSSMRA85T10A562S\nNicol\xC3\xB2;RSSMRA85T10A562S\n";
    folder.write("a.csv", file);
    std::vector<std::string> told;
    tables::Options options = codes();
    options.notice = [&told](const tables::TableError &notice) { told.push_back(notice.what()); };
    const auto reader = tables::OpenTable((folder.path() / "a.csv").string(), options);
    const auto rows = readAll(*reader);
    ASSERT_EQ(rows.size(), 3003u);
    EXPECT_EQ(rows[3000].cells[0], "Nicolò");
    EXPECT_EQ(rows[3001].cells[0], "Fabbrè");
    EXPECT_EQ(rows[3002].cells[0], "Nicolò");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("riga 3003: "), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("«è»"), std::string::npos) << told[0];
    // Windows-1252 from its first letter outside ASCII stays so, untold.
    folder.write("b.csv", "cognome;cf\nFabbr\xE8;X\nNicol\xF2;Y\n");
    told.clear();
    const auto other = tables::OpenTable((folder.path() / "b.csv").string(), options);
    const auto otherRows = readAll(*other);
    ASSERT_EQ(otherRows.size(), 2u);
    EXPECT_EQ(otherRows[1].cells[0], "Nicolò");
    EXPECT_TRUE(told.empty());
}

TEST(DelimitedTable, Windows1252ComesOutAsUtf8)
{
    TempFolder folder;
    folder.write("a.csv", "cognome,cf\nNiccol\xF2,RSSMRA85T10A562S\n\x80uro,RSSMRA85T10A562X\n");
    const auto reader = tables::OpenTable((folder.path() / "a.csv").string(), codes());
    EXPECT_EQ(reader->dialect().encoding, tables::Encoding::Windows1252);
    const auto rows = readAll(*reader);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].cells[0], "Niccolò");
    EXPECT_EQ(rows[1].cells[0], "€uro");
}

TEST(DelimitedTable, EncodingGivenWins)
{
    TempFolder folder;
    // Valid UTF-8 ("Ã²"), meant as Windows-1252.
    folder.write("a.csv", "cognome,cf\nNiccol\xC3\xB2,RSSMRA85T10A562S\n");
    tables::Options options = codes();
    options.encoding = tables::Encoding::Windows1252;
    const auto rows = readAll(*tables::OpenTable((folder.path() / "a.csv").string(), options));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cells[0], "NiccolÃ²");
}

TEST(DelimitedTable, RowsBeforeAFaultStay)
{
    TempFolder folder;
    folder.write("a.csv", "cf\nRSSMRA85T10A562S\n\"RSSMRA85T10A562X\n");
    const auto reader = tables::OpenTable((folder.path() / "a.csv").string(), codes());
    tables::Row row;
    ASSERT_TRUE(reader->next(row));
    EXPECT_EQ(row.cells, std::vector<std::string>{"RSSMRA85T10A562S"});
    try {
        reader->next(row);
        FAIL() << "an unclosed quote was read";
    } catch (const tables::TableError &error) {
        EXPECT_EQ(error.line(), 3u);
        EXPECT_NE(std::string(error.what()).find("a.csv: riga 3: "), std::string::npos) << error.what();
    }
}

TEST(DelimitedTable, AFileChangedWhileReadIsTold)
{
    TempFolder folder;
    std::string text = "cf\n";
    for (int i = 0; i < 20000; ++i)
        text += "RSSMRA85T10A562S\n";
    folder.write("a.csv", text);
    const auto path = (folder.path() / "a.csv").string();
    const auto reader = tables::OpenTable(path, codes());
    tables::Row row;
    ASSERT_TRUE(reader->next(row));
    std::ofstream(path, std::ios::app) << "RSSMRA85T10A562X\n";
    EXPECT_THROW(
        {
            while (reader->next(row)) { }
        },
        tables::TableError);
}

TEST(DelimitedTable, AnUnreadableFileIsNamed)
{
#if defined(_WIN32)
    GTEST_SKIP() << "Windows's read-only attribute does not stop reading";
#endif
    TempFolder folder;
    folder.write("secret.csv", "cf\n");
    const auto path = (folder.path() / "secret.csv").string();
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    EXPECT_EXIT(
        {
            dropRootPrivileges();
            try {
                tables::OpenTable(path, codes());
            } catch (const tables::TableError &error) {
                const std::string what = error.what();
                std::exit(what.find("secret.csv: apertura non riuscita: permesso negato") != std::string::npos ? 0 : 4);
            }
            std::exit(5);
        },
        testing::ExitedWithCode(0), "");
}

TEST(DelimitedTable, AFolderIsNamed)
{
    TempFolder folder;
    try {
        tables::OpenTable(folder.path().string(), codes());
        FAIL() << "a folder was read";
    } catch (const tables::TableError &error) {
        EXPECT_NE(std::string(error.what()).find("è una cartella, non una tabella"), std::string::npos) << error.what();
    }
}

struct DialectCase
{
    const char *name;
    tables::Dialect dialect;
};

class WrittenBack : public testing::TestWithParam<DialectCase>
{
};

TEST_P(WrittenBack, ReadsTheSame)
{
    const auto dialect = GetParam().dialect;
    TempFolder folder;
    const auto path = (folder.path() / "out.csv").string();
    const std::vector<std::vector<std::string>> rows = {{"nome", "codice fiscale", "note"},
        {"Rossi; Mario", "RSSMRA85T10A562S", "disse \"sì\"\ne andò"}, {" Bianchi", "RSSMRA85T10A562X", ""}};
    std::FILE *file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    {
        tables::CsvWriter writer(file, dialect, path);
        for (const auto &row : rows)
            writer.writeRow(row);
        writer.finish();
    }
    std::fclose(file);
    const auto reader = tables::OpenTable(path, codes());
    const auto read = reader->dialect();
    EXPECT_EQ(read.delimiter, dialect.delimiter);
    EXPECT_EQ(read.encoding, dialect.encoding);
    EXPECT_EQ(read.byteOrderMark, dialect.byteOrderMark);
    EXPECT_EQ(read.crlf, dialect.crlf);
    EXPECT_EQ(reader->header(), rows[0]);
    const auto back = readAll(*reader);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].cells, rows[1]);
    // Blanks around an unquoted cell are not kept; quoted, they are.
    EXPECT_EQ(back[1].cells, rows[2]);
}

INSTANTIATE_TEST_SUITE_P(Dialects, WrittenBack,
    testing::Values(DialectCase{"comma", {',', tables::Encoding::Utf8, false, false}},
        DialectCase{"semicolon CRLF BOM", {';', tables::Encoding::Utf8, true, true}},
        DialectCase{"tab Windows1252", {'\t', tables::Encoding::Windows1252, false, true}}),
    [](const testing::TestParamInfo<DialectCase> &info) {
        std::string name;
        for (char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// A file whose first cell starts as a zip archive does would be taken for a
// workbook; written quoted, it reads back as the text it is.
TEST(CsvWriter, AWorkbookSignatureInTheFirstCellStaysText)
{
    TempFolder folder;
    const auto path = (folder.path() / "out.csv").string();
    const std::vector<std::vector<std::string>> rows
        = {{"PK\x03\x04 riga", "codice fiscale"}, {"x", "RSSMRA85T10A562S"}};
    std::FILE *file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    {
        tables::CsvWriter writer(file, {}, path);
        for (const auto &row : rows)
            writer.writeRow(row);
        writer.finish();
    }
    std::fclose(file);
    const auto reader = tables::OpenTable(path, codes());
    EXPECT_EQ(reader->format(), tables::Format::Delimited);
    EXPECT_EQ(reader->header(), rows[0]);
    const auto back = readAll(*reader);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].cells, rows[1]);
}

TEST(CsvWriter, AFullDiskIsTold)
{
    std::FILE *full = std::fopen("/dev/full", "wb");
    if (full == nullptr)
        GTEST_SKIP() << "no /dev/full";
    tables::CsvWriter writer(full, {}, "/dev/full");
    writer.writeRow({"RSSMRA85T10A562S"});
    EXPECT_THROW(writer.finish(), tables::TableError);
    std::fclose(full);
}

} // namespace

namespace {

// Each pattern a format offers in a file dialog names files its reader takes:
// CSV text under a delimited pattern reads as such, under a workbook's pattern
// it is refused as no workbook.
TEST(NameFilter, EachFormatNamesTheFilesItsReaderTakes)
{
    TempFolder folder;
    const auto formats = tables::ReadFormats();
    ASSERT_FALSE(formats.empty());
    EXPECT_EQ(formats.front(), tables::Format::Delimited);
    for (const tables::Format format : formats) {
        const tables::NameFilter filter = tables::FormatNameFilter(format);
        EXPECT_FALSE(filter.name.empty());
        EXPECT_EQ(filter.name.find_first_of("()*"), std::string_view::npos) << filter.name;
        std::istringstream patterns{std::string(filter.patterns)};
        std::string pattern;
        int count = 0;
        while (patterns >> pattern) {
            ++count;
            ASSERT_TRUE(pattern.starts_with("*.")) << filter.patterns;
            const std::string name = "list" + pattern.substr(1);
            folder.write(name, "codice fiscale\nRSSMRA85T10A562S\n");
            const std::string path = (folder.path() / name).string();
            if (format == tables::Format::Delimited) {
                EXPECT_EQ(tables::OpenTable(path, codes())->format(), format) << name;
            } else {
                try {
                    tables::OpenTable(path, codes());
                    ADD_FAILURE() << name << " read as text";
                } catch (const tables::TableError &error) {
                    EXPECT_NE(std::string(error.what()).find("non è una cartella di lavoro"), std::string::npos)
                        << error.what();
                }
            }
        }
        EXPECT_GT(count, 0) << filter.name;
    }
}

} // namespace
