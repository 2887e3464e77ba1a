#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Which column holds what, found from the header's words or from the cells.
namespace tables {

enum class Field { Code, Surname, Name, Sex, BirthDate, BirthPlace, Province };

// A header as compared: capitals without accents, only letters and digits
// ("Cod. Fisc." and "cod_fisc" both give "CODFISC").
std::string FoldedHeader(std::string_view utf8);

// The column whose header names field, or -1.
int FindColumn(const std::vector<std::string> &header, Field field);

// Some cell of the row is a known header word.
bool LooksLikeHeader(const std::vector<std::string> &row);

// Whether a cell holds a code, right or wrong: what the caller reads the table
// for tells. Empty: no cell does, and only the header's words tell the column.
using CodeShape = std::function<bool(std::string_view cell)>;

struct CodeColumn
{
    int column = -1; // from 0; -1 when nothing says which
    bool header = false;
};

// Finds the code column and whether the first row is a header from the first
// rows of a file (the first is the header if there is one). choice is
// Options::column: a header name or a number from 1; empty to look. A header
// name that is not there throws std::invalid_argument.
CodeColumn FindCodeColumn(
    const std::vector<std::vector<std::string>> &firstRows, const std::string &choice, const CodeShape &isCode);

struct HeaderFound
{
    int row = -1;    // index into the rows given; -1 without a header
    int column = -1; // the code column, from 0; -1 when nothing says which
};

// Finds the header among the first rows of a file, blank ones left out: the
// first row that names the code column (or of the rows right under it naming
// it in the same column, a header in two rows, the one naming more of a
// person's fields), else the first that names a person's field, else the
// first row when the cells below say so. The rows above it
// are the file's title. headerRow is the index of the header when the user
// says it, -1 to look; choice is as for FindCodeColumn.
HeaderFound FindHeader(const std::vector<std::vector<std::string>> &firstRows, const std::string &choice,
    int headerRow, const CodeShape &isCode);

} // namespace tables
