#pragma once

#include "CodeReading.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The person a row describes, when the file has the columns for it: the code
// can then be compared with the surname, name, birth and sex beside it.
namespace list {

struct PersonColumns
{
    int surname = -1;
    int name = -1;
    int birthDate = -1;
    int birthPlace = -1;
    int sex = -1;
    bool complete() const { return surname >= 0 && name >= 0 && birthDate >= 0 && birthPlace >= 0 && sex >= 0; }
};

// By the header's words, as the reader of tables finds the code column.
PersonColumns FindPersonColumns(const std::vector<std::string> &header);

// "31/03/1985", "31-3-1985", "31.03.1985" or "1985-03-31".
std::optional<reading::Date> ReadDate(std::string_view text);
// "M", "F", "Maschio", "Femmina", "male", "female".
std::optional<char> ReadSex(std::string_view text);

} // namespace list
