#include "OdsReader.h"
#include "SheetLimits.h"
#include "SheetReaders.h"
#include "TableWording.h"
#include "XlsxReader.h"

#include "PlaceHistory.h"

namespace tables {

namespace {

// Enough for any workbook a list comes in; each sheet tried is read from the
// start of its part.
constexpr std::size_t SheetsTried = 16;

std::unique_ptr<TableReader> openSheet(const std::string &path, const Options &options, std::size_t index)
{
    auto archive = std::make_unique<ZipArchive>(path);
    if (archive->has("mimetype")
        && archive->read("mimetype", limits::PartBytes).starts_with("application/vnd.oasis.opendocument.spreadsheet"))
        return OpenOds(std::move(archive), options, index);
    if (archive->has("[Content_Types].xml"))
        return OpenXlsx(std::move(archive), options, index);
    throw TableError(
        path, 0, said(CALCOD_WORDING("tables", "un archivio zip, ma non una cartella di lavoro .xlsx né .ods")));
}

} // namespace

std::vector<std::string> WorkbookSheetNames(const std::string &path)
{
    const ZipArchive archive(path);
    if (archive.has("mimetype")
        && archive.read("mimetype", limits::PartBytes).starts_with("application/vnd.oasis.opendocument.spreadsheet"))
        return OdsSheetNames(archive);
    if (archive.has("[Content_Types].xml"))
        return XlsxSheetNames(archive);
    throw TableError(
        path, 0, said(CALCOD_WORDING("tables", "un archivio zip, ma non una cartella di lavoro .xlsx né .ods")));
}

bool SameSheet(const std::string &asked, const std::string &name)
{
    return asked == name || places::FoldName(asked) == places::FoldName(name);
}

std::unique_ptr<TableReader> OpenWorkbook(const std::string &path, const Options &options)
{
    if (!options.sheet.empty())
        return openSheet(path, options, 0);
    // An instructions sheet before the list is passed over; when no sheet
    // looks like a list, the first is read, or the first fault told.
    std::unique_ptr<TableReader> first;
    std::exception_ptr firstFault;
    for (std::size_t index = 0; index < SheetsTried; ++index) {
        try {
            auto sheet = openSheet(path, options, index);
            if (sheet->looksLikeList())
                return sheet;
            if (index == 0) {
                first = std::move(sheet);
                continue;
            }
            // A sheet past the last is told by an .ods only on reading.
            Row row;
            sheet->next(row);
        } catch (const NoSuchSheet &) {
            if (index == 0)
                throw;
            break;
        } catch (const TableError &) {
            if (!firstFault)
                firstFault = std::current_exception();
        }
    }
    // A sheet that could not be read may be the list: its fault is told
    // rather than a sheet of instructions read in its place.
    if (firstFault)
        std::rethrow_exception(firstFault);
    return first;
}

} // namespace tables
