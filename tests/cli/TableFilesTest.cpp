// codfisc check --csv on the forms lists come in: each file is made here, read
// by the real program, and every row must get its verdict.
#include "RunCodfisc.h"
#include "TempFolder.h"
#include "Workbooks.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <sys/stat.h>

using namespace codfisc_test;

namespace {

using namespace codfisc_test;

const std::string Findings = "verdict,reasons,sex,birth_date,place_code,notes";
const std::string Valid = "valid,,M,1985-12-10,A562,";
const std::string Wrong = "invalid,check-character,M,1985-12-10,A562,";

// The two sheets of a workbook as a clerk would fill them; the second holds
// the list.
void writeXlsx(const std::string &path)
{
    lxw_workbook *book = workbook_new(path.c_str());
    lxw_worksheet *other = workbook_add_worksheet(book, "Note");
    worksheet_write_string(other, 0, 0, "nessun codice qui", nullptr);
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Dipendenti");
    lxw_format *date = workbook_add_format(book);
    format_set_num_format(date, "dd/mm/yyyy");
    lxw_format *padded = workbook_add_format(book);
    format_set_num_format(padded, "00000000000");
    worksheet_write_string(sheet, 0, 0, "Cognome e nome", nullptr);
    worksheet_write_string(sheet, 0, 1, "C.F.", nullptr);
    worksheet_write_string(sheet, 0, 2, "Nato il", nullptr);
    worksheet_write_string(sheet, 1, 0, "Rossi; Mario", nullptr);
    worksheet_write_string(sheet, 1, 1, "RSSMRA85T10A562S", nullptr);
    lxw_datetime born = {1985, 12, 10, 0, 0, 0};
    worksheet_write_datetime(sheet, 1, 2, &born, date);
    // A formula: its cached result is what the sheet shows.
    worksheet_write_string(sheet, 2, 0, "Bianchi", nullptr);
    worksheet_write_formula_str(sheet, 2, 1, "=\"RSSMRA85T10\"&\"A562X\"", nullptr, "RSSMRA85T10A562X");
    worksheet_write_number(sheet, 2, 2, 31391, date);
    // Row 5 after an empty row 4; a numeric code stored as a number.
    worksheet_write_string(sheet, 4, 0, "Ditta \"Verdi\"", nullptr);
    worksheet_write_number(sheet, 4, 1, 1234567890, padded);
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
}

// A sheet as LibreOffice saves one: repeated empty cells and rows to the
// edge, a note on a cell, a date shown as typed, a merged cell.
const std::string OdsSheets = R"(<table:table table:name="Foglio1"><table:table-row>
<table:table-cell office:value-type="string"><text:p>Codice fiscale</text:p></table:table-cell>
<table:table-cell office:value-type="string"><text:p>Nome</text:p></table:table-cell>
<table:table-cell office:value-type="string"><text:p>Nascita</text:p></table:table-cell>
<table:table-cell table:number-columns-repeated="16381"/></table:table-row>
<table:table-row><table:table-cell office:value-type="string"><office:annotation><text:p>controllato</text:p>
</office:annotation><text:p>RSSMRA85T10A562S</text:p></table:table-cell>
<table:table-cell office:value-type="string"><text:p>Mario<text:s text:c="2"/>Rossi</text:p></table:table-cell>
<table:table-cell office:value-type="date" office:date-value="1985-12-10"><text:p>10/12/85</text:p></table:table-cell>
<table:table-cell table:number-columns-repeated="16381"/></table:table-row>
<table:table-row table:number-rows-repeated="2"><table:table-cell table:number-columns-repeated="16384"/></table:table-row>
<table:table-row><table:table-cell table:number-columns-spanned="2" office:value-type="string"><text:p>RSSMRA85T10A562X</text:p></table:table-cell>
<table:covered-table-cell/><table:table-cell office:value-type="float" office:value="3"/></table:table-row>
<table:table-row table:number-rows-repeated="1048570"><table:table-cell table:number-columns-repeated="16384"/></table:table-row>
</table:table><table:table table:name="Foglio2"><table:table-row><table:table-cell office:value-type="string"><text:p>RSSMRA68A01H501Y</text:p></table:table-cell></table:table-row></table:table>)";

struct FileCase
{
    const char *name;
    std::string fileName;
    std::function<void(const std::string &path)> make;
    std::vector<std::string> options;
    int exitCode;
    std::string output;
    std::string errorHolds; // "" when stderr stays empty
};

std::function<void(const std::string &)> bytes(std::string text)
{
    return [text](const std::string &path) { std::ofstream(path, std::ios::binary) << text; };
}

class TableFiles : public testing::TestWithParam<FileCase>
{
};

TEST_P(TableFiles, GiveEachRowItsVerdict)
{
    const auto &c = GetParam();
    TempFolder folder;
    const auto path = (folder.path() / c.fileName).string();
    c.make(path);
    std::vector<std::string> args = {"check", "--csv"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(path);
    const auto run = codfisc(args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(run.out, c.output);
    ExpectErrorHolds(run, c.errorHolds);
    if (!c.errorHolds.empty()) {
        EXPECT_NE(run.err.find(c.fileName), std::string::npos) << "the message names the file: " << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, TableFiles,
    testing::Values(FileCase{"semicolons as Italian settings save them", "elenco.csv",
                        bytes("Cognome e nome;Codice Fiscale;Importo\n\"Rossi; Mario\";RSSMRA85T10A562S;1,50\n"
                              "Bianchi;RSSMRA85T10A562X;2,00\n"),
                        {}, 1,
                        "Cognome e nome;Codice Fiscale;Importo;verdict;reasons;sex;birth_date;place_code;notes\n"
                        "\"Rossi; Mario\";RSSMRA85T10A562S;1,50;valid;;M;1985-12-10;A562;\n"
                        "Bianchi;RSSMRA85T10A562X;2,00;invalid;check-character;M;1985-12-10;A562;\n",
                        ""},
        FileCase{"tabs and the header CF", "elenco.tsv",
            bytes("nome\tCF\nMario\tRSSMRA85T10A562S\nAnna\tRSSMRAURTMLARSNL\n"), {}, 0,
            "nome\tCF\tverdict\treasons\tsex\tbirth_date\tplace_code\tnotes\n"
            "Mario\tRSSMRA85T10A562S\tvalid\t\tM\t1985-12-10\tA562\t\n"
            "Anna\tRSSMRAURTMLARSNL\tnote\t\tM\t1985-12-10\tA562\tomocode\n",
            ""},
        FileCase{"Windows-1252 kept as it came", "elenco.csv",
            bytes("Cognome;cod. fisc.\nNiccol\xF2;RSSMRA85T10A562S\n"), {}, 0,
            "Cognome;cod. fisc.;" + std::string("verdict;reasons;sex;birth_date;place_code;notes\n")
                + "Niccol\xF2;RSSMRA85T10A562S;valid;;M;1985-12-10;A562;\n",
            ""},
        FileCase{"codes without a header keep the first", "codici.txt",
            bytes("RSSMRA85T10A562X\r\nRSSMRA85T10A562S\r\n"), {}, 1,
            "RSSMRA85T10A562X," + Wrong + "\r\nRSSMRA85T10A562S," + Valid + "\r\n", ""},
        FileCase{"the delimiter given", "elenco.txt",
            bytes("Rossi, Mario|RSSMRA85T10A562S\nBianchi, Anna|RSSMRA85T10A562X\n"), {"--delimiter", "|"}, 1,
            "Rossi, Mario|RSSMRA85T10A562S|" + std::string("valid||M|1985-12-10|A562|\n")
                + "Bianchi, Anna|RSSMRA85T10A562X|invalid|check-character|M|1985-12-10|A562|\n",
            ""},
        FileCase{"the column given by name", "famiglie.csv",
            bytes("codice fiscale,CF genitore\nRSSMRA85T10A562X,RSSMRA85T10A562S\n"), {"--column", "cf genitore"}, 0,
            "codice fiscale,CF genitore," + Findings + "\nRSSMRA85T10A562X,RSSMRA85T10A562S," + Valid + "\n", ""},
        FileCase{"the column given by number", "famiglie.csv", bytes("RSSMRA85T10A562S,RSSMRA85T10A562X\n"),
            {"--column", "2"}, 1, "RSSMRA85T10A562S,RSSMRA85T10A562X," + Wrong + "\n", ""},
        FileCase{"an xlsx sheet by name, values as shown", "personale.xlsx", writeXlsx, {"--sheet", "Dipendenti"}, 1,
            "Cognome e nome,C.F.,Nato il," + Findings + "\nRossi; Mario,RSSMRA85T10A562S,10/12/1985," + Valid
                + "\nBianchi,RSSMRA85T10A562X,10/12/1985," + Wrong
                + "\n\"Ditta \"\"Verdi\"\"\",01234567890,,invalid,check-character,,,,\n",
            ""},
        FileCase{"an ods sheet with what LibreOffice writes", "personale.ods",
            [](const std::string &path) { writeOds(path, OdsSheets); }, {}, 1,
            "Codice fiscale,Nome,Nascita," + Findings + "\nRSSMRA85T10A562S,Mario  Rossi,10/12/85," + Valid
                + "\nRSSMRA85T10A562X,,3," + Wrong + "\n",
            ""},
        FileCase{"an ods sheet by name", "personale.ods", [](const std::string &path) { writeOds(path, OdsSheets); },
            {"--sheet", "Foglio2"}, 0, "RSSMRA68A01H501Y,valid,,M,1968-01-01,H501,\n", ""},
        FileCase{"a sheet that is not there", "personale.ods",
            [](const std::string &path) { writeOds(path, OdsSheets); }, {"--sheet", "Foglio9"}, 2, "",
            "nessun foglio si chiama Foglio9 (i fogli: Foglio1, Foglio2)"},
        FileCase{"a text file named .xlsx", "finto.xlsx", bytes("codice_fiscale\nRSSMRA85T10A562S\n"), {}, 2, "",
            "non è una cartella di lavoro"},
        FileCase{"a zip that is no workbook", "archivio.xlsx",
            [](const std::string &path) {
                writeZip(path, {{"leggimi.txt", "ciao"}});
            },
            {}, 2, "", "un archivio zip, ma non una cartella di lavoro .xlsx né .ods"},
        FileCase{"a sheet asked of a CSV file", "elenco.csv", bytes("CF\nRSSMRA85T10A562S\n"), {"--sheet", "Foglio1"},
            2, "", "un testo delimitato non ha fogli"},
        FileCase{"an old xls", "vecchio.xls", bytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 rest"), {}, 2, "", ".xls"},
        FileCase{"binary data", "foto.csv", bytes(std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)), {}, 2, "",
            "non è una tabella"},
        FileCase{"a cell of 10 MB after a good row", "enorme.csv",
            bytes("codice_fiscale,nota\nRSSMRA85T10A562S,breve\nRSSMRA85T10A562S,\"" + std::string(10 << 20, 'x')
                + "\"\n"),
            {}, 2, "codice_fiscale,nota," + Findings + "\nRSSMRA85T10A562S,breve," + Valid + "\n",
            "riga 3: una riga più lunga di"},
        FileCase{"a row numbered again", "ripetuta.xlsx",
            [](const std::string &path) {
                writeZip(path,
                    {{"[Content_Types].xml", "<Types/>"},
                        {"xl/workbook.xml",
                            R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="A" r:id="rId1"/></sheets></workbook>)"},
                        {"xl/_rels/workbook.xml.rels",
                            R"(<Relationships><Relationship Id="rId1" Type="x/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)"},
                        {"xl/worksheets/sheet1.xml",
                            R"(<worksheet><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>CF</t></is></c></row>
<row r="2"><c r="A2" t="inlineStr"><is><t>RSSMRA85T10A562S</t></is></c></row>
<row r="2"><c r="A2" t="inlineStr"><is><t>RSSMRA85T10A562X</t></is></c></row></sheetData></worksheet>)"}});
            },
            {}, 2, "CF," + Findings + "\nRSSMRA85T10A562S," + Valid + "\n",
            "riga 2: numero di riga fuori ordine (dopo la riga 2)"},
        FileCase{"a row past column XFD", "largo.ods",
            [](const std::string &path) {
                writeOds(path,
                    R"(<table:table table:name="A"><table:table-row><table:table-cell><text:p>RSSMRA85T10A562S</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell table:number-columns-repeated="20000"><text:p>x</text:p></table:table-cell></table:table-row></table:table>)");
            },
            {}, 2, "RSSMRA85T10A562S," + Valid + "\n", "cella A2: una cella oltre la colonna XFD"}),
    [](const testing::TestParamInfo<FileCase> &info) { return testName(info.param.name); });

// A zip bomb states its unpacked size honestly or not at all; either way the
// reader stops at its ceiling instead of unpacking gigabytes.
TEST(TableFilesBadInput, ZipBombIsRefused)
{
    TempFolder folder;
    const auto path = (folder.path() / "bomba.xlsx").string();
    int error = 0;
    zip_t *archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    addToZip(archive, "[Content_Types].xml", "<Types/>");
    addToZip(archive, "xl/workbook.xml",
        "<workbook><sheets><sheet name=\"A\" r:id=\"rId1\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships\"/></sheets></workbook>");
    addToZip(archive, "xl/_rels/workbook.xml.rels",
        "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
        "</Relationships>");
    ASSERT_EQ(zip_close(archive), 0);
    // The sheet entry: a stored entry claiming 2 GiB is enough to be refused
    // before a byte is unpacked; writing its bytes would take minutes.
    archive = zip_open(path.c_str(), 0, &error);
    ASSERT_NE(archive, nullptr);
    addToZip(archive, "xl/worksheets/sheet1.xml", std::string(64, ' '));
    ASSERT_EQ(zip_close(archive), 0);
    std::string bytes = folder.read("bomba.xlsx");
    // Every header naming the sheet: the local one (sizes at 22) and the
    // central one (sizes at 24) get an unpacked size of 2 GiB.
    const std::string name = "xl/worksheets/sheet1.xml";
    const std::string huge("\x00\x00\x00\x80", 4);
    for (std::size_t at = bytes.find(name); at != std::string::npos; at = bytes.find(name, at + 1)) {
        if (bytes.compare(at - 30, 4, "PK\x03\x04") == 0)
            bytes.replace(at - 30 + 22, 4, huge);
        else if (bytes.compare(at - 46, 4, "PK\x01\x02") == 0)
            bytes.replace(at - 46 + 24, 4, huge);
    }
    folder.write("bomba.xlsx", bytes);
    const auto run = codfisc({"check", "--csv", path});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("bomba.xlsx"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("della cartella di lavoro si espande a più di"), std::string::npos) << run.err;
}

// The workbooks' libraries are loaded with the first workbook, not at every
// start: a list of codes on the command line loads none of them, an .ods loads
// the module and libzip, as the dynamic loader tells (LD_DEBUG=files).
TEST(TableFilesBadInput, WorkbookLibrariesLoadOnlyForAWorkbook)
{
#if defined(_WIN32)
    GTEST_SKIP() << "Windows links the workbooks into the program";
#else
    TempFolder folder;
    const auto sheet = (folder.path() / "elenco.ods").string();
    writeOds(sheet,
        "<table:table table:name=\"Elenco\"><table:table-row><table:table-cell><text:p>cf</text:p>"
        "</table:table-cell></table:table-row><table:table-row><table:table-cell><text:p>RSSMRA85T10A562S</text:p>"
        "</table:table-cell></table:table-row></table:table>");
    ::setenv("LD_DEBUG", "files", 1);
    const auto plain = codfisc({"check", "RSSMRA85T10A562S"});
    const auto workbook = codfisc({"check", "--csv", sheet});
    ::unsetenv("LD_DEBUG");
    EXPECT_EQ(plain.exitCode, 0) << plain.err;
    ASSERT_EQ(workbook.exitCode, 0) << workbook.err;
    EXPECT_EQ(workbook.out, "cf,verdict,reasons,sex,birth_date,place_code,notes\nRSSMRA85T10A562S," + Valid + "\n");
    for (const char *library : {"libcalcod-workbooks.so", "libzip.so", "libxlsxwriter.so"}) {
        EXPECT_EQ(plain.err.find(library), std::string::npos) << library << " loaded for a code";
        EXPECT_NE(workbook.err.find(library), std::string::npos) << library << " not loaded for a workbook";
    }
#endif
}

// Named on the command line, a FIFO whose writer opens it a moment later is
// waited for, as cat waits, and its rows read; the writer is not left blocked.
TEST(TableFilesBadInput, FifoNamedWhoseWriterComesLaterIsRead)
{
    TempFolder folder;
    const auto path = (folder.path() / "tubo.csv").string();
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    const std::string writer = "(sleep 0.3; printf 'CF\\nRSSMRA85T10A562X\\n' >" + quoted(path) + ") &";
    ASSERT_EQ(std::system(writer.c_str()), 0);
    const auto run = codfisc({"check", "--csv", path});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out, "CF," + Findings + "\nRSSMRA85T10A562X," + Wrong + "\n");
    EXPECT_EQ(run.err, "");
}

TEST(TableFilesBadInput, FifoWithWriterIsRead)
{
    TempFolder folder;
    const auto path = (folder.path() / "tubo.csv").string();
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    const std::string writer = "(sleep 0.2; printf 'CF\\nRSSMRA85T10A562S\\n' >" + quoted(path) + ") &";
    ASSERT_EQ(std::system(writer.c_str()), 0);
    // The writer opens after codfisc does: codfisc must wait for its rows.
    const std::string command = quoted(CODFISC_PATH) + " check --csv - <" + quoted(path);
    FILE *pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 0);
    EXPECT_EQ(out, "CF," + Findings + "\nRSSMRA85T10A562S," + Valid + "\n");
}

TEST(TableFilesBadInput, WorkbookOnStandardInputIsNamed)
{
    TempFolder folder;
    const auto path = (folder.path() / "personale.xlsx").string();
    writeXlsx(path);
    const auto run = codfisc({"check", "--csv", "-"}, folder.read("personale.xlsx"));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("standard input: una cartella di lavoro si legge da un file"), std::string::npos) << run.err;
}

TEST(TableFilesBadInput, PipedCodesKeepTheFirst)
{
    const auto run = codfisc({"check", "--csv", "-"}, std::string("RSSMRA85T10A562S\nRSSMRA85T10A562X\n"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "RSSMRA85T10A562S," + Valid + "\nRSSMRA85T10A562X," + Wrong + "\n");
}

// Each kind of record a read may cut, repeated over megabytes so that the
// ends of the reads fall inside every one of them somewhere: a quoted cell
// holding a line break and the delimiter, doubled quotes, CR LF, a letter
// outside ASCII, a quoted code, blank and narrow rows. The last row, wider
// than the header and without a line end, widens the whole copy read from a
// file; read from standard input (once only) it widens itself alone, and
// is told.
TEST(TableFilesLarge, RowsCutByTheReadsAreCopiedWhole)
{
    struct Kind
    {
        std::string bytes;  // as in the file, the row's line end included
        std::string source; // as copied
        std::size_t cells;  // 0: blank, copied without findings
    };
    const std::vector<Kind> kinds = {
        {"7,RSSMRA85T10A562S,Rossi\n", "7,RSSMRA85T10A562S,Rossi", 3},
        {"8,RSSMRA85T10A562S,\"a\nb,c\"\n", "8,RSSMRA85T10A562S,\"a\nb,c\"", 3},
        {"9,RSSMRA85T10A562S,Verdi\r\n", "9,RSSMRA85T10A562S,Verdi", 3},
        {"10,RSSMRA85T10A562S,\"detto \"\"Gino\"\"\"\n", "10,RSSMRA85T10A562S,\"detto \"\"Gino\"\"\"", 3},
        {"11,RSSMRA85T10A562S,Niccol\xC3\xB2\n", "11,RSSMRA85T10A562S,Niccol\xC3\xB2", 3},
        {"12,\"RSSMRA85T10A562S\",Bianchi\n", "12,\"RSSMRA85T10A562S\",Bianchi", 3},
        {", ,\n", ", ,", 0},
        {"\n", "", 0},
        {"13,RSSMRA85T10A562S\n", "13,RSSMRA85T10A562S", 2},
        {"14,RSSMRA85T10A562S,Esposito Russo Colombo\n", "14,RSSMRA85T10A562S,Esposito Russo Colombo", 3},
    };
    const std::string last = "99,RSSMRA85T10A562S,Gallo,Milano";
    std::string file = "id,codice_fiscale,nome\n";
    std::vector<const Kind *> rows;
    // Three runs of each kind in turn, then the next: 31 kinds of cycle
    // lengths, none dividing a power of two.
    for (std::size_t i = 0; file.size() < (std::size_t{3} << 20); ++i) {
        const Kind &kind = kinds[(i / 3 + i % 7) % kinds.size()];
        file += kind.bytes;
        rows.push_back(&kind);
    }
    file += last;
    const auto expected = [&](std::size_t width) {
        std::string out = "id,codice_fiscale,nome" + std::string(width - 3 + 1, ',') + Findings + "\n";
        for (const Kind *kind : rows) {
            out += kind->source;
            if (kind->cells > 0)
                out += std::string(width - kind->cells + 1, ',') + Valid;
            out += "\n";
        }
        return out + last + "," + Valid + "\n";
    };
    TempFolder folder;
    folder.write("lungo.csv", file);
    const auto fromFile = codfisc({"check", "--csv", (folder.path() / "lungo.csv").string()});
    EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err;
    EXPECT_TRUE(fromFile.out == expected(4)) << "the copy of the file differs";
    EXPECT_EQ(fromFile.err, "");
    const auto fromInput = codfisc({"check", "--csv", "-"}, file);
    EXPECT_EQ(fromInput.exitCode, 0) << fromInput.err;
    EXPECT_TRUE(fromInput.out == expected(3)) << "the copy of standard input differs";
    EXPECT_NE(fromInput.err.find("la riga ha più celle dell'intestazione"), std::string::npos) << fromInput.err;
}

} // namespace
