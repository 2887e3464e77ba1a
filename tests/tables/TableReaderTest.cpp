#include "TableReader.h"
#include "CsvWriter.h"
#include "TempFolder.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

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
    const auto reader = tables::OpenTable((folder.path() / "a.csv").string());
    EXPECT_EQ(reader->header(), (std::vector<std::string>{"nome", "codice fiscale"}));
    EXPECT_EQ(reader->headerLine(), 1u);
    EXPECT_EQ(reader->sourceText(), "nome;codice fiscale");
    EXPECT_EQ(reader->codeColumn(), 1);
    const auto dialect = reader->dialect();
    EXPECT_EQ(dialect.delimiter, ';');
    EXPECT_TRUE(dialect.byteOrderMark);
    EXPECT_TRUE(dialect.crlf);
    const auto rows = readAll(*reader);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].line, 2u);
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"Rossi\nMario", "RSSMRA85T10A562S"}));
    EXPECT_EQ(rows[1].line, 5u);
    EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"Bianchi \"Anna\"", "RSSMRA85T10A562X"}));
}

TEST(DelimitedTable, Windows1252ComesOutAsUtf8)
{
    TempFolder folder;
    folder.write("a.csv", "cognome,cf\nNiccol\xF2,RSSMRA85T10A562S\n\x80uro,RSSMRA85T10A562X\n");
    const auto reader = tables::OpenTable((folder.path() / "a.csv").string());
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
    tables::Options options;
    options.encoding = tables::Encoding::Windows1252;
    const auto rows = readAll(*tables::OpenTable((folder.path() / "a.csv").string(), options));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cells[0], "NiccolÃ²");
}

TEST(DelimitedTable, RowsBeforeAFaultStay)
{
    TempFolder folder;
    folder.write("a.csv", "cf\nRSSMRA85T10A562S\n\"RSSMRA85T10A562X\n");
    const auto reader = tables::OpenTable((folder.path() / "a.csv").string());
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
    const auto reader = tables::OpenTable(path);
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
                tables::OpenTable(path);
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
        tables::OpenTable(folder.path().string());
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
    const auto reader = tables::OpenTable(path);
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
    const std::vector<std::vector<std::string>> rows = {{"PK\x03\x04 riga", "codice fiscale"}, {"x", "RSSMRA85T10A562S"}};
    std::FILE *file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    {
        tables::CsvWriter writer(file, {}, path);
        for (const auto &row : rows)
            writer.writeRow(row);
        writer.finish();
    }
    std::fclose(file);
    const auto reader = tables::OpenTable(path);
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
