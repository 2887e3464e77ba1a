#pragma once

#include "TableReader.h"

#include "PlaceHistory.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// ANPR's archive of Italian municipalities ("archivio storico dei comuni"):
// one row per interval in which a municipality kept the same data. Read with
// ANPR's own Italian column names or as republished with English ones.
namespace archive {

// What a file dialog shows for the archive.
inline constexpr tables::NameFilter NameFilter{CALCOD_WORDING("tables", "Archivio dei comuni ANPR"), "*.csv"};

using places::Date;

struct ArchiveRow
{
    std::size_t line = 0; // in the file, for messages
    std::string id;
    Date first;
    Date last;               // inclusive; places::OpenEnd when still running
    std::string code;        // "A001"
    std::string name;        // capitals, single spaces: "ABANO TERME"
    std::string alternative; // the same for the second-language name, or empty
    std::string province;    // "PD"
    bool current = false;    // in force today, or about to be
};

struct Archive
{
    std::vector<ArchiveRow> rows; // only those with a cadastral code
    std::string asOf;             // the newest day the archive says it was updated
    std::size_t rowsWithoutCode = 0;
};

// Larger than this is not the archive (today's is 4 MB); refused unread.
inline constexpr std::uintmax_t MaxArchiveSize = 64 * 1024 * 1024;

// bytes as UTF-8: a byte-order mark dropped, and a file that is not UTF-8
// taken as Windows-1252, the other encoding such files come in.
std::string ArchiveText(std::string_view bytes);

// Reads the whole archive; throws ArchiveError naming the line of the first
// fault: not the archive's columns, a row cut short, a day or code that is
// not one, a row that ends before it starts, one id with two contents.
Archive ReadArchive(std::string_view text);

// name as the places keep it: capitals, spaces trimmed and single.
std::string PlainName(std::string_view name);

// "1990-06-15" or "15/06/1990"; false when text is neither or no such day.
bool ParseDay(std::string_view text, Date &day);

std::string DayText(Date day);

} // namespace archive
