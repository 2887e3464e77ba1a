#include "SelfTest.h"

#include "Calcod1.h"
#include "ComuneRegister.h"
#include "ErrorReport.h"
#include "WindowPosition.h"

#include <QComboBox>
#include <QCoreApplication>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

std::string shown(const std::filesystem::path &folder, const char *fileName)
{
    std::error_code unknown;
    const auto path = std::filesystem::absolute(folder / fileName, unknown);
    // UTF-8 on every system; string() would be the ANSI code page on Windows.
    const std::u8string text = (unknown ? folder / fileName : path).lexically_normal().u8string();
    return {text.begin(), text.end()};
}

} // namespace

int RunSelfTest(const TFileFolders &folders)
{
    bool failed = false;
    ShowErrorsIn([&failed](const QString &text) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(ApplicationTitle()), qPrintable(text));
        failed = true;
    });
    auto form = std::make_unique<TForm1>(folders);
    form->show();
    // The start-up reports its errors from the event loop.
    QCoreApplication::processEvents();
    std::printf("register: %s\n", shown(folders.Register, ComuneRegisterFileName).c_str());
    std::printf("entries: %d\n", form->ComboBox1->count());
    std::printf("position: %s\n", shown(folders.Position, WindowPositionFileName).c_str());
    std::fflush(stdout);
    form.reset();
    QCoreApplication::processEvents();
    ShowErrorsIn({});
    return failed ? 1 : 0;
}
