#include "TableWording.h"
#include "Workbooks.h"

#if defined(CALCOD_WORKBOOK_MODULE)
#include <cstdint>
#include <dlfcn.h>
#include <vector>
#endif

namespace tables {

#if defined(CALCOD_WORKBOOK_MODULE)

namespace {

void *openModule()
{
    if (void *module = dlopen(CALCOD_WORKBOOK_MODULE, RTLD_NOW | RTLD_LOCAL))
        return module;
    // A sanitizer's dlopen() stands between the program and the loader, which
    // then searches the sanitizer's run path: the program's own is asked for.
    void *program = dlopen(nullptr, RTLD_NOW);
    Dl_serinfo size;
    if (program == nullptr || dlinfo(program, RTLD_DI_SERINFOSIZE, &size) != 0)
        return nullptr;
    std::vector<std::uint64_t> buffer(size.dls_size / sizeof(std::uint64_t) + 1);
    auto *paths = reinterpret_cast<Dl_serinfo *>(buffer.data());
    *paths = size;
    if (dlinfo(program, RTLD_DI_SERINFO, paths) != 0)
        return nullptr;
    for (unsigned i = 0; i < paths->dls_cnt; ++i) {
        const std::string path = std::string(paths->dls_serpath[i].dls_name) + "/" CALCOD_WORKBOOK_MODULE;
        if (void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
            return module;
    }
    return nullptr;
}

} // namespace

// The one part that differs by system: where there is no module (Windows),
// the workbooks are linked into the program and Workbooks() hands them on.
// The module is found by the programs' run path: beside them in a build, in
// the package's library folder once installed.
const WorkbookFunctions &Workbooks(const std::string &file)
{
    static const WorkbookFunctions *const loaded = []() -> const WorkbookFunctions * {
        void *module = openModule();
        if (module == nullptr)
            return nullptr;
        using Entry = const WorkbookFunctions *(*)();
        const auto entry = reinterpret_cast<Entry>(dlsym(module, "calcod_workbooks_2"));
        return entry != nullptr ? entry() : nullptr;
    }();
    if (loaded == nullptr)
        throw TableError(file, 0,
            said(CALCOD_WORDING("tables",
                     "le cartelle di lavoro non si possono leggere né scrivere: il modulo %1 manca o non è "
                     "di questa versione del programma; reinstallare il programma"),
                {CALCOD_WORKBOOK_MODULE}));
    // The module has its own copy of the text floor: it is given the
    // program's translation.
    loaded->useTranslation(::text::TranslationInUse());
    return *loaded;
}

#else

const WorkbookFunctions &Workbooks(const std::string &) { return LinkedWorkbooks(); }

#endif

} // namespace tables
