#pragma once

// Made-up persons, their places as people write them, and the files an
// office keeps them in: a semicolon CSV with Italian headers, an .xlsx with
// real date cells, an .ods. codfisc's tests and the list window's read the
// same persons from the same files. A failure throws, so that any test
// framework reports it.
#include "Workbooks.h"

#include <xlsxwriter.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace codfisc_test {

struct Person
{
    std::string surname;
    std::string name;
    std::string sex;      // as the file has it
    std::string letter;   // for codfisc encode --sex
    int year, month, day; // of birth
    std::string place;    // the birthplace cell
    std::string province; // the province cell
    std::string typed;    // the same place for codfisc encode --place; empty when no code can be computed
};

namespace persons {
inline const Person Rossi{
    "Rossi", "Mario", "M", "M", 1985, 12, 10, "San Giuliano Terme", "PI", "San Giuliano Terme (PI)"};
inline const Person Bianchi{"Bianchi", "Laura", "Femmina", "F", 2000, 3, 1, "Bozen", "", "Bozen"};
// Born on a 31st: the day must survive the month being set.
inline const Person Ferri{
    "Ferri", "Nadia", "F", "F", 1970, 1, 31, "Corigliano Calabro", "CS", "Corigliano Calabro (CS)"};
// The city abroad is no place of the register; the state beside it is.
inline const Person Gialli{"Gialli", "Piero", "maschio", "M", 1950, 2, 1, "Parigi", "Francia", "Francia"};
inline const Person Verdi{"Verdi", "Anna", "donna", "F", 1971, 6, 15, "Francia", "EE", "Francia"};
inline const Person Russo{"Russo", "Ugo", "M", "M", 1990, 5, 5, "Castro", "LE", "Castro (LE)"};
inline const Person Alu{"Alù", "Marco", "Male", "M", 1976, 3, 3, "ROMA (RM)", "", "ROMA (RM)"};
inline const Person ContiUgo{"Conti", "Ugo", "M", "M", 1960, 7, 7, "H501", "", "H501"};
inline const Person ContiEva{"Conti", "Eva", "F", "F", 1961, 8, 8, "H501", "", "H501"};
// Two Castros and no province: no code.
inline const Person Bruni{"Bruni", "Sara", "F", "F", 1990, 5, 5, "Castro", "", ""};
// A sex no one writes: no code.
inline const Person Neri{"Neri", "Luca", "X", "", 1991, 4, 2, "Milano", "MI", ""};
} // namespace persons

// Every one of them has a code.
inline const std::vector<Person> PersonsWithCodes = {persons::Rossi, persons::Bianchi, persons::Ferri, persons::Gialli,
    persons::Verdi, persons::Russo, persons::Alu, persons::ContiUgo, persons::ContiEva};
// Five with a code, and Bruni (the fifth) and Neri (the seventh) without.
inline const std::vector<Person> PersonsSomeWithout = {
    persons::Rossi, persons::Bianchi, persons::Ferri, persons::Gialli, persons::Bruni, persons::Russo, persons::Neri};

inline std::string isoDate(const Person &p)
{
    char text[11];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", p.year, p.month, p.day);
    return text;
}

inline std::string italianDate(const Person &p)
{
    char text[11];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", p.day, p.month, p.year);
    return text;
}

// As a spreadsheet with Italian settings saves it: semicolons, CR LF.
inline std::string personsSemicolonCsv(const std::vector<Person> &people)
{
    std::string text = "Cognome;Nome;Sesso;Data di nascita;Luogo di nascita;Prov.\r\n";
    for (const auto &p : people)
        text += p.surname + ';' + p.name + ';' + p.sex + ';' + italianDate(p) + ';' + p.place + ';' + p.province
            + "\r\n";
    return text;
}

// English headers and the birth dates as date cells.
inline void writePersonsXlsx(const std::string &path, const std::vector<Person> &people)
{
    lxw_workbook *book = workbook_new(path.c_str());
    if (book == nullptr)
        throw std::runtime_error("cannot create " + path);
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Iscritti");
    lxw_format *date = workbook_add_format(book);
    format_set_num_format(date, "dd/mm/yyyy");
    const char *titles[] = {"Surname", "Name", "Sex", "Birth date", "Birthplace", "Provincia"};
    for (lxw_col_t c = 0; c < 6; ++c)
        worksheet_write_string(sheet, 0, c, titles[c], nullptr);
    lxw_row_t r = 1;
    for (const auto &p : people) {
        worksheet_write_string(sheet, r, 0, p.surname.c_str(), nullptr);
        worksheet_write_string(sheet, r, 1, p.name.c_str(), nullptr);
        worksheet_write_string(sheet, r, 2, p.sex.c_str(), nullptr);
        lxw_datetime born = {p.year, p.month, p.day, 0, 0, 0};
        worksheet_write_datetime(sheet, r, 3, &born, date);
        worksheet_write_string(sheet, r, 4, p.place.c_str(), nullptr);
        if (!p.province.empty())
            worksheet_write_string(sheet, r, 5, p.province.c_str(), nullptr);
        ++r;
    }
    if (workbook_close(book) != LXW_NO_ERROR)
        throw std::runtime_error("cannot write " + path);
}

inline std::string odsCell(const std::string &text)
{
    return "<table:table-cell office:value-type=\"string\"><text:p>" + text + "</text:p></table:table-cell>";
}

// Headers as a registry office might write them, the dates as date cells.
inline void writePersonsOds(const std::string &path, const std::vector<Person> &people)
{
    std::string rows = "<table:table table:name=\"Foglio1\"><table:table-row>" + odsCell("COGNOME") + odsCell("NOMI")
        + odsCell("M/F") + odsCell("Nato il") + odsCell("Nato a") + odsCell("Stato") + "</table:table-row>";
    for (const auto &p : people)
        rows += "<table:table-row>" + odsCell(p.surname) + odsCell(p.name) + odsCell(p.sex)
            + "<table:table-cell office:value-type=\"date\" office:date-value=\"" + isoDate(p) + "\"><text:p>"
            + italianDate(p) + "</text:p></table:table-cell>" + odsCell(p.place) + odsCell(p.province)
            + "</table:table-row>";
    writeOds(path, rows + "</table:table>");
}

} // namespace codfisc_test
