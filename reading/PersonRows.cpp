/*
 * Turns the rows of a table into persons, then into codes or comparisons, and lays the outcome out
 * as cells. The caller first settles the columns from the header, by its words or with a choice
 * that overrides them, and passes them on with the rows. Encoding and matching both read a row
 * through readPerson, which gathers findings on bad cells instead of stopping at the first.
 * encodeRow merges these with the library's findings, while MatchRow keeps them beside the match.
 * The optional Searches belongs to the caller and carries place lookups from row to row.
 */
#include "PersonRows.h"

#include "Columns.h"
#include "DateText.h"
#include "Findings.h"
#include "Messages.h"
#include "PlaceQuery.h"
#include "Unicode.h"
#include "Wording.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>

namespace reading {

using tables::Field;
using tables::FindColumn;
using tables::FoldedHeader;

namespace {

struct FieldColumn
{
    std::string_view id;      // as in the findings and --columns
    std::string_view italian; // also taken by --columns
    const char *shown;        // a header that names it, for messages, marked for the catalogue
    // The member the entry stands for: missing reads through it and ChoosePersonColumns writes
    // through it, so neither needs a branch for each field.
    int PersonColumns::*column;
};

// The order here is the order in which missing lists the headers. A field added to PersonColumns
// needs an entry here before --columns can name it.
constexpr std::array<FieldColumn, 6> Fields = {{
    {"surname", "cognome", CALCOD_WORDING("reading", "Cognome"), &PersonColumns::surname},
    {"name", "nome", CALCOD_WORDING("reading", "Nome"), &PersonColumns::name},
    {"sex", "sesso", CALCOD_WORDING("reading", "Sesso"), &PersonColumns::sex},
    {"birth_date", "data", CALCOD_WORDING("reading", "Data di nascita"), &PersonColumns::birthDate},
    {"birth_place", "luogo", CALCOD_WORDING("reading", "Luogo di nascita"), &PersonColumns::birthPlace},
    {"province", "provincia", CALCOD_WORDING("reading", "Provincia"), &PersonColumns::province},
}};

// A column not found (-1) and one past the end of a short row both read as empty, so callers need
// no bounds check. The view points into the cell and must not outlive it.
template <typename Cell>
std::string_view cellAt(std::span<const Cell> cells, int column)
{
    return column >= 0 && static_cast<std::size_t>(column) < cells.size()
        ? ::text::Trimmed(cells[static_cast<std::size_t>(column)])
        : std::string_view();
}

// "#N/D", "#VALORE!", "#DIV/0!", "#NOME?": what a sheet shows for a formula
// that failed, in Italian or English.
bool isSheetError(std::string_view text)
{
    // The two codes without a closing mark have to be named whole. The length test keeps a cell
    // holding just "#?" or "#!" from counting as an error.
    return text.size() >= 3 && text.front() == '#'
        && (text.back() == '!' || text.back() == '?' || text == "#N/D" || text == "#N/A");
}

// The field a finding of reading::Encode is about, so that a cell already
// said to be unreadable is not said wrong again.
std::string_view fieldOf(std::string_view id) { return id.substr(0, id.find('-')); }

bool saysField(const std::vector<reading::Finding> &findings, std::string_view field)
{
    return std::any_of(
        findings.begin(), findings.end(), [field](const reading::Finding &f) { return fieldOf(f.id) == field; });
}

// The place to look for: a province in its own column goes with the name; a
// foreign state there (the city abroad is no place of the register) is the
// birthplace itself.
std::string placeText(
    std::string_view place, std::string_view province, reading::Date day, reading::placequery::Searches *searches)
{
    // "EE", the register's province of places abroad, says only that.
    if (province.empty() || (province.size() == 2 && (province[0] & ~0x20) == 'E' && (province[1] & ~0x20) == 'E'))
        return std::string(place);
    // PATERNO with PZ becomes "PATERNO (PZ)", 5 characters more than the name. A name that already
    // has a parenthesis keeps its own, and an empty place stays empty so that readPerson can
    // report it missing.
    if (province.size() == 2 && place.find('(') == std::string_view::npos && !place.empty()) {
        std::string text;
        text.reserve(place.size() + 5);
        text.append(place).append(" (").append(province).append(")");
        return text;
    }
    // A longer text may be a state's name, so it is looked up as a place on the day. It replaces
    // the birthplace only when it resolves to one period whose code starts with Z: TORINO gives
    // L219 and leaves the place as it was.
    if (province.size() > 2) {
        // Both branches below are lvalues, so state refers to the kept answer or to alone without
        // a copy. An answer from searches has to be used before the next lookup, which may replace
        // it.
        reading::placequery::Resolution alone;
        const auto &state
            = searches ? searches->resolve(province, day) : (alone = reading::placequery::Resolve(province, day));
        if (state.period != nullptr && state.ambiguous.empty() && state.period->code().front() == 'Z')
            return std::string(province);
    }
    return std::string(place);
}

// The header again, as a report repeats it page by page: the same text, but
// for case and blanks around.
bool sameWords(std::string_view cell, std::string_view header)
{
    // Only the header is trimmed, since cellAt has already trimmed the cell. Just A to Z are
    // lowered, so accented letters must agree byte for byte.
    header = ::text::Trimmed(header);
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return cell.size() == header.size()
        && std::equal(cell.begin(), cell.end(), header.begin(), [&](char a, char b) { return lower(a) == lower(b); });
}

void appendIds(std::string &out, const std::vector<reading::Finding> &findings)
{
    // The semicolon goes in whenever out already holds something, so lists can be joined in one
    // cell, as MatchedCells does with the row's errors and the check's reasons.
    for (const auto &finding : findings) {
        if (!out.empty())
            out += ';';
        out += finding.id;
    }
}

void appendSentences(std::string &out, const std::vector<reading::Finding> &findings)
{
    reading::messages::AppendTexts(out, findings, " ");
}

// The match says date and place where Fields and --columns say birth_date and birth_place; other
// names pass through unchanged.
std::string_view matchField(std::string_view field)
{
    if (field == "date")
        return "birth_date";
    if (field == "place")
        return "birth_place";
    return field;
}

} // namespace

std::string PersonColumns::missing() const
{
    std::string names;
    for (const auto &field : Fields) {
        // Province is passed over because it is optional. This has to stay in step with complete,
        // which asks for the other five.
        if (field.id == "province" || this->*field.column >= 0)
            continue;
        if (!names.empty())
            names += ", ";
        names += ::text::Said("reading", field.shown);
    }
    return names;
}

PersonColumns FindPersonColumns(const std::vector<std::string> &header)
{
    PersonColumns columns;
    columns.surname = FindColumn(header, Field::Surname);
    columns.name = FindColumn(header, Field::Name);
    columns.sex = FindColumn(header, Field::Sex);
    columns.birthDate = FindColumn(header, Field::BirthDate);
    columns.birthPlace = FindColumn(header, Field::BirthPlace);
    columns.province = FindColumn(header, Field::Province);
    return columns;
}

PersonColumns ChoosePersonColumns(const std::vector<std::string> &header, std::string_view choice)
{
    // Starting from the header's own columns makes each item of choice an override; a later item
    // for the same field wins.
    PersonColumns columns = FindPersonColumns(header);
    while (!choice.empty()) {
        const std::size_t comma = choice.find(',');
        const std::string_view item = choice.substr(0, comma);
        // Choice moves on before the item is checked, so the continue below reaches the next one.
        // A comma at the very end is accepted, but an empty item before another one throws for
        // want of an equals sign.
        choice = comma == std::string_view::npos ? std::string_view() : choice.substr(comma + 1);
        const std::size_t equals = item.find('=');
        if (equals == std::string_view::npos)
            throw std::invalid_argument("--columns vuole CAMPO=COLONNA, non «" + std::string(item) + "»");
        const std::string key = FoldedHeader(item.substr(0, equals));
        const std::string_view value = ::text::Trimmed(item.substr(equals + 1));
        const auto field = std::find_if(Fields.begin(), Fields.end(),
            [&key](const FieldColumn &f) { return FoldedHeader(f.id) == key || FoldedHeader(f.italian) == key; });
        if (field == Fields.end())
            throw std::invalid_argument("--columns: «" + std::string(item.substr(0, equals))
                + "» non è un campo; i campi sono surname, name, sex, birth_date, birth_place, province");
        int number = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        // The whole value has to be a number above zero: "4" becomes index 3, while "4a", "0" or a
        // number too large for int goes on to the header search. A header that is itself called
        // "4" can thus be chosen only by its position.
        if (!value.empty() && error == std::errc() && end == value.data() + value.size() && number > 0) {
            columns.*field->column = number - 1;
            continue;
        }
        const std::string wanted = FoldedHeader(value);
        const auto found = std::find_if(
            header.begin(), header.end(), [&wanted](const std::string &name) { return FoldedHeader(name) == wanted; });
        // A value that folds to nothing is refused, since it would otherwise match a column with a
        // blank title. Of several headers that fold alike the first is taken.
        if (wanted.empty() || found == header.end())
            throw std::invalid_argument("--columns: nessuna colonna si chiama «" + std::string(value) + "»");
        columns.*field->column = static_cast<int>(found - header.begin());
    }
    return columns;
}

bool NamesHeaders(std::string_view choice)
{
    // Takes the text from each equals sign to the next comma; with no comma left the count comes
    // out huge and substr stops at the end. "surname=2,sex=4" gives false, "surname=2,sex=Genere"
    // gives true at the second item.
    for (std::size_t at = choice.find('='); at != std::string_view::npos; at = choice.find('=', at + 1)) {
        const std::string_view value = ::text::Trimmed(choice.substr(at + 1, choice.find(',', at) - at - 1));
        if (value.empty() || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return true;
    }
    return false;
}

std::optional<char> ReadSex(std::string_view text)
{
    if (text.size() == 1) {
        // Clearing bit 0x20 makes a small ASCII letter a capital: m, 0x6D, becomes M, 0x4D.
        const char c = static_cast<char>(text[0] & ~0x20);
        return c == 'M' || c == 'F' ? std::optional(c) : std::nullopt;
    }
    const std::string word = FoldedHeader(text);
    if (word == "M" || word == "MASCHIO" || word == "MALE" || word == "UOMO")
        return 'M';
    if (word == "F" || word == "FEMMINA" || word == "FEMALE" || word == "DONNA")
        return 'F';
    return std::nullopt;
}

namespace {

// The cells as the reader keeps them, or as views into its buffer.
template <typename Cell>
PersonRow readPerson(std::span<const Cell> cells, const PersonColumns &columns, const std::vector<std::string> &header,
    reading::Date today, reading::placequery::Searches *searches)
{
    PersonRow row;
    // Each cell trimmed once: a list of a million rows reads them all.
    const std::string_view surname = cellAt(cells, columns.surname);
    const std::string_view date = cellAt(cells, columns.birthDate);
    // A report printed page by page repeats its header; the header's words
    // are nobody's surname and date together.
    if (!header.empty() && columns.surname >= 0 && columns.birthDate >= 0
        && static_cast<std::size_t>(std::max(columns.surname, columns.birthDate)) < header.size()
        && sameWords(surname, header[static_cast<std::size_t>(columns.surname)])
        && sameWords(date, header[static_cast<std::size_t>(columns.birthDate)])) {
        // This returns before any finding is made and with the person unfilled, so callers have to
        // test repeatedHeader before they use the row.
        row.repeatedHeader = true;
        return row;
    }

    // A cell that is empty or holds a sheet's error is said as such, and
    // nothing is read from it.
    const auto usable = [&row](std::string_view field, std::string_view text) {
        // On false the reason is already in row.errors and the caller just goes on to the next
        // field, so one row can gather several findings.
        if (text.empty())
            row.errors.push_back(reading::findings::CellMissing(field));
        else if (isSheetError(text))
            row.errors.push_back(reading::findings::CellError(field, text));
        else
            return true;
        return false;
    };

    if (usable("surname", surname))
        row.person.surname = surname;
    if (const std::string_view name = cellAt(cells, columns.name); usable("name", name))
        row.person.name = name;

    // Zero marks a sex not read, and remains unless ReadSex gives a letter.
    row.person.sex = 0;
    if (const std::string_view sex = cellAt(cells, columns.sex); usable("sex", sex)) {
        if (const auto letter = ReadSex(sex))
            row.person.sex = *letter;
        else
            row.errors.push_back(reading::findings::SexUnreadable(sex));
    }

    row.person.birthDate = reading::Date{};
    if (usable("date", date)) {
        const auto read = reading::dates::Read(date);
        if (read.fault == reading::dates::DateFault::TwoDigitYear)
            row.errors.push_back(reading::findings::DateTwoDigitYear(date));
        else if (!read.date)
            row.errors.push_back(reading::findings::DateUnreadable(date));
        else {
            // The date is kept even when it is in the future or too early: the row gets its error,
            // yet the place is still looked up on that day.
            row.person.birthDate = *read.date;
            if (*read.date > today)
                row.errors.push_back(reading::findings::DateInFuture(*read.date));
            else if (static_cast<int>(read.date->year()) < reading::dates::EarliestBirthYear)
                row.errors.push_back(reading::findings::DateTooEarly(*read.date, reading::dates::EarliestBirthYear));
        }
    }

    std::string_view province = cellAt(cells, columns.province);
    // A failed formula in the optional province column counts as an empty cell and gives no
    // finding.
    if (isSheetError(province))
        province = {};
    const std::string_view place = cellAt(cells, columns.birthPlace);
    if (isSheetError(place)) {
        row.errors.push_back(reading::findings::CellError("place", place));
    } else {
        // Without a valid birth date the lookup is made as of today. Emptiness is tested only
        // afterwards, because a state in the province column can fill an empty birthplace.
        row.person.place
            = placeText(place, province, row.person.birthDate.ok() ? row.person.birthDate : today, searches);
        if (row.person.place.empty())
            row.errors.push_back(reading::findings::CellMissing("place"));
    }
    return row;
}

template <typename Cell>
reading::EncodedCode encodeRow(std::span<const Cell> cells, const PersonColumns &columns,
    const std::vector<std::string> &header, reading::Date today, reading::placequery::Searches *searches)
{
    PersonRow row = readPerson(cells, columns, header, today, searches);
    if (row.repeatedHeader) {
        reading::EncodedCode none;
        none.notes.push_back(reading::findings::RepeatedHeader());
        return none;
    }
    // Encode runs even when the row has errors, since its findings on the other fields are still
    // wanted.
    reading::EncodedCode encoded = searches ? reading::Encode(row.person, *searches) : reading::Encode(row.person);
    if (row.errors.empty())
        return encoded;
    // The row's own reasons first; the library's only for the fields they leave out.
    std::erase_if(encoded.errors, [&row](const reading::Finding &f) { return saysField(row.errors, fieldOf(f.id)); });
    row.errors.insert(row.errors.end(), std::make_move_iterator(encoded.errors.begin()),
        std::make_move_iterator(encoded.errors.end()));
    encoded.errors = std::move(row.errors);
    // Encode may have reached a code in spite of the row's errors, for instance with a date in the
    // future, so both codes are emptied. The place stays set, which is why EncodedCells looks at
    // the code before it writes place_code.
    encoded.code.clear();
    encoded.olderPracticeCode.clear();
    return encoded;
}

} // namespace

PersonRow ReadPerson(std::span<const std::string> cells, const PersonColumns &columns,
    const std::vector<std::string> &header, reading::Date today, reading::placequery::Searches *searches)
{
    return readPerson(cells, columns, header, today, searches);
}

reading::EncodedCode EncodeRow(std::span<const std::string> cells, const PersonColumns &columns,
    const std::vector<std::string> &header, reading::Date today, reading::placequery::Searches *searches)
{
    return encodeRow(cells, columns, header, today, searches);
}

reading::EncodedCode EncodeRow(std::span<const std::string_view> cells, const PersonColumns &columns,
    const std::vector<std::string> &header, reading::Date today, reading::placequery::Searches *searches)
{
    return encodeRow(cells, columns, header, today, searches);
}

MatchedRow MatchRow(std::span<const std::string> cells, const PersonColumns &columns, int codeColumn,
    const std::vector<std::string> &header, reading::Date today)
{
    PersonRow row = ReadPerson(cells, columns, header, today);
    MatchedRow matched;
    if (row.repeatedHeader) {
        matched.errors.push_back(reading::findings::RepeatedHeader());
        return matched;
    }
    // The comparison is made even when the person's cells have errors, so its differences can
    // still be shown; matches() stays false as long as errors is not empty.
    matched.match = reading::Match(cellAt(cells, codeColumn), row.person);
    matched.errors = std::move(row.errors);
    return matched;
}

std::vector<std::string> EncodedTitles(bool messages)
{
    // Order and number have to agree with EncodedCells, which fills its cells by index.
    std::vector<std::string> titles = {"code", "place_code", "errors", "notes"};
    if (messages)
        titles.emplace_back("messages");
    return titles;
}

std::vector<std::string> EncodedCells(const reading::EncodedCode &encoded, bool messages)
{
    std::vector<std::string> cells;
    EncodedCells(encoded, messages, cells);
    return cells;
}

void EncodedCells(const reading::EncodedCode &encoded, bool messages, std::vector<std::string> &cells)
{
    // A vector reused from the row before still holds that row's text, and the append functions
    // only add to it. Cells from index 2 on are therefore cleared first, while the first two are
    // assigned or cleared outright.
    cells.resize(messages ? 5 : 4);
    cells[0] = encoded.code;
    if (encoded.place != nullptr && !encoded.code.empty())
        cells[1] = encoded.place->code();
    else
        cells[1].clear();
    for (std::size_t i = 2; i < cells.size(); ++i)
        cells[i].clear();
    appendIds(cells[2], encoded.errors);
    appendIds(cells[3], encoded.notes);
    if (messages) {
        appendSentences(cells[4], encoded.errors);
        appendSentences(cells[4], encoded.notes);
    }
}

std::vector<std::string> MatchedTitles(bool messages)
{
    // MatchedCells fills by index in this same order, so the two must change together.
    std::vector<std::string> titles = {"match", "differs", "reasons", "notes"};
    if (messages)
        titles.emplace_back("messages");
    return titles;
}

std::vector<std::string> MatchedCells(const MatchedRow &matched, bool messages)
{
    std::vector<std::string> cells(messages ? 5 : 4);
    // A repeated header also gives "no", since it has no match; its finding then appears under
    // reasons.
    cells[0] = matched.matches() ? "yes" : "no";
    // The hints are worded only for the messages column.
    std::string hints;
    if (matched.match) {
        for (const auto &field : matched.match->fields) {
            if (field.state != reading::FieldState::Mismatched)
                continue;
            if (!cells[1].empty())
                cells[1] += ';';
            cells[1] += matchField(field.field);
            if (!messages)
                continue;
            if (!hints.empty())
                hints += ' ';
            hints += reading::messages::Text(field.hint);
        }
    }
    appendIds(cells[2], matched.errors);
    if (matched.match) {
        appendIds(cells[2], matched.match->check.reasons);
        appendIds(cells[3], matched.match->check.notes);
    }
    // The sentences run from the row's errors to the check's reasons, the hints and last the
    // notes, so the hints gathered in the loop above wait until the reasons are in.
    if (messages) {
        appendSentences(cells[4], matched.errors);
        if (matched.match)
            appendSentences(cells[4], matched.match->check.reasons);
        if (!hints.empty()) {
            if (!cells[4].empty())
                cells[4] += ' ';
            cells[4] += hints;
        }
        if (matched.match)
            appendSentences(cells[4], matched.match->check.notes);
    }
    return cells;
}

} // namespace reading
