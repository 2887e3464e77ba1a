#include "ForeignStates.h"
#include "ArchiveWording.h"
#include "SystemErrorText.h"

#include "Archive.h"
#include "ArchiveError.h"
#include "Csv.h"
#include "RecordFile.h"
#include "Unicode.h"
#include "Unicode.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

namespace archive {
namespace {

// The ANPR table gives these two days to every state, South Sudan included:
// they mark the table's own span, not the state's.
constexpr std::string_view AnprNoStart = "01/01/1900";
constexpr std::string_view AnprNoEnd = "31/12/9999";

struct Table
{
    std::string file;
    std::vector<std::string> header;
    std::vector<std::pair<std::size_t, std::vector<std::string>>> rows;

    std::size_t column(std::string_view name) const
    {
        const auto found = std::find(header.begin(), header.end(), name);
        if (found == header.end())
            throw ArchiveError(1, said(CALCOD_WORDING("archive", "%1: manca la colonna %2"), {file, name}));
        return static_cast<std::size_t>(found - header.begin());
    }
};

Table readTable(const std::filesystem::path &path)
{
    Table table{::text::PathText(path.filename()), {}, {}};
    std::string text;
    try {
        text = ArchiveText(ReadWholeFile(path, MaxArchiveSize));
    } catch (const ArchiveError &error) {
        throw ArchiveError(0, said(CALCOD_WORDING("archive", "%1: %2"), {::text::PathText(path), error.what()}));
    }
    CsvReader reader(text);
    if (!reader.next(table.header))
        throw ArchiveError(0, said(CALCOD_WORDING("archive", "%1 è vuoto"), {table.file}));
    std::vector<std::string> fields;
    while (reader.next(fields)) {
        // ANPR's table leaves its last empty columns out of most rows.
        if (fields.size() > table.header.size())
            throw ArchiveError(reader.line(),
                said(CALCOD_WORDING("archive", "%1: la riga ha più campi dell'intestazione"), {table.file}));
        fields.resize(table.header.size());
        table.rows.emplace_back(reader.line(), fields);
    }
    return table;
}

std::string trimmed(std::string_view text) { return std::string(text::Trimmed(text)); }

bool hasCode(const std::string &code)
{
    const std::string upper = PlainName(code);
    return !(upper.empty() || upper == "ND" || upper == "N.D." || upper == "N.D");
}

places::Date day(const Table &table, std::size_t line, const std::string &text)
{
    places::Date parsed;
    if (!ParseDay(trimmed(text), parsed))
        throw ArchiveError(line, said(CALCOD_WORDING("archive", "%1: «%2» non è una data"), {table.file, text}));
    return parsed;
}

} // namespace

std::string ReadWholeFile(const std::filesystem::path &path, std::uintmax_t limit)
{
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error)
        throw ArchiveError(0, said(CALCOD_WORDING("archive", "lettura non riuscita: %1"), {SystemErrorText(error)}));
    if (!std::filesystem::is_regular_file(status))
        throw ArchiveError(0, said(CALCOD_WORDING("archive", "non è un file normale")));
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        throw ArchiveError(0, said(CALCOD_WORDING("archive", "lettura non riuscita: %1"), {SystemErrorText(error)}));
    if (size > limit)
        throw ArchiveError(0,
            said(CALCOD_WORDING(
                     "archive", "il file è di %1 MB, più grande di qualunque archivio di luoghi (%2 MB al massimo)"),
                {std::to_string(size / (1024 * 1024)), std::to_string(limit / (1024 * 1024))}));
    // Opened without waiting and only as a regular file, whatever was swapped
    // in since it was looked at; read no further than the limit.
    RecordFile file(path, RecordFile::Mode::ReadOnly);
    std::string bytes(static_cast<std::size_t>(std::min(size, limit)) + 1, '\0');
    bytes.resize(file.readUpTo(reinterpret_cast<unsigned char *>(bytes.data()), bytes.size()));
    file.close();
    if (bytes.size() > limit)
        throw ArchiveError(0, said(CALCOD_WORDING("archive", "il file è cresciuto durante la lettura")));
    return bytes;
}

std::vector<places::OwnedPeriod> ReadForeignStates(const ForeignSources &sources)
{
    std::map<std::string, places::OwnedPeriod> states;
    const auto add = [&](const Table &table, std::size_t line, std::string code,
                         const std::string &name) -> places::OwnedPeriod * {
        code = trimmed(code);
        if (!hasCode(code))
            return nullptr;
        if (code.size() != 4 || code[0] != 'Z'
            || !std::all_of(code.begin() + 1, code.end(), [](char c) { return c >= '0' && c <= '9'; }))
            throw ArchiveError(line,
                said(CALCOD_WORDING("archive", "%1: «%2» non è il codice di un luogo estero"), {table.file, code}));
        return &states
                    .try_emplace(code,
                        places::OwnedPeriod{code, places::UnknownStart, places::OpenEnd, PlainName(name), "EE", ""})
                    .first->second;
    };

    // ISTAT's list comes first: where lists disagree on a name, it wins.
    const Table istat = readTable(sources.istatStates);
    for (const auto &[line, row] : istat.rows)
        add(istat, line, row[istat.column("registry_code")], row[istat.column("name_it")]);

    // The ceased list gives only a year: a state that ceased was in being until
    // that year's end, as far as it tells; the project's list of days says more.
    const Table ceased = readTable(sources.istatCeased);
    for (const auto &[line, row] : ceased.rows) {
        places::OwnedPeriod *state
            = add(ceased, line, row[ceased.column("registry_code")], row[ceased.column("name_old")]);
        if (!state)
            continue;
        const places::Date end = day(ceased, line, trimmed(row[ceased.column("end_date")]) + "-12-31");
        state->last = state->last == places::OpenEnd ? end : std::max(state->last, end);
    }

    const Table anpr = readTable(sources.anprStates);
    for (const auto &[line, row] : anpr.rows) {
        const std::string name = trimmed(row[anpr.column("DENOMINAZIONE")]);
        places::OwnedPeriod *state
            = add(anpr, line, row[anpr.column("CODAT")], name.empty() ? row[anpr.column("DENOMINAZIONEISTAT")] : name);
        if (!state)
            continue;
        const std::string start = trimmed(row[anpr.column("DATAINIZIOVALIDITA")]);
        const std::string end = trimmed(row[anpr.column("DATAFINEVALIDITA")]);
        if (!start.empty() && start != AnprNoStart)
            state->first = day(anpr, line, start);
        if (!end.empty() && end != AnprNoEnd)
            state->last = day(anpr, line, end);
    }

    const Table territories = readTable(sources.territories);
    for (const auto &[line, row] : territories.rows) {
        const std::string code = trimmed(row[territories.column("code")]);
        if (states.contains(code))
            throw ArchiveError(
                line, said(CALCOD_WORDING("archive", "%1: %2 è già negli elenchi pubblici"), {territories.file, code}));
        places::OwnedPeriod *state = add(territories, line, code, row[territories.column("name")]);
        const std::string first = trimmed(row[territories.column("first")]);
        const std::string last = trimmed(row[territories.column("last")]);
        if (!first.empty())
            state->first = day(territories, line, first);
        if (!last.empty())
            state->last = day(territories, line, last);
    }

    const Table days = readTable(sources.ceasedDays);
    for (const auto &[line, row] : days.rows) {
        const auto found = states.find(trimmed(row[days.column("code")]));
        if (found == states.end() || found->second.last == places::OpenEnd)
            throw ArchiveError(line,
                said(CALCOD_WORDING("archive", "%1: %2 non è uno stato cessato degli elenchi"),
                    {days.file, row[days.column("code")]}));
        found->second.last = day(days, line, row[days.column("last")]);
        if (const std::string first = trimmed(row[days.column("first")]); !first.empty())
            found->second.first = day(days, line, first);
    }

    std::vector<places::OwnedPeriod> periods;
    for (auto &[code, state] : states) {
        if (state.last < state.first)
            throw ArchiveError(0, said(CALCOD_WORDING("archive", "%1 finisce prima di cominciare"), {code}));
        periods.push_back(std::move(state));
    }
    return periods;
}

} // namespace archive
