#pragma once

#include "Archive.h"
#include "ListInUse.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// The list of places in use, kept in a folder of the user's (or beside the
// register of a portable copy): the dated places (PlacesFileName) and the
// window's register (cdcmn.cff), both made from one imported archive.
namespace archive {

inline constexpr const char *PlacesFileName = "comuni.tsv";

struct ImportSummary
{
    std::string asOf;
    std::size_t codes = 0;   // Italian codes in the new list
    std::size_t added = 0;   // codes the list in use did not have
    std::size_t kept = 0;    // codes of the list in use the archive lacks, kept with their periods
    std::vector<std::string> keptCodes;
    std::size_t gapsJoined = 0;
    std::size_t records = 0; // of the register
};

// More than this share of today's codes missing means the file is not a whole archive.
inline constexpr double MostDroppedShare = 0.03;

// Reads the archive at file whole and checks it; only then writes the list
// and the register into folder, the old ones first kept as ".bak" when
// keepBackup. The two change together: the new list is written whole beside
// its name and names the register it belongs to; the register is renamed into
// place, then the list, and a run that finds a complete new list whose
// register is in place finishes the change (Settle). An archive older than
// the list in use is refused (OlderArchive) unless takeOlder; codes of the
// list in use that the archive lacks are kept with their periods. Throws
// ArchiveError (naming the line where it can) and leaves folder and the list
// in use as they were; on success the new list is the one in use.
ImportSummary ImportArchive(const std::filesystem::path &file, const std::filesystem::path &folder, bool keepBackup,
    bool takeOlder = false, std::uintmax_t sizeLimit = MaxArchiveSize);

// Finishes or undoes a change of the two files in folder that a run left
// half done; called before either is read.
void SettlePlaces(const std::filesystem::path &folder);

// Makes the list kept in folder the one in use, if folder holds one; false
// when it does not. Throws ArchiveError when it is damaged.
bool UseImportedPlaces(const std::filesystem::path &folder);

// The list kept in folder, or nullptr when folder holds none. Throws
// ArchiveError when it is damaged.
std::shared_ptr<const places::PlaceList> ReadImportedPlaces(const std::filesystem::path &folder);

// What the list kept in folder says of itself, from its first line alone;
// nullopt when folder holds none or the line is not one.
std::optional<places::ListOrigin> ImportedOrigin(const std::filesystem::path &folder);

// What tells the list kept in folder and its register from any other: its
// first two lines; empty when folder holds none. A window compares it with the
// one it listed to notice that another program took in a list.
std::string ImportedListStamp(const std::filesystem::path &folder);

// Removes the imported list and register from folder and goes back to the
// shipped list. With keepBackup (a portable copy) the files are kept as
// ".bak" and the register the copy came with is put back. False when there
// was nothing to remove.
bool ResetPlaces(const std::filesystem::path &folder, bool keepBackup);

} // namespace archive
