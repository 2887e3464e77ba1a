// codfisc check --csv on lists as offices keep them: a title and a group row
// above the header, an instructions sheet first, a blank row, a note beside
// the last column. The workbooks are made by LibreOffice itself from a flat
// OpenDocument file written here.
#include "RunCodfisc.h"
#include "TempFolder.h"
#include "Workbooks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

using namespace codfisc_test;

namespace {

std::string cell(const std::string &text)
{
    return "<table:table-cell><text:p>" + text + "</text:p></table:table-cell>";
}

std::string row(const std::vector<std::string> &cells)
{
    std::string text = "<table:table-row>";
    for (const auto &value : cells)
        text += cell(value);
    return text + "</table:table-row>";
}

const std::string OfficeBook = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2"
 office:mimetype="application/vnd.oasis.opendocument.spreadsheet"><office:body><office:spreadsheet>
<table:table table:name="Istruzioni">)"
    + row({"Compilare una riga per persona"}) + row({"Il codice fiscale va nella colonna D"})
    + R"(</table:table><table:table table:name="Dipendènti">)" + row({"Elenco del personale al 31/12/2024"})
    + R"(<table:table-row><table:table-cell table:number-columns-spanned="3"><text:p>Dati anagrafici</text:p>
</table:table-cell><table:covered-table-cell/><table:covered-table-cell/>)"
    + cell("Dati fiscali") + "</table:table-row>" + row({"Cognome", "Nome", "Nato il", "Codice Fiscale"})
    + row({"Rossi", "Mario", "10/12/1985", "RSSMRA85T10A562S"})
    + R"(<table:table-row><table:table-cell table:number-columns-repeated="4"/></table:table-row>)"
    + row({"Bianchi", "Anna", "10/12/1985", "RSSMRA85T10A562X", "nota"})
    + row({"Verdi", "Luca", "10/12/1985", "RSSMRA85T10A562S"})
    + "</table:table></office:spreadsheet></office:body></office:document>\n";

// What LibreOffice makes of the book: the path of the file made.
std::string convert(const TempFolder &folder, const std::string &filter, const std::string &made)
{
    const std::string profile = "file://" + (folder.path() / "profile").string();
    const std::string command = "soffice -env:UserInstallation=" + quoted(profile) + " --headless --convert-to "
        + quoted(filter) + " --outdir " + quoted((folder.path() / "out").string()) + " "
        + quoted((folder.path() / "book.fods").string()) + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return (folder.path() / "out" / made).string();
}

struct OfficeCase
{
    const char *name;
    std::string filter; // for soffice --convert-to
    std::string made;
    std::vector<std::string> options;
    std::string output;
};

class OfficeSheet : public testing::TestWithParam<OfficeCase>
{
};

const std::string SheetOutput
    = "Elenco del personale al 31/12/2024\n"
      "Dati anagrafici,,,Dati fiscali\n"
      "Cognome,Nome,Nato il,Codice Fiscale,,verdict,reasons,sex,birth_date,place_code,notes\n"
      "Rossi,Mario,10/12/1985,RSSMRA85T10A562S,,valid,,M,1985-12-10,A562,\n"
      "Bianchi,Anna,10/12/1985,RSSMRA85T10A562X,nota,invalid,check-character,M,1985-12-10,A562,\n"
      "Verdi,Luca,10/12/1985,RSSMRA85T10A562S,,valid,,M,1985-12-10,A562,\n";

TEST_P(OfficeSheet, TitleAboveTheHeaderBlankRowAndWideRowKeepTheirPlaces)
{
    if (std::system("command -v soffice >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "LibreOffice (soffice, libreoffice-calc-nogui) is not installed";
    const auto &c = GetParam();
    TempFolder folder;
    folder.write("book.fods", OfficeBook);
    const std::string made = convert(folder, c.filter, c.made);
    std::vector<std::string> args = {"check", "--csv", made};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const auto run = codfisc(args);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out, c.output);
    EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(LibreOffice, OfficeSheet,
    testing::Values(OfficeCase{"xlsx", "xlsx", "book.xlsx", {}, SheetOutput},
        OfficeCase{"ods", "ods", "book.ods", {}, SheetOutput},
        OfficeCase{"sheet named without case and accent", "xlsx", "book.xlsx", {"--sheet", "DIPENDENTI"}, SheetOutput},
        OfficeCase{
            "header row given", "ods", "book.ods", {"--header-row", "3", "--column", "codice fiscale"}, SheetOutput},
        // LibreOffice's own CSV, with semicolons and the blank row as it saves it.
        OfficeCase{"LibreOffice CSV", "csv:Text - txt - csv (StarCalc):59,34,76,1,,0,false,true,false,false,false,2",
            "book-Dipendènti.csv", {},
            "Elenco del personale al 31/12/2024;;;;\n"
            "Dati anagrafici;;;Dati fiscali;\n"
            "Cognome;Nome;Nato il;Codice Fiscale;;verdict;reasons;sex;birth_date;place_code;notes\n"
            "Rossi;Mario;10/12/1985;RSSMRA85T10A562S;;valid;;M;1985-12-10;A562;\n"
            ";;;;\n"
            "Bianchi;Anna;10/12/1985;RSSMRA85T10A562X;nota;invalid;check-character;M;1985-12-10;A562;\n"
            "Verdi;Luca;10/12/1985;RSSMRA85T10A562S;;valid;;M;1985-12-10;A562;\n"},
        // UTF-16 with its byte order mark, tab-separated, as "Testo Unicode";
        // written back as UTF-8 with a byte order mark.
        OfficeCase{"LibreOffice UTF-16 text",
            "csv:Text - txt - csv (StarCalc):9,34,65535,1,,0,false,true,false,false,false,2", "book-Dipendènti.csv", {},
            "\xEF\xBB\xBF"
            "Elenco del personale al 31/12/2024\t\t\t\t\n"
            "Dati anagrafici\t\t\tDati fiscali\t\n"
            "Cognome\tNome\tNato il\tCodice Fiscale\t\tverdict\treasons\tsex\tbirth_date\tplace_code\tnotes\n"
            "Rossi\tMario\t10/12/1985\tRSSMRA85T10A562S\t\tvalid\t\tM\t1985-12-10\tA562\t\n"
            "\t\t\t\t\n"
            "Bianchi\tAnna\t10/12/1985\tRSSMRA85T10A562X\tnota\tinvalid\tcheck-character\tM\t1985-12-10\tA562\t\n"
            "Verdi\tLuca\t10/12/1985\tRSSMRA85T10A562S\t\tvalid\t\tM\t1985-12-10\tA562\t\n"}),
    [](const testing::TestParamInfo<OfficeCase> &info) {
        std::string name;
        for (const char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// A header in two rows, as offices merge it: the title across the columns,
// "Dati anagrafici" over three of them, "Nato il" and "Codice Fiscale" each
// merged down over both rows. The header is the lower row, every merged
// cell in it read as its value; the rows above keep their cells as they were.
const std::string MergedHeaderOutput
    = "Elenco del personale al 31/12/2024\n"
      "Dati anagrafici,,,Nato il,Codice Fiscale\n"
      "Cognome,Nome,Sesso,Nato il,Codice Fiscale,verdict,reasons,sex,birth_date,place_code,notes\n"
      "Rossi,Mario,M,10/12/1985,RSSMRA85T10A562S,valid,,M,1985-12-10,A562,\n"
      "Bianchi,Anna,F,10/12/1985,RSSMRA85T10A562X,invalid,check-character,M,1985-12-10,A562,\n";

const std::vector<std::vector<std::string>> MergedHeaderRows
    = {{"Rossi", "Mario", "M", "10/12/1985", "RSSMRA85T10A562S"},
        {"Bianchi", "Anna", "F", "10/12/1985", "RSSMRA85T10A562X"}};

// The rows of the sheet in OpenDocument, merged cells and all.
std::string mergedHeaderTable()
{
    std::string table = R"(<table:table table:name="Dipendenti"><table:table-row>)"
                        R"(<table:table-cell table:number-columns-spanned="5"><text:p>Elenco del personale al )"
                        R"(31/12/2024</text:p></table:table-cell><table:covered-table-cell )"
                        R"(table:number-columns-repeated="4"/></table:table-row><table:table-row>)"
                        R"(<table:table-cell table:number-columns-spanned="3"><text:p>Dati anagrafici</text:p>)"
                        R"(</table:table-cell><table:covered-table-cell/><table:covered-table-cell/>)"
                        R"(<table:table-cell table:number-rows-spanned="2"><text:p>Nato il</text:p></table:table-cell>)"
                        R"(<table:table-cell table:number-rows-spanned="2"><text:p>Codice Fiscale</text:p>)"
                        R"(</table:table-cell></table:table-row>)"
        + std::string("<table:table-row>") + cell("Cognome") + cell("Nome") + cell("Sesso")
        + "<table:covered-table-cell table:number-columns-repeated=\"2\"/></table:table-row>";
    for (const auto &cells : MergedHeaderRows)
        table += row(cells);
    return table + "</table:table>";
}

// The same sheet as an .xlsx of its own: its elements with a namespace
// prefix, as some programs write them, the merged blocks after the rows.
std::string mergedHeaderSheet()
{
    const auto cellAt = [](const std::string &name, const std::string &text) {
        return "<x:c r=\"" + name + "\" t=\"inlineStr\"><x:is><x:t>" + text + "</x:t></x:is></x:c>";
    };
    std::string sheet = "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                        "<x:sheetData><x:row r=\"1\">"
        + cellAt("A1", "Elenco del personale al 31/12/2024") + "<x:c r=\"B1\" s=\"1\"/></x:row><x:row r=\"2\">"
        + cellAt("A2", "Dati anagrafici") + cellAt("D2", "Nato il") + cellAt("E2", "Codice Fiscale")
        + "</x:row><x:row r=\"3\">" + cellAt("A3", "Cognome") + cellAt("B3", "Nome") + cellAt("C3", "Sesso")
        + "<x:c r=\"D3\" s=\"1\"/><x:c r=\"E3\" s=\"1\"/></x:row>";
    for (std::size_t i = 0; i < MergedHeaderRows.size(); ++i) {
        const std::string line = std::to_string(i + 4);
        sheet += "<x:row r=\"" + line + "\">";
        for (std::size_t column = 0; column < MergedHeaderRows[i].size(); ++column)
            sheet += cellAt(std::string(1, static_cast<char>('A' + column)) + line, MergedHeaderRows[i][column]);
        sheet += "</x:row>";
    }
    return sheet
        + "</x:sheetData><x:mergeCells count=\"4\"><x:mergeCell ref=\"A1:E1\"/><x:mergeCell ref=\"A2:C2\"/>"
          "<x:mergeCell\n ref='D2:D3'/><x:mergeCell ref=\"E2:E3\"></x:mergeCell></x:mergeCells></x:worksheet>";
}

struct MergedCase
{
    const char *name;
    std::string made; // by LibreOffice from the flat file, or written here
};

class MergedHeader : public testing::TestWithParam<MergedCase>
{
};

TEST_P(MergedHeader, IsTheLowerRowWithTheMergedNames)
{
    const auto &c = GetParam();
    TempFolder folder;
    std::string path;
    if (c.made == "own .ods") {
        path = (folder.path() / "book.ods").string();
        writeOds(path, mergedHeaderTable());
    } else if (c.made == "own .xlsx") {
        path = (folder.path() / "book.xlsx").string();
        writeZip(path,
            {{"[Content_Types].xml", "<Types/>"},
                {"xl/workbook.xml",
                    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
                    "<sheet name=\"Dipendenti\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
                {"xl/_rels/workbook.xml.rels",
                    "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" "
                    "Target=\"worksheets/sheet1.xml\"/></Relationships>"},
                {"xl/worksheets/sheet1.xml", mergedHeaderSheet()}});
    } else {
        if (std::system("command -v soffice >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "LibreOffice (soffice, libreoffice-calc-nogui) is not installed";
        folder.write("book.fods",
            R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2"
 office:mimetype="application/vnd.oasis.opendocument.spreadsheet"><office:body><office:spreadsheet>)"
                + mergedHeaderTable() + "</office:spreadsheet></office:body></office:document>\n");
        path = convert(folder, c.made, "book." + c.made);
    }
    for (const std::vector<std::string> &options :
        {std::vector<std::string>{}, {"--column", "Codice Fiscale"}, {"--sheet", "dipendenti"}}) {
        std::vector<std::string> args = {"check", "--csv", path};
        args.insert(args.end(), options.begin(), options.end());
        const auto run = codfisc(args);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_EQ(run.out, MergedHeaderOutput);
        EXPECT_EQ(run.err, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Workbooks, MergedHeader,
    testing::Values(MergedCase{"LibreOffice_xlsx", "xlsx"}, MergedCase{"LibreOffice_ods", "ods"},
        MergedCase{"own_xlsx", "own .xlsx"}, MergedCase{"own_ods", "own .ods"}),
    [](const testing::TestParamInfo<MergedCase> &info) { return std::string(info.param.name); });

struct CsvCase
{
    const char *name;
    std::string input;
    std::vector<std::string> options;
    std::string output;
    std::string errorHolds;
};

class OfficeCsv : public testing::TestWithParam<CsvCase>
{
};

std::string repeated(std::string_view text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

TEST_P(OfficeCsv, KeepsTitlesAndBlankRowsAndWidensTheHeader)
{
    const auto &c = GetParam();
    TempFolder folder;
    folder.write("elenco.csv", c.input);
    std::vector<std::string> args = {"check", "--csv", (folder.path() / "elenco.csv").string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const auto run = codfisc(args);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out, c.output);
    ExpectErrorHolds(run, c.errorHolds);
}

INSTANTIATE_TEST_SUITE_P(Files, OfficeCsv,
    testing::Values(CsvCase{"title without the delimiter",
                        "Elenco del personale, sede di Pisa\nCognome;Codice Fiscale\nRossi;RSSMRA85T10A562S\n"
                        "Bianchi;RSSMRA85T10A562X\n",
                        {},
                        "Elenco del personale, sede di Pisa\n"
                        "Cognome;Codice Fiscale;verdict;reasons;sex;birth_date;place_code;notes\n"
                        "Rossi;RSSMRA85T10A562S;valid;;M;1985-12-10;A562;\n"
                        "Bianchi;RSSMRA85T10A562X;invalid;check-character;M;1985-12-10;A562;\n",
                        ""},
        CsvCase{"a row wider than the header, late",
            "cf,nome\nRSSMRA85T10A562S,Mario\nRSSMRA85T10A562X,Anna,una nota\n", {},
            "cf,nome,,verdict,reasons,sex,birth_date,place_code,notes\n"
            "RSSMRA85T10A562S,Mario,,valid,,M,1985-12-10,A562,\n"
            "RSSMRA85T10A562X,Anna,una nota,invalid,check-character,M,1985-12-10,A562,\n",
            ""},
        // The widest row is counted before the copy, over the file's bytes:
        // neither a title nor a blank row widens the header, a quoted
        // delimiter is no delimiter, and a row past the first 64 KiB counts.
        CsvCase{"a wide title and a wide blank row",
            "Elenco,,,,,\ncf,nome\nRSSMRA85T10A562S,Mario\n , ,,,, \nRSSMRA85T10A562X,Anna\n", {},
            "Elenco,,,,,\ncf,nome,verdict,reasons,sex,birth_date,place_code,notes\n"
            "RSSMRA85T10A562S,Mario,valid,,M,1985-12-10,A562,\n , ,,,, \n"
            "RSSMRA85T10A562X,Anna,invalid,check-character,M,1985-12-10,A562,\n",
            ""},
        CsvCase{"a wide row with a byte order mark, CRLF and no last line end",
            "\xEF\xBB\xBF"
            "cf;nome\r\nRSSMRA85T10A562X;Anna;x;y\r\nRSSMRA85T10A562S;Mario",
            {},
            "\xEF\xBB\xBF"
            "cf;nome;;;verdict;reasons;sex;birth_date;place_code;notes\r\n"
            "RSSMRA85T10A562X;Anna;x;y;invalid;check-character;M;1985-12-10;A562;\r\n"
            "RSSMRA85T10A562S;Mario;;;valid;;M;1985-12-10;A562;\r\n",
            ""},
        CsvCase{"a wide row with a quoted delimiter", "cf,nome\n\"RSSMRA85T10A562X\",\"A, B\",x\n", {},
            "cf,nome,,verdict,reasons,sex,birth_date,place_code,notes\n"
            "\"RSSMRA85T10A562X\",\"A, B\",x,invalid,check-character,M,1985-12-10,A562,\n",
            ""},
        CsvCase{"a wide row past the first 64 KiB",
            "cf,nome\n" + repeated("RSSMRA85T10A562S,Mario\n", 3000) + "RSSMRA85T10A562X,Anna,x\n", {},
            "cf,nome,,verdict,reasons,sex,birth_date,place_code,notes\n"
                + repeated("RSSMRA85T10A562S,Mario,,valid,,M,1985-12-10,A562,\n", 3000)
                + "RSSMRA85T10A562X,Anna,x,invalid,check-character,M,1985-12-10,A562,\n",
            ""},
        CsvCase{"a late Windows-1252 byte in UTF-8",
            "cognome;cf\nNicolò;RSSMRA85T10A562S\nFabbr\xE8;RSSMRA85T10A562X\nNicolò;RSSMRA85T10A562S\n", {},
            "cognome;cf;verdict;reasons;sex;birth_date;place_code;notes\n"
            "Nicolò;RSSMRA85T10A562S;valid;;M;1985-12-10;A562;\n"
            "Fabbr\xE8;RSSMRA85T10A562X;invalid;check-character;M;1985-12-10;A562;\n"
            "Nicolò;RSSMRA85T10A562S;valid;;M;1985-12-10;A562;\n",
            "riga 3: un byte che non è UTF-8"},
        CsvCase{"header row said", "Elenco;;\nDati;;\nnome;x;documento\nMario;1;RSSMRA85T10A562X\n",
            {"--header-row", "3", "--column", "3"},
            "Elenco;;\nDati;;\nnome;x;documento;verdict;reasons;sex;birth_date;place_code;notes\n"
            "Mario;1;RSSMRA85T10A562X;invalid;check-character;M;1985-12-10;A562;\n",
            ""}),
    [](const testing::TestParamInfo<CsvCase> &info) {
        std::string name;
        for (const char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

} // namespace
