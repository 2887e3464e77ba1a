#include "OdsReader.h"
#include "SheetLimits.h"
#include "SheetReaders.h"
#include "XlsxReader.h"

namespace tables {

std::unique_ptr<TableReader> OpenWorkbook(const std::string &path, const Options &options)
{
    auto archive = std::make_unique<ZipArchive>(path);
    if (archive->has("mimetype")
        && archive->read("mimetype", limits::PartBytes).starts_with("application/vnd.oasis.opendocument.spreadsheet"))
        return OpenOds(std::move(archive), options);
    if (archive->has("[Content_Types].xml"))
        return OpenXlsx(std::move(archive), options);
    throw TableError(path, 0, "un archivio zip, ma non una cartella di lavoro .xlsx né .ods");
}

} // namespace tables
