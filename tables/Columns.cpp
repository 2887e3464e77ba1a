#include "Columns.h"

#include "PlaceHistory.h"
#include "TableWording.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <stdexcept>

namespace tables {

namespace {

struct FieldNames
{
    Field field;
    std::vector<std::string_view> names; // folded
};

const std::array<FieldNames, 7> &knownNames()
{
    static const std::array<FieldNames, 7> names = {{
        {Field::Code, {"CODICEFISCALE", "CODFISC", "CODFISCALE", "CODICEFISC", "CF", "FISCALCODE", "TAXCODE"}},
        {Field::Surname, {"COGNOME", "SURNAME", "LASTNAME", "FAMILYNAME"}},
        {Field::Name, {"NOME", "NOMI", "NAME", "NAMES", "FIRSTNAME", "GIVENNAME", "GIVENNAMES"}},
        {Field::Sex, {"SESSO", "SEX", "GENDER", "GENERE", "MF"}},
        {Field::BirthDate,
            {"DATANASCITA", "DATADINASCITA", "DATANASC", "NATOIL", "NATAIL", "NATOAIL", "BIRTHDATE", "DATEOFBIRTH",
                "DOB"}},
        {Field::BirthPlace,
            {"LUOGONASCITA", "LUOGODINASCITA", "LUOGONASC", "COMUNENASCITA", "COMUNEDINASCITA", "NATOA", "NATAA",
                "BIRTHPLACE", "PLACEOFBIRTH"}},
        {Field::Province,
            {"PROVINCIA", "PROV", "PROVINCIADINASCITA", "PROVNASCITA", "STATO", "STATODINASCITA", "PROVINCE",
                "COUNTRY"}},
    }};
    return names;
}

bool isAlnum(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

} // namespace

bool LooksLikeHeader(const std::vector<std::string> &row)
{
    for (const auto &known : knownNames()) {
        if (FindColumn(row, known.field) >= 0)
            return true;
    }
    return false;
}

namespace {

std::size_t codesInColumn(
    const std::vector<std::vector<std::string>> &rows, std::size_t column, std::size_t from, const CodeShape &isCode)
{
    if (!isCode)
        return 0;
    std::size_t count = 0;
    for (std::size_t i = from; i < rows.size(); ++i)
        count += column < rows[i].size() && isCode(rows[i][column]);
    return count;
}

// A number from 1 as choice says it, or 0.
std::size_t columnNumber(const std::string &choice)
{
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(choice.data(), choice.data() + choice.size(), number);
    return !choice.empty() && error == std::errc() && end == choice.data() + choice.size() ? number : 0;
}

int namedColumn(const std::vector<std::string> &row, const std::string &wanted)
{
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (FoldedHeader(row[i]) == wanted)
            return static_cast<int>(i);
    }
    return -1;
}

// How many of the known fields the row names.
std::size_t fieldsNamed(const std::vector<std::string> &row)
{
    return static_cast<std::size_t>(std::count_if(knownNames().begin(), knownNames().end(),
        [&row](const FieldNames &known) { return FindColumn(row, known.field) >= 0; }));
}

// The column holding the most codes in rows after the header.
int mostCodes(const std::vector<std::vector<std::string>> &rows, std::size_t header, const CodeShape &isCode)
{
    std::size_t columns = 0;
    for (std::size_t i = header + 1; i < rows.size(); ++i)
        columns = std::max(columns, rows[i].size());
    int column = -1;
    std::size_t best = 0;
    for (std::size_t i = 0; i < columns; ++i) {
        const std::size_t count = codesInColumn(rows, i, header + 1, isCode);
        if (count > best) {
            best = count;
            column = static_cast<int>(i);
        }
    }
    return column;
}

} // namespace

std::string FoldedHeader(std::string_view utf8)
{
    std::string folded = places::FoldName(utf8);
    std::erase_if(folded, [](char c) { return !isAlnum(c); });
    return folded;
}

int FindColumn(const std::vector<std::string> &header, Field field)
{
    const auto &names = std::find_if(knownNames().begin(), knownNames().end(), [field](const FieldNames &known) {
        return known.field == field;
    })->names;
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (std::find(names.begin(), names.end(), FoldedHeader(header[i])) != names.end())
            return static_cast<int>(i);
    }
    return -1;
}

CodeColumn FindCodeColumn(
    const std::vector<std::vector<std::string>> &firstRows, const std::string &choice, const CodeShape &isCode)
{
    CodeColumn found;
    if (firstRows.empty())
        return found;
    const auto &first = firstRows.front();
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(choice.data(), choice.data() + choice.size(), number);
    if (!choice.empty() && error == std::errc() && end == choice.data() + choice.size() && number > 0) {
        found.column = static_cast<int>(number - 1);
    } else if (!choice.empty()) {
        const std::string wanted = FoldedHeader(choice);
        for (std::size_t i = 0; i < first.size() && found.column < 0; ++i) {
            if (FoldedHeader(first[i]) == wanted)
                found.column = static_cast<int>(i);
        }
        if (found.column < 0)
            throw std::invalid_argument(said(CALCOD_WORDING("tables", "nessuna colonna si chiama «%1»"), {choice}));
        found.header = true;
        return found;
    } else {
        found.column = FindColumn(first, Field::Code);
        if (found.column >= 0) {
            found.header = true;
            return found;
        }
        std::size_t columns = 0;
        for (const auto &row : firstRows)
            columns = std::max(columns, row.size());
        std::size_t best = 0;
        for (std::size_t i = 0; i < columns; ++i) {
            const std::size_t count = codesInColumn(firstRows, i, 0, isCode);
            if (count > best) {
                best = count;
                found.column = static_cast<int>(i);
            }
        }
        if (found.column < 0 && columns == 1)
            found.column = 0;
        if (found.column < 0)
            return found;
    }
    // A first row that is not a code is a header only when something says so:
    // a list of codes whose first is wrong keeps it.
    const auto column = static_cast<std::size_t>(found.column);
    const bool firstIsCode = isCode && column < first.size() && isCode(first[column]);
    found.header = !firstIsCode && (LooksLikeHeader(first) || codesInColumn(firstRows, column, 1, isCode) > 0);
    return found;
}

} // namespace tables

namespace tables {

HeaderFound FindHeader(const std::vector<std::vector<std::string>> &firstRows, const std::string &choice, int headerRow,
    const CodeShape &isCode)
{
    HeaderFound found;
    const std::size_t number = columnNumber(choice);
    const std::string wanted = number == 0 && !choice.empty() ? FoldedHeader(choice) : std::string();
    const auto columnUnder = [&](std::size_t header) {
        if (number > 0)
            return static_cast<int>(number - 1);
        if (!wanted.empty())
            return namedColumn(firstRows[header], wanted);
        const int named = FindColumn(firstRows[header], Field::Code);
        return named >= 0 ? named : mostCodes(firstRows, header, isCode);
    };
    if (headerRow >= 0 && static_cast<std::size_t>(headerRow) < firstRows.size()) {
        found.row = headerRow;
        found.column = columnUnder(static_cast<std::size_t>(headerRow));
        if (found.column < 0 && !wanted.empty())
            throw std::invalid_argument(said(CALCOD_WORDING("tables", "nessuna colonna si chiama «%1»"), {choice}));
        return found;
    }
    const auto namedCode = [&](std::size_t row) {
        return !wanted.empty() ? namedColumn(firstRows[row], wanted) : FindColumn(firstRows[row], Field::Code);
    };
    for (std::size_t i = 0; i < firstRows.size(); ++i) {
        const int code = namedCode(i);
        if (code < 0)
            continue;
        // A header in two rows, groups above the columns' own names, names
        // the code in both when its cell is merged over them: the row that
        // names more of a person's fields is the header.
        std::size_t header = i;
        for (std::size_t next = i + 1; next < firstRows.size() && namedCode(next) == code; ++next) {
            if (fieldsNamed(firstRows[next]) > fieldsNamed(firstRows[header]))
                header = next;
        }
        found.row = static_cast<int>(header);
        found.column = columnUnder(header);
        return found;
    }
    if (!wanted.empty())
        throw std::invalid_argument(said(CALCOD_WORDING("tables", "nessuna colonna si chiama «%1»"), {choice}));
    for (std::size_t i = 0; i < firstRows.size(); ++i) {
        if (LooksLikeHeader(firstRows[i])) {
            found.row = static_cast<int>(i);
            found.column = columnUnder(i);
            return found;
        }
    }
    const CodeColumn plain = FindCodeColumn(firstRows, choice, isCode);
    found.column = plain.column;
    found.row = plain.header ? 0 : -1;
    return found;
}

} // namespace tables
