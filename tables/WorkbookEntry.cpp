#include "SheetReaders.h"
#include "SystemErrorText.h"
#include "TableWording.h"
#include "Workbooks.h"
#include "XlsxWriter.h"

namespace tables {

namespace {

std::string failureText(SheetWriteFailed::Why why, int systemError, int code)
{
    using Why = SheetWriteFailed::Why;
    switch (why) {
    case Why::Create:
        return said(CALCOD_WORDING("tables", "impossibile creare la cartella di lavoro"));
    case Why::Memory:
        return said(CALCOD_WORDING("tables", "memoria esaurita"));
    case Why::LongCell:
        return said(CALCOD_WORDING(
            "tables", "una cella ha più di 32767 caratteri, il massimo di un foglio Excel; esportare in CSV"));
    case Why::Write:
        return systemError != 0
            ? said(CALCOD_WORDING("tables", "scrittura non riuscita: %1"), {SystemErrorText(systemError)})
            : said(CALCOD_WORDING("tables", "scrittura non riuscita"));
    case Why::Other:
        break;
    }
    return said(CALCOD_WORDING("tables", "la cartella di lavoro non si è potuta scrivere (errore %1 di libxlsxwriter)"),
        {std::to_string(code)});
}

} // namespace

SheetWriteFailed::SheetWriteFailed(std::string file, Why why, int systemError, int code)
    : TableError(std::move(file), 0, failureText(why, systemError, code))
    , m_why(why)
    , m_systemError(systemError)
    , m_code(code)
{
}

const WorkbookFunctions &LinkedWorkbooks()
{
    static const WorkbookFunctions functions{OpenWorkbook, WorkbookSheetNames, WriteXlsx, ::text::UseTranslation};
    return functions;
}

} // namespace tables

#if defined(CALCOD_WORKBOOK_MODULE)
// The module's one entry: its name carries the version of the functions'
// table, so that a module of another build is refused rather than misread.
extern "C" __attribute__((visibility("default"))) const tables::WorkbookFunctions *calcod_workbooks_2()
{
    return &tables::LinkedWorkbooks();
}
#endif
