#pragma once

#include "CodeReading.h"
#include "PlaceQuery.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The persons a table's rows describe: surname, name, sex, birth date and
// birthplace found by the header's words, read as offices write them, and the
// code computed or compared. codfisc and the list window both read them here,
// so that a file gives the same cells in either.
namespace reading {

struct PersonColumns
{
    int surname = -1;
    int name = -1;
    int sex = -1;
    int birthDate = -1;
    int birthPlace = -1;
    int province = -1; // optional: "Provincia", "Prov.", "Stato" beside the place
    bool complete() const { return surname >= 0 && name >= 0 && birthDate >= 0 && birthPlace >= 0 && sex >= 0; }
    // The header words of the columns not found, for a message:
    // "Cognome, Data di nascita".
    std::string missing() const;
};

// By the header's words, in Italian or English, blind to case, accents and blanks.
PersonColumns FindPersonColumns(const std::vector<std::string> &header);

// choice names columns where the header does not, "surname=Cognome 1,sex=4":
// each a field (surname, name, sex, birth_date, birth_place, province, or
// cognome, nome, sesso, data, luogo, provincia) and a header or a number from
// 1. The fields it leaves out are found by the header. Throws
// std::invalid_argument with a message for people.
PersonColumns ChoosePersonColumns(const std::vector<std::string> &header, std::string_view choice);

// choice names some column by its header, not by its number.
bool NamesHeaders(std::string_view choice);

// "M", "F", "Maschio", "Femmina", "Uomo", "Donna", "Male", "Female", any case.
std::optional<char> ReadSex(std::string_view text);

struct PersonRow
{
    reading::PersonQuery person;          // sex 0 and a date that is not ok() when unreadable
    std::vector<reading::Finding> errors; // what the cells do not say
    bool repeatedHeader = false;          // the header again: no person
};

// searches, when given, keeps the places searched for the rows after: a
// whole list is read many times faster.
PersonRow ReadPerson(std::span<const std::string> cells, const PersonColumns &columns,
    const std::vector<std::string> &header, reading::Date today, reading::placequery::Searches *searches = nullptr);

// The code of a row's person, with every reason there is none.
reading::EncodedCode EncodeRow(std::span<const std::string> cells, const PersonColumns &columns,
    const std::vector<std::string> &header, reading::Date today, reading::placequery::Searches *searches = nullptr);
// The same from views into the reader's buffer, as codfisc reads a large file.
reading::EncodedCode EncodeRow(std::span<const std::string_view> cells, const PersonColumns &columns,
    const std::vector<std::string> &header, reading::Date today, reading::placequery::Searches *searches = nullptr);

struct MatchedRow
{
    std::optional<reading::MatchResult> match; // empty for a repeated header
    std::vector<reading::Finding> errors;      // what the person's cells do not say
    bool matches() const { return match && errors.empty() && match->matches(); }
};

MatchedRow MatchRow(std::span<const std::string> cells, const PersonColumns &columns, int codeColumn,
    const std::vector<std::string> &header, reading::Date today);

// The columns added to each row, as codfisc writes them and the list window
// exports them; messages adds the sentences.
std::vector<std::string> EncodedTitles(bool messages);
std::vector<std::string> EncodedCells(const reading::EncodedCode &encoded, bool messages);
// The same into cells, whose strings keep their room from row to row.
void EncodedCells(const reading::EncodedCode &encoded, bool messages, std::vector<std::string> &cells);
std::vector<std::string> MatchedTitles(bool messages);
std::vector<std::string> MatchedCells(const MatchedRow &matched, bool messages);

} // namespace reading
