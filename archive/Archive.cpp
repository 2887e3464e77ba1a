#include "Archive.h"

#include "ArchiveError.h"
#include "ArchiveWording.h"
#include "Csv.h"
#include "Dates.h"
#include "Names.h"
#include "Windows1252.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <optional>

namespace archive {
namespace {

enum Column { Id, First, Last, Code, Name, Alternative, Status, Province, Updated, ColumnCount };

// Each column under ANPR's own name and the republished one.
constexpr std::array<std::array<std::string_view, 2>, ColumnCount> ColumnNames = {{
    {"ID", "id"},
    {"DATAISTITUZIONE", "institution_date"},
    {"DATACESSAZIONE", "end_date"},
    {"CODCATASTALE", "registry_code"},
    {"DENOMINAZIONE_IT", "name_it"},
    {"ALTRADENOMINAZIONE", "alternative_name"},
    {"STATO", "status"},
    {"SIGLAPROVINCIA", "provincial_code"},
    {"DATAULTIMOAGG", "last_update"},
}};

bool sameLetters(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return (x >= 'a' && x <= 'z' ? x - 32 : x) == (y >= 'a' && y <= 'z' ? y - 32 : y);
    });
}

// ß has no capital and becomes SS, as the archive's own transliterated column writes it.
void appendCapital(std::string &out, char32_t letter)
{
    if (letter == U'ß') {
        out += "SS";
        return;
    }
    text::AppendUtf8(out, text::CapitalOf(letter));
}

std::optional<bool> statusIsCurrent(std::string_view status)
{
    if (sameLetters(status, "active") || sameLetters(status, "A") || sameLetters(status, "D"))
        return true;
    if (sameLetters(status, "discontinued") || sameLetters(status, "C"))
        return false;
    return std::nullopt;
}

bool isCode(std::string_view code)
{
    return code.size() == 4 && code[0] >= 'A' && code[0] <= 'Z'
        && std::all_of(code.begin() + 1, code.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isProvince(std::string_view province)
{
    return province.size() == 2
        && std::all_of(province.begin(), province.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool hasNoCode(std::string_view code)
{
    return code.empty() || sameLetters(code, "ND") || sameLetters(code, "N.D.") || sameLetters(code, "N.D");
}

std::string joined(const std::vector<std::string> &fields)
{
    std::string text;
    for (const std::string &field : fields) {
        text += field;
        text += '\x1F';
    }
    return text;
}

} // namespace

std::string ArchiveText(std::string_view bytes)
{
    if (bytes.starts_with(text::Utf8ByteOrderMark))
        bytes.remove_prefix(text::Utf8ByteOrderMark.size());
    if (text::IsUtf8(bytes))
        return std::string(bytes);
    return ::text::Windows1252ToUtf8(bytes);
}

std::string PlainName(std::string_view name)
{
    return places::SpacedName(name, [](std::string &plain, std::string_view bytes, char32_t letter) {
        // A byte that is not UTF-8 stands for itself.
        if (letter == 0 && static_cast<unsigned char>(bytes.front()) >= 0x80)
            plain += bytes;
        else
            appendCapital(plain, letter == 0 ? static_cast<unsigned char>(bytes.front()) : letter);
    });
}

bool ParseDay(std::string_view text, Date &day)
{
    const auto parsed = places::ParseDate(text, places::DateForm::Exact);
    if (parsed)
        day = *parsed;
    return parsed.has_value();
}

std::string DayText(Date day) { return places::IsoDateText(day); }

Archive ReadArchive(std::string_view text)
{
    CsvReader reader(text);
    std::vector<std::string> fields;
    if (!reader.next(fields))
        throw ArchiveError(0, said(CALCOD_WORDING("archive", "il file è vuoto")));
    std::array<std::size_t, ColumnCount> at{};
    for (std::size_t column = 0; column < ColumnCount; ++column) {
        const auto found = std::find_if(fields.begin(), fields.end(), [&](const std::string &header) {
            const std::string_view name = text::Trimmed(header);
            return sameLetters(name, ColumnNames[column][0]) || sameLetters(name, ColumnNames[column][1]);
        });
        if (found == fields.end())
            throw ArchiveError(reader.line(),
                said(CALCOD_WORDING("archive", "non è l'archivio dei comuni dell'ANPR: manca la colonna %1 o %2"),
                    {ColumnNames[column][0], ColumnNames[column][1]}));
        at[column] = static_cast<std::size_t>(found - fields.begin());
    }
    const std::size_t width = fields.size();

    Archive archive;
    Date newest{};
    std::map<std::string, std::size_t, std::less<>> rowOfId;
    std::vector<std::string> rawOfRow; // the fields joined, to tell a repeated row from a contradicting one
    while (reader.next(fields)) {
        const std::size_t line = reader.line();
        if (fields.size() != width)
            throw ArchiveError(line,
                said(fields.size() == 1
                        ? CALCOD_WORDING("archive", "%1 campo dove l'intestazione ne ha %2: la riga è tronca o guasta")
                        : CALCOD_WORDING("archive", "%1 campi dove l'intestazione ne ha %2: la riga è tronca o guasta"),
                    {std::to_string(fields.size()), std::to_string(width)}));
        const auto field = [&](Column column) { return text::Trimmed(fields[at[column]]); };
        ArchiveRow row;
        row.line = line;
        row.id = field(Id);
        if (!ParseDay(field(First), row.first))
            throw ArchiveError(
                line, said(CALCOD_WORDING("archive", "il primo giorno «%1» non è una data"), {field(First)}));
        if (!ParseDay(field(Last), row.last))
            throw ArchiveError(
                line, said(CALCOD_WORDING("archive", "l'ultimo giorno «%1» non è una data"), {field(Last)}));
        if (row.last < row.first)
            throw ArchiveError(line,
                said(CALCOD_WORDING("archive", "la riga finisce il %1, prima di cominciare"), {DayText(row.last)}));
        const auto current = statusIsCurrent(field(Status));
        if (!current)
            throw ArchiveError(line,
                said(CALCOD_WORDING("archive", "lo stato «%1» non è uno di quelli dell'archivio"), {field(Status)}));
        row.current = *current;
        Date updated;
        if (!field(Updated).empty() && ParseDay(field(Updated), updated))
            newest = std::max(newest, updated);
        const std::string_view code = field(Code);
        if (hasNoCode(code)) {
            ++archive.rowsWithoutCode;
            continue;
        }
        if (!isCode(code) || code[0] == 'Z')
            throw ArchiveError(
                line, said(CALCOD_WORDING("archive", "«%1» non è il codice di un comune italiano"), {code}));
        row.code = code;
        row.province = field(Province);
        if (!isProvince(row.province))
            throw ArchiveError(line,
                said(CALCOD_WORDING("archive", "la provincia «%1» non è di due lettere maiuscole"), {row.province}));
        row.name = PlainName(field(Name));
        if (row.name.empty())
            throw ArchiveError(line, said(CALCOD_WORDING("archive", "la riga non ha un nome")));
        row.alternative = PlainName(field(Alternative));
        for (const std::string *name : {&row.name, &row.alternative})
            if (name->find_first_of("\"\\") != std::string::npos)
                throw ArchiveError(line,
                    said(CALCOD_WORDING("archive", "il nome %1 contiene virgolette o una barra rovesciata"), {*name}));
        if (!row.id.empty()) {
            const auto [seen, fresh] = rowOfId.try_emplace(row.id, archive.rows.size());
            if (!fresh && rawOfRow[seen->second] != joined(fields))
                throw ArchiveError(line,
                    said(CALCOD_WORDING("archive", "la riga con id %1 dice altro dalla riga %2"),
                        {row.id, std::to_string(archive.rows[seen->second].line)}));
        }
        rawOfRow.push_back(joined(fields));
        archive.rows.push_back(std::move(row));
    }
    if (newest == Date{}) {
        for (const ArchiveRow &row : archive.rows)
            newest = std::max(newest, row.first);
    }
    if (archive.rows.empty())
        throw ArchiveError(
            reader.line(), said(CALCOD_WORDING("archive", "l'archivio non elenca alcun comune con un codice")));
    archive.asOf = DayText(newest);
    return archive;
}

} // namespace archive
