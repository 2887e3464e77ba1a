#include "PlaceStore.h"
#include "ArchiveWording.h"
#include "SystemErrorText.h"

#include "ArchiveError.h"
#include "ComuneRegister.h"
#include "Dates.h"
#include "ForeignStates.h"
#include "Periods.h"
#include "Register.h"
#include "ReplacingFile.h"
#include "Unicode.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <set>
#include <system_error>

namespace archive {
namespace {

constexpr std::string_view Signature = "# calcod places 1";
constexpr const char *ShippedSuffix = ".shipped";
constexpr std::string_view OrderSignature = "# order";
// The new list, whole, while its register takes its place.
constexpr const char *PendingSuffix = ".pending";
// The register the list was written with: the two belong together.
constexpr std::string_view RegisterSignature = "# register ";

// FNV-1a of the register's bytes, in hexadecimal.
std::string fingerprint(std::string_view bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string listText(const std::vector<places::OwnedPeriod> &periods, const places::ListOrigin &origin,
    std::span<const std::uint16_t> nameOrder, std::string_view registerBytes)
{
    std::string text;
    text.reserve(periods.size() * 48);
    text += Signature;
    text += '\t' + origin.asOf + '\t' + origin.source + '\n';
    text += RegisterSignature;
    text += fingerprint(registerBytes) + '\n';
    for (const places::OwnedPeriod &p : periods) {
        text += p.code + '\t' + DayText(p.first) + '\t' + DayText(p.last) + '\t' + p.name + '\t' + p.province + '\t'
            + p.alternative + '\n';
    }
    // The order by folded name, so that loading need not fold every name again.
    text += OrderSignature;
    for (const std::uint16_t index : nameOrder)
        text += ' ' + std::to_string(index);
    text += '\n';
    return text;
}

bool parseDigits(std::string_view text, int &value)
{
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return !text.empty();
}

// "2024-05-31", as listText writes days.
bool parseIsoDay(std::string_view text, places::Date &day)
{
    const auto parsed = places::ParseDate(text, places::DateForm::Iso);
    if (parsed)
        day = *parsed;
    return parsed.has_value();
}

// The list written by listText, its texts left where they are; throws ArchiveError.
std::shared_ptr<const places::PlaceList> parseList(std::shared_ptr<const std::string> storage)
{
    std::string_view text = *storage;
    places::ListOrigin origin;
    std::vector<places::PlacePeriod> periods;
    std::vector<std::uint16_t> order;
    periods.reserve(text.size() / 40);
    std::size_t line = 0;
    std::string_view fields[6];
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos)
            throw ArchiveError(line + 1, said(CALCOD_WORDING("archive", "l'elenco dei luoghi è tronco")));
        std::string_view row = text.substr(0, end);
        text.remove_prefix(end + 1);
        ++line;
        if (row.starts_with(OrderSignature)) {
            row.remove_prefix(OrderSignature.size());
            order.reserve(periods.size());
            while (!row.empty()) {
                row.remove_prefix(1);
                int index = 0;
                const std::size_t next = std::min(row.find(' '), row.size());
                if (!parseDigits(row.substr(0, next), index) || index > 0xFFFF)
                    throw ArchiveError(line, said(CALCOD_WORDING("archive", "l'elenco dei luoghi è danneggiato")));
                order.push_back(static_cast<std::uint16_t>(index));
                row.remove_prefix(next);
            }
            if (!text.empty())
                throw ArchiveError(
                    line + 1, said(CALCOD_WORDING("archive", "l'elenco dei luoghi continua dopo la fine")));
            break;
        }
        std::size_t count = 0;
        for (std::string_view rest = row; count < 6; ++count) {
            const std::size_t tab = rest.find('\t');
            fields[count] = rest.substr(0, tab);
            if (tab == std::string_view::npos) {
                ++count;
                break;
            }
            rest.remove_prefix(tab + 1);
        }
        if (line == 2 && row.starts_with(RegisterSignature))
            continue;
        if (line == 1) {
            if (count != 3 || fields[0] != Signature)
                throw ArchiveError(
                    line, said(CALCOD_WORDING("archive", "non è un elenco dei luoghi scritto da questo programma")));
            origin = {std::string(fields[1]), std::string(fields[2]), false};
            continue;
        }
        places::Date first, last;
        if (count != 6 || !parseIsoDay(fields[1], first) || !parseIsoDay(fields[2], last))
            throw ArchiveError(line, said(CALCOD_WORDING("archive", "l'elenco dei luoghi è danneggiato")));
        try {
            periods.push_back(places::PeriodIn(*storage, fields[0], first, last, fields[3], fields[4], fields[5]));
        } catch (const std::invalid_argument &) {
            throw ArchiveError(line, said(CALCOD_WORDING("archive", "l'elenco dei luoghi è danneggiato")));
        }
    }
    if (line == 0)
        throw ArchiveError(0, said(CALCOD_WORDING("archive", "l'elenco dei luoghi è vuoto")));
    if (order.empty() && !periods.empty())
        throw ArchiveError(line, said(CALCOD_WORDING("archive", "l'elenco dei luoghi è tronco")));
    try {
        return places::MakePlaceList(std::move(storage), std::move(periods), std::move(order), std::move(origin));
    } catch (const std::invalid_argument &why) {
        throw ArchiveError(0, said(CALCOD_WORDING("archive", "l'elenco dei luoghi è danneggiato: %1"), {why.what()}));
    }
}

std::vector<places::OwnedPeriod> shippedForeign()
{
    std::vector<places::OwnedPeriod> foreign;
    for (const places::PlacePeriod &p : places::ShippedPeriods())
        if (p.code().starts_with('Z'))
            foreign.push_back({std::string(p.code()), p.first, p.last, std::string(p.name()), std::string(p.province()),
                std::string(p.alternative())});
    return foreign;
}

// By the path, not its narrow string: on Windows that string is in the ANSI
// code page, which cannot spell every folder.
std::filesystem::path withSuffix(std::filesystem::path path, const char *suffix) { return path += suffix; }

std::set<std::string_view> italianCodesInUse()
{
    std::set<std::string_view> codes;
    for (const places::PlacePeriod &p : places::AllPeriods())
        if (!p.code().starts_with('Z'))
            codes.insert(p.code());
    return codes;
}

// A file written whole beside its final name, or not at all; placed only
// once every file of an import is written.
class TemporaryFile
{
public:
    TemporaryFile(const std::filesystem::path &final, std::string_view bytes)
        : m_final(final)
    {
        try {
            m_file.emplace(final);
            m_file->write(bytes);
            m_file->release();
        } catch (const std::system_error &error) {
            throw ArchiveError(0,
                said(CALCOD_WORDING("archive", "scrittura di %1 non riuscita: %2"),
                    {::text::PathText(final), SystemErrorText(error.code())}));
        }
    }

    // The file it replaces, kept as ".bak", itself replaced whole: a copy
    // cut short by a full disk leaves the old backup as it was.
    void keepBackup() { keepBackupOf(m_final); }

    static void keepBackupOf(const std::filesystem::path &final)
    {
        std::error_code error;
        if (!std::filesystem::exists(final, error))
            return;
        try {
            ReplacingFile backup(withSuffix(final, ".bak"));
            backup.copy(final);
            backup.place();
        } catch (const std::system_error &failed) {
            throw ArchiveError(0,
                said(CALCOD_WORDING("archive", "copia di %1 in .bak non riuscita: %2"),
                    {::text::PathText(final), SystemErrorText(failed.code())}));
        }
    }

    void place()
    {
        try {
            m_file->place();
        } catch (const std::system_error &error) {
            throw ArchiveError(0,
                said(CALCOD_WORDING("archive", "sostituzione di %1 non riuscita: %2"),
                    {::text::PathText(m_final), SystemErrorText(error.code())}));
        }
    }

private:
    std::filesystem::path m_final;
    std::optional<ReplacingFile> m_file;
};

// The register fingerprint a list written by listText names; empty when none.
std::string namedFingerprint(std::string_view list)
{
    const std::size_t second = list.find('\n');
    if (second == std::string_view::npos)
        return {};
    list.remove_prefix(second + 1);
    if (!list.starts_with(RegisterSignature))
        return {};
    list.remove_prefix(RegisterSignature.size());
    return std::string(list.substr(0, std::min(list.find('\n'), list.size())));
}

std::string fileFingerprint(const std::filesystem::path &path)
{
    try {
        return fingerprint(ReadWholeFile(path, MaxComuneRegisterSize));
    } catch (const ArchiveError &) {
        return {};
    }
}

// The periods of the list in use whose codes the archive lacks, as rows of it.
std::vector<std::string> keepCodesItLacks(Archive &archive)
{
    std::set<std::string_view> inArchive;
    for (const ArchiveRow &row : archive.rows)
        inArchive.insert(row.code);
    std::vector<ArchiveRow> kept;
    std::vector<std::string> codes;
    for (const places::PlacePeriod &p : places::AllPeriods()) {
        if (p.code().starts_with('Z') || inArchive.contains(p.code()))
            continue;
        if (codes.empty() || codes.back() != p.code())
            codes.emplace_back(p.code());
        ArchiveRow row;
        row.first = p.first;
        row.last = p.last;
        row.code = p.code();
        row.name = p.name();
        row.alternative = p.alternative();
        row.province = p.province();
        row.current = p.last == places::OpenEnd;
        kept.push_back(std::move(row));
    }
    archive.rows.insert(archive.rows.end(), kept.begin(), kept.end());
    return codes;
}

} // namespace

void SettlePlaces(const std::filesystem::path &folder)
{
    const std::filesystem::path pending = withSuffix(folder / PlacesFileName, PendingSuffix);
    std::error_code error;
    if (!std::filesystem::exists(pending, error))
        return;
    std::string text;
    try {
        text = ReadWholeFile(pending, MaxArchiveSize);
        parseList(std::make_shared<const std::string>(text));
    } catch (const ArchiveError &) {
        return; // cut short: the import that wrote it never got to the register
    }
    const std::string named = namedFingerprint(text);
    // Its register in place: the change got that far and is finished here.
    if (!named.empty() && named == fileFingerprint(folder / ComuneRegisterFileName))
        std::filesystem::rename(pending, folder / PlacesFileName, error);
}

ImportSummary ImportArchive(const std::filesystem::path &file, const std::filesystem::path &folder, bool keepBackup,
    bool takeOlder, std::uintmax_t sizeLimit)
{
    SettlePlaces(folder);
    Archive archive = ReadArchive(ArchiveText(ReadWholeFile(file, sizeLimit)));
    const auto foreign = shippedForeign();
    const auto inUse = italianCodesInUse();
    std::size_t lacked = 0;
    {
        std::set<std::string_view> inArchive;
        for (const ArchiveRow &row : archive.rows)
            inArchive.insert(row.code);
        for (const std::string_view code : inUse)
            lacked += !inArchive.contains(code);
    }
    const std::size_t lastLine = archive.rows.empty() ? 0 : archive.rows.back().line;
    if (static_cast<double>(lacked) > MostDroppedShare * static_cast<double>(inUse.size()))
        throw ArchiveError(lastLine,
            said(CALCOD_WORDING("archive",
                     "l'archivio finisce qui e mancano %1 dei %2 codici dei luoghi in uso: i codici non si "
                     "ritirano mai, quindi il file non è un archivio intero"),
                {std::to_string(lacked), std::to_string(inUse.size())}));
    // A whole archive first: a file cut short is said to be so, whatever its dates.
    const std::string inUseAsOf = places::OriginInUse().asOf;
    if (archive.asOf < inUseAsOf && !takeOlder)
        throw OlderArchive(archive.asOf, inUseAsOf);
    const std::vector<std::string> keptCodes = keepCodesItLacks(archive);
    PeriodCounts counts;
    const auto periods = BuildPeriods(archive, foreign, &counts);
    RegisterCounts registerCounts;
    const std::string records = BuildRegister(archive, foreign, &registerCounts);

    ImportSummary summary;
    summary.asOf = archive.asOf;
    summary.gapsJoined = counts.gapsJoined;
    summary.records = records.size() / TComuneRecord::Size;
    std::set<std::string_view> fresh;
    for (const places::OwnedPeriod &p : periods)
        if (!p.code.starts_with('Z'))
            fresh.insert(p.code);
    summary.codes = fresh.size();
    for (const std::string_view code : fresh)
        summary.added += !inUse.contains(code);
    summary.kept = keptCodes.size();
    summary.keptCodes = keptCodes;

    places::ListOrigin origin{archive.asOf, ::text::PathText(file.filename()), false};
    auto list = places::MakePlaceList(periods, origin);
    const std::string text = listText(periods, origin, places::NameOrderOf(*list), records);

    std::error_code error;
    if (!folder.empty())
        std::filesystem::create_directories(folder, error);
    if (error)
        throw ArchiveError(0,
            said(CALCOD_WORDING("archive", "creazione della cartella %1 non riuscita: %2"),
                {::text::PathText(folder), SystemErrorText(error)}));
    // A portable copy's register is the shipped one until the first import:
    // kept once, for a reset.
    const std::filesystem::path shippedRegister = folder / (std::string(ComuneRegisterFileName) + ShippedSuffix);
    if (keepBackup && !std::filesystem::exists(folder / PlacesFileName, error)
        && std::filesystem::exists(folder / ComuneRegisterFileName, error)
        && !std::filesystem::exists(shippedRegister, error)) {
        try {
            ReplacingFile shipped(shippedRegister);
            shipped.copy(folder / ComuneRegisterFileName);
            shipped.place();
        } catch (const std::system_error &failed) {
            throw ArchiveError(0,
                said(CALCOD_WORDING("archive", "copia del registro in %1 non riuscita: %2"),
                    {::text::PathText(shippedRegister), SystemErrorText(failed.code())}));
        }
    }
    TemporaryFile placesFile(withSuffix(folder / PlacesFileName, PendingSuffix), text);
    TemporaryFile registerFile(folder / ComuneRegisterFileName, records);
    // Every copy first, so that a disk that fills up leaves both files as they were.
    if (keepBackup) {
        TemporaryFile::keepBackupOf(folder / PlacesFileName);
        registerFile.keepBackup();
    }
    // The new list whole beside its name, then the register, then the list:
    // the list names the register it belongs to, so that a run stopped
    // between the renames is finished by the next (SettlePlaces).
    placesFile.place();
    registerFile.place();
    std::filesystem::rename(withSuffix(folder / PlacesFileName, PendingSuffix), folder / PlacesFileName, error);
    // Another run's SettlePlaces may have finished it first.
    if (error && namedFingerprint(ImportedListStamp(folder)) != fingerprint(records))
        throw ArchiveError(0,
            said(CALCOD_WORDING("archive",
                     "sostituzione di %1 non riuscita: %2; il registro nuovo è già al suo posto e l'elenco "
                     "sarà completato al prossimo avvio"),
                {::text::PathText(folder / PlacesFileName), SystemErrorText(error)}));
    places::UseList(std::move(list));
    return summary;
}

std::shared_ptr<const places::PlaceList> ReadImportedPlaces(const std::filesystem::path &folder)
{
    SettlePlaces(folder);
    const std::filesystem::path path = folder / PlacesFileName;
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return nullptr;
    try {
        return parseList(std::make_shared<const std::string>(ReadWholeFile(path, MaxArchiveSize)));
    } catch (const ArchiveError &why) {
        throw ArchiveError(0, said(CALCOD_WORDING("archive", "%1: %2"), {::text::PathText(path), why.what()}));
    }
}

bool UseImportedPlaces(const std::filesystem::path &folder)
{
    auto list = ReadImportedPlaces(folder);
    if (!list)
        return false;
    places::UseList(std::move(list));
    return true;
}

std::optional<places::ListOrigin> ImportedOrigin(const std::filesystem::path &folder)
{
    SettlePlaces(folder);
    std::ifstream in(folder / PlacesFileName, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line))
        return std::nullopt;
    const std::size_t first = line.find('\t');
    const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
    if (second == std::string::npos || std::string_view(line).substr(0, first) != Signature)
        return std::nullopt;
    return places::ListOrigin{line.substr(first + 1, second - first - 1), line.substr(second + 1), false};
}

std::string ImportedListStamp(const std::filesystem::path &folder)
{
    SettlePlaces(folder);
    std::ifstream in(folder / PlacesFileName, std::ios::binary);
    std::string first, second;
    if (!in || !std::getline(in, first))
        return {};
    std::getline(in, second);
    return first + '\n' + second;
}

bool ResetPlaces(const std::filesystem::path &folder, bool keepBackup)
{
    SettlePlaces(folder);
    bool removed = false;
    const std::filesystem::path shippedRegister = folder / (std::string(ComuneRegisterFileName) + ShippedSuffix);
    std::error_code error;
    if (keepBackup && std::filesystem::exists(shippedRegister, error)) {
        TemporaryFile restored(folder / ComuneRegisterFileName, ReadWholeFile(shippedRegister, MaxComuneRegisterSize));
        restored.keepBackup();
        restored.place();
        std::filesystem::remove(shippedRegister, error);
        std::filesystem::rename(folder / PlacesFileName, folder / (std::string(PlacesFileName) + ".bak"), error);
        if (error)
            throw ArchiveError(0,
                said(CALCOD_WORDING("archive", "rimozione di %1 non riuscita: %2"),
                    {::text::PathText(folder / PlacesFileName), SystemErrorText(error)}));
        places::UseList(nullptr);
        return true;
    }
    for (const char *name : {PlacesFileName, ComuneRegisterFileName}) {
        const std::filesystem::path path = folder / name;
        std::error_code error;
        if (!std::filesystem::exists(path, error))
            continue;
        if (keepBackup)
            std::filesystem::rename(path, withSuffix(path, ".bak"), error);
        else
            std::filesystem::remove(path, error);
        if (error)
            throw ArchiveError(0,
                said(CALCOD_WORDING("archive", "rimozione di %1 non riuscita: %2"),
                    {::text::PathText(path), SystemErrorText(error)}));
        removed = true;
    }
    places::UseList(nullptr);
    return removed;
}

} // namespace archive
