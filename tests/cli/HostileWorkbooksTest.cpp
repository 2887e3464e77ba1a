// Workbooks that claim far more than they hold: codfisc reads each with
// bounded memory, and a limit reached is told in Italian, naming the file and
// the cell, after the rows before it.
#include "RunCodfisc.h"
#include "Workbooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

using namespace codfisc_test;

namespace {

const std::string Xlsx = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string Relations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

std::string odsCell(const std::string &text, const std::string &attributes = {})
{
    return "<table:table-cell office:value-type=\"string\"" + attributes + "><text:p>" + text
        + "</text:p></table:table-cell>";
}

void writeOdsSheet(const std::string &path, const std::string &rows)
{
    writeOds(path,
        "<table:table table:name=\"Elenco\"><table:table-row>" + odsCell("Nome") + odsCell("Codice Fiscale")
            + "</table:table-row>" + rows + "</table:table>");
}

void writeXlsx(const std::string &path, const std::string &rows, const std::string &strings)
{
    writeZip(path,
        {{"[Content_Types].xml", "<Types/>"},
            {"xl/workbook.xml",
                "<workbook xmlns=\"" + Xlsx + "\" xmlns:r=\"" + Relations
                    + "\"><sheets><sheet name=\"Elenco\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
            {"xl/_rels/workbook.xml.rels",
                R"(<Relationships><Relationship Id="rId1" Type="x/worksheet" Target="worksheets/sheet1.xml"/>)"
                R"(<Relationship Id="rId2" Type="x/sharedStrings" Target="sharedStrings.xml"/></Relationships>)"},
            {"xl/worksheets/sheet1.xml",
                "<worksheet xmlns=\"" + Xlsx
                    + "\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Codice Fiscale</t></is></c></row>"
                    + rows + "</sheetData></worksheet>"},
            {"xl/sharedStrings.xml", "<sst xmlns=\"" + Xlsx + "\">" + strings + "</sst>"}});
}

std::string repeated(const std::string &text, std::size_t times)
{
    std::string all;
    all.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        all += text;
    return all;
}

struct HostileCase
{
    const char *name;
    const char *fileName;
    std::function<void(const std::string &)> make;
    int exitCode;
    std::size_t outputLines;
    std::string errorHolds;
};

class HostileWorkbook : public testing::TestWithParam<HostileCase>
{
};

TEST_P(HostileWorkbook, IsReadWithinItsLimitsOrToldInItalian)
{
    const auto &c = GetParam();
    TempFolder folder;
    const auto path = (folder.path() / c.fileName).string();
    c.make(path);
    const auto run = codfisc({"check", "--csv", path});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(static_cast<std::size_t>(std::count(run.out.begin(), run.out.end(), '\n')), c.outputLines);
    EXPECT_NE(run.err.find(c.errorHolds), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("std::"), std::string::npos) << run.err;
    if (c.exitCode == 2) {
        EXPECT_NE(run.err.find(c.fileName), std::string::npos) << "the message names the file: " << run.err;
    }
}

const std::string Code = odsCell("Mario") + odsCell("RSSMRA85T10A562S");

INSTANTIATE_TEST_SUITE_P(Claims, HostileWorkbook,
    testing::Values(HostileCase{"a row repeated to the last row", "ripetuta.ods",
                        [](const std::string &path) {
                            writeOdsSheet(path,
                                "<table:table-row table:number-rows-repeated=\"1048575\">" + Code
                                    + "</table:table-row>");
                        },
                        0, 1048576, ""},
        // Three rows repeated, a thousand empty ones, then a row without the
        // code column: its number is the sheet's.
        HostileCase{"rows after repeats keep their numbers", "numeri.ods",
            [](const std::string &path) {
                writeOdsSheet(path,
                    "<table:table-row table:number-rows-repeated=\"3\">" + Code
                        + "</table:table-row><table:table-row table:number-rows-repeated=\"1000\"><table:table-cell "
                          "table:number-columns-repeated=\"2\"/></table:table-row><table:table-row>"
                        + odsCell("Solo") + "</table:table-row>");
            },
            1, 5, "riga 1005: la riga non ha la colonna 2"},
        HostileCase{"a repeat count that would wrap", "enorme.ods",
            [](const std::string &path) {
                writeOdsSheet(path,
                    "<table:table-row>" + Code
                        + "</table:table-row><table:table-row table:number-rows-repeated=\"18446744073709551614\">"
                        + Code + "</table:table-row><table:table-row>" + Code + "</table:table-row>");
            },
            2, 2, "cella A3: una riga oltre la riga 1048576"},
        HostileCase{"megabyte cells repeated", "celle.ods",
            [](const std::string &path) {
                writeOdsSheet(path,
                    "<table:table-row table:number-rows-repeated=\"1000000\">"
                        + odsCell(std::string(1 << 20, 'A'), " table:number-columns-repeated=\"15\"")
                        + "</table:table-row>");
            },
            2, 1, "cella A2: la cartella di lavoro ripete le sue celle fino a oltre 64 MiB di testo"},
        HostileCase{"millions of empty shared strings", "stringhe.xlsx",
            [](const std::string &path) {
                writeXlsx(path, R"(<row r="2"><c r="A2" t="s"><v>0</v></c></row>)", repeated("<si/>", 9'000'000));
            },
            2, 0, "la cartella di lavoro ha più di 8388608 stringhe condivise"},
        HostileCase{"one long shared string in many cells", "lunga.xlsx",
            [](const std::string &path) {
                std::string rows;
                for (int row = 2; row < 3002; ++row)
                    rows += "<row r=\"" + std::to_string(row) + "\"><c r=\"B" + std::to_string(row)
                        + "\" t=\"s\"><v>0</v></c></row>";
                writeXlsx(path, rows, "<si><t>" + std::string(1 << 20, 'B') + "</t></si>");
            },
            2, 66, "cella B67: la cartella di lavoro ripete le sue stringhe fino a oltre 64 MiB di testo"},
        // libzip's words are said in Italian.
        HostileCase{"a workbook cut short", "troncata.xlsx",
            [](const std::string &path) {
                writeXlsx(path, R"(<row r="2"><c r="A2" t="inlineStr"><is><t>RSSMRA85T10A562S</t></is></c></row>)",
                    "<si><t>" + std::string(4096, 'x') + "</t></si>");
                std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
            },
            2, 0, "cartella di lavoro illeggibile: non è un archivio zip"},
        HostileCase{"elements nested without end", "annidata.xlsx",
            [](const std::string &path) {
                writeXlsx(path,
                    R"(<row r="2"><c r="A2" t="inlineStr"><is>)" + repeated("<r>", 1'000'000)
                        + repeated("</r>", 1'000'000) + "</is></c></row>",
                    "");
            },
            2, 1, "elementi annidati oltre 256 livelli in xl/worksheets/sheet1.xml"}),
    [](const testing::TestParamInfo<HostileCase> &info) {
        std::string name;
        for (const char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

} // namespace
