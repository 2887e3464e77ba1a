#include "Register.h"

#include "ArchiveError.h"
#include "ArchiveWording.h"
#include "ComuneRegister.h"
#include "Names.h"
#include "Windows1252.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <tuple>

namespace archive {
namespace {

constexpr std::size_t NameSize = 20;

// Codes that ended before this day are of no use to anyone alive; people born
// in a suppressed municipality keep its code, so later ones stay.
constexpr places::Date OldestEnd{std::chrono::year{1880}, std::chrono::January, std::chrono::day{1}};

using NameTable = std::map<std::string, std::string, std::less<>>;

NameTable inWindows1252(std::initializer_list<std::pair<const char *, const char *>> utf8)
{
    NameTable table;
    for (const auto &[from, to] : utf8)
        table.emplace(RegisterName(from), RegisterName(to));
    return table;
}

// Long names whose plain cut would collide with another entry or read badly.
const NameTable &shortNames()
{
    static const NameTable table = inWindows1252({
        // both cut to "SANTA MARGHERITA DI" in the same province
        {"SANTA MARGHERITA DI STAFFORA", "SANTA MARG. STAFFORA"},
        {"SANTA MARGHERITA DI BOBBIO", "SANTA MARG. BOBBIO"},
        // both cut to "REPUBBLICA DEMOCRATI"
        {"REPUBBLICA DEMOCRATICA DEL CONGO", "REP. DEM. DEL CONGO"},
        {"REPUBBLICA DEMOCRATICA TEDESCA", "REP. DEM. TEDESCA"},
        {"REPUBBLICA CENTRAFRICANA", "REP. CENTRAFRICANA"},
        {"REPUBBLICA DOMINICANA", "REP. DOMINICANA"},
        {"REPUBBLICA SOCIALISTA FEDERALE DI JUGOSLAVIA", "JUGOSLAVIA"},
        {"STATO DELLA CITTÀ DEL VATICANO", "CITTÀ DEL VATICANO"},
        {"STATI UNITI D'AMERICA", "STATI UNITI AMERICA"},
        {"STATI FEDERATI DI MICRONESIA", "MICRONESIA"},
        {"SAINT VINCENT E GRENADINE", "SAINT VINCENT GREN."},
        {"SAINT PIERRE E MIQUELON", "SAINT PIERRE MIQUEL."},
        {"ISOLE VERGINI BRITANNICHE", "ISOLE VERGINI BRIT."},
        {"ISOLE FALKLAND (MALVINE)", "ISOLE FALKLAND"},
        {"ISOLA DELLA MARTINICA", "MARTINICA"},
    });
    return table;
}

// Characters Windows-1252 lacks and that do not lose marks to become one it has.
std::string_view transliterated(char32_t letter)
{
    switch (letter) {
    case U'\u2018':
    case U'\u2019':
        return "'";
    case U'\u00A0':
        return " ";
    case U'\u2013':
    case U'\u2014':
        return "-";
    case U'Ł':
    case U'Ŀ':
        return "L";
    case U'Đ':
        return "D";
    case U'Ħ':
        return "H";
    case U'İ':
        return "I";
    case U'Ŧ':
        return "T";
    case U'Ŋ':
        return "N";
    default:
        return {};
    }
}

bool inCodePage(char32_t letter, char &byte)
{
    if (letter > 0xFFFF)
        return false;
    const std::string text = ::text::Utf16ToWindows1252(std::u16string(1, static_cast<char16_t>(letter)), '\0');
    byte = text[0];
    return byte != '\0';
}

enum class Kind { Current, Historical, Foreign };

struct Entry
{
    std::string sourceName; // Windows-1252, not yet fitted
    std::string province;
    std::string code;
    Kind kind;
    int lastYear = 0;     // of a code that ends; 0 when it runs on
    places::Date first{}; // of its latest row
    std::string name{};   // as stored
    bool dated = false;
};

// The name as an Italian reader orders it: marks dropped, apostrophes
// ignored, any other sign a word break.
std::string sortText(std::string_view name)
{
    std::string words;
    for (const char16_t letter : text::Windows1252ToUtf16(name)) {
        if (letter == u'\'')
            continue;
        std::string_view plain;
        if ((letter >= u'A' && letter <= u'Z') || (letter >= u'0' && letter <= u'9'))
            words += static_cast<char>(letter);
        else if (letter >= 0x80 && !(plain = places::PlainLetters(letter)).empty())
            words += plain;
        else
            words += ' ';
    }
    std::string text;
    for (std::size_t at = 0; at < words.size();) {
        const std::size_t start = words.find_first_not_of(' ', at);
        if (start == std::string::npos)
            break;
        const std::size_t end = std::min(words.find(' ', start), words.size());
        if (!text.empty())
            text += ' ';
        text.append(words, start, end - start);
        at = end;
    }
    return text;
}

std::string cut(std::string_view name, std::size_t size)
{
    name = name.substr(0, size);
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    return std::string(name);
}

void fit(Entry &entry)
{
    const auto found = shortNames().find(entry.sourceName);
    entry.name = found != shortNames().end() ? found->second
        : entry.sourceName.size() > NameSize ? cut(entry.sourceName, NameSize)
                                             : entry.sourceName;
}

// The name with a suffix that tells it apart, cut to leave it room: "BELLAGIO
// (-2014)", "CAMPIGLIA C. (-2016)", "SOVIZZO (I879)". A cut name ends in a
// dot, so that it reads as shortened.
void addSuffix(Entry &entry, const std::string &suffix)
{
    const std::size_t room = NameSize - suffix.size();
    std::string name = entry.sourceName;
    if (name.size() > room)
        name = cut(name, room - 1) + '.';
    entry.name = name + suffix;
    entry.dated = true;
}

std::map<std::pair<std::string, std::string>, std::vector<Entry *>> entriesByText(std::vector<Entry> &entries)
{
    std::map<std::pair<std::string, std::string>, std::vector<Entry *>> groups;
    for (Entry &entry : entries)
        groups[{entry.name, entry.province}].push_back(&entry);
    return groups;
}

std::string listing(const std::vector<Entry *> &group)
{
    std::string text;
    for (const Entry *entry : group)
        text += (text.empty() ? "" : ", ") + entry->code;
    return text;
}

// Entries that would read alike (same name and province, or names cut alike)
// are told apart, so that any archive gives a register: the municipality of
// today that started last keeps its name; the others carry the last year of
// their code, and those that still read alike, or run on, their code.
void resolveClashes(std::vector<Entry> &entries)
{
    for (auto &textAndGroup : entriesByText(entries)) {
        std::vector<Entry *> &group = textAndGroup.second;
        if (group.size() == 1)
            continue;
        Entry *keeper = nullptr;
        for (Entry *entry : group)
            if (entry->kind == Kind::Current && (!keeper || keeper->first < entry->first))
                keeper = entry;
        for (Entry *entry : group)
            if (entry != keeper)
                addSuffix(*entry,
                    entry->lastYear != 0 ? " (-" + std::to_string(entry->lastYear) + ")" : " (" + entry->code + ")");
    }
    for (auto &textAndGroup : entriesByText(entries)) {
        std::vector<Entry *> &group = textAndGroup.second;
        if (group.size() == 1)
            continue;
        for (Entry *entry : group)
            if (entry->dated)
                addSuffix(*entry, " (" + entry->code + ")");
    }
    for (const auto &[text, group] : entriesByText(entries))
        if (group.size() > 1)
            throw ArchiveError(0,
                said(CALCOD_WORDING("archive", "i luoghi %1 si leggerebbero uguali nel registro"), {listing(group)}));
}

long long numericId(const std::string &id)
{
    long long value = -1;
    std::from_chars(id.data(), id.data() + id.size(), value);
    return value;
}

} // namespace

std::string RegisterName(std::string_view utf8Name)
{
    std::string name;
    for (std::size_t at = 0; at < utf8Name.size();) {
        char32_t letter = static_cast<unsigned char>(utf8Name[at]);
        std::size_t length = letter < 0x80 ? 1 : text::DecodeUtf8(utf8Name, at, letter);
        if (length == 0)
            throw ArchiveError(0, said(CALCOD_WORDING("archive", "il nome %1 non è UTF-8"), {utf8Name}));
        at += length;
        char byte = 0;
        if (const std::string_view plain = transliterated(letter); !plain.empty())
            name += plain;
        else if (inCodePage(letter, byte))
            name += byte;
        else if (const std::string_view folded = places::PlainLetters(letter); !folded.empty())
            name += folded;
        else
            throw ArchiveError(0,
                said(CALCOD_WORDING("archive", "il nome %1 ha una lettera che Windows-1252 non può mostrare"),
                    {utf8Name}));
    }
    return name;
}

std::string BuildRegister(
    const Archive &archive, const std::vector<places::OwnedPeriod> &foreign, RegisterCounts *counts)
{
    std::vector<Entry> entries;
    std::set<std::string, std::less<>> currentCodes;
    std::map<std::string, const ArchiveRow *, std::less<>> lastOfCode;
    for (const ArchiveRow &row : archive.rows) {
        if (row.current) {
            // A row given twice is one entry; two different ones for a code are refused below.
            const bool repeated
                = currentCodes.contains(row.code) && std::any_of(entries.begin(), entries.end(), [&](const Entry &e) {
                      return e.code == row.code && e.sourceName == RegisterName(row.name) && e.province == row.province;
                  });
            if (!repeated)
                entries.push_back({RegisterName(row.name), row.province, row.code, Kind::Current,
                    row.last == places::OpenEnd ? 0 : static_cast<int>(row.last.year()), row.first});
            currentCodes.insert(row.code);
            continue;
        }
        const ArchiveRow *&last = lastOfCode[row.code];
        if (!last
            || std::tuple(last->last, last->first, numericId(last->id))
                < std::tuple(row.last, row.first, numericId(row.id)))
            last = &row;
    }
    RegisterCounts tally;
    tally.current = entries.size();
    for (const auto &[code, row] : lastOfCode) {
        if (currentCodes.contains(code) || row->last < OldestEnd)
            continue;
        entries.push_back({RegisterName(row->name), row->province, code, Kind::Historical,
            static_cast<int>(row->last.year()), row->first});
        ++tally.suppressed;
    }
    std::map<std::string_view, const places::OwnedPeriod *> latestForeign;
    for (const places::OwnedPeriod &period : foreign) {
        const places::OwnedPeriod *&latest = latestForeign[period.code];
        if (!latest || latest->first < period.first)
            latest = &period;
    }
    for (const auto &[code, period] : latestForeign)
        entries.push_back({RegisterName(period->name), period->province, period->code, Kind::Foreign});
    tally.foreign = latestForeign.size();

    for (Entry &entry : entries)
        fit(entry);
    resolveClashes(entries);
    std::set<std::string_view> codes;
    for (const Entry &entry : entries) {
        if (!codes.insert(entry.code).second)
            throw ArchiveError(
                0, said(CALCOD_WORDING("archive", "il codice %1 è in uso oggi per due luoghi"), {entry.code}));
        if (entry.name.empty() || entry.name.size() > NameSize)
            throw ArchiveError(
                0, said(CALCOD_WORDING("archive", "nessun nome entra nel registro per %1"), {entry.code}));
    }
    tally.dated = static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [](const Entry &e) { return e.dated; }));

    std::vector<std::pair<std::string, const Entry *>> order;
    order.reserve(entries.size());
    for (const Entry &entry : entries)
        order.emplace_back(sortText(entry.name), &entry);
    std::sort(order.begin(), order.end(), [](const auto &a, const auto &b) {
        return std::tie(a.first, a.second->province, a.second->code)
            < std::tie(b.first, b.second->province, b.second->code);
    });
    std::string bytes;
    bytes.reserve(order.size() * TComuneRecord::Size);
    for (const auto &[text, entry] : order) {
        TComuneRecord record;
        record.Name = entry->name;
        record.Province = entry->province;
        record.Code = entry->code;
        const TComuneRecord::Bytes recordBytes = record.toBytes();
        bytes.append(reinterpret_cast<const char *>(recordBytes.data()), recordBytes.size());
    }
    if (counts)
        *counts = tally;
    return bytes;
}

} // namespace archive
