#include "Application.h"
#include "Calcod1.h"
#include "Installation.h"
#include "SelfTest.h"
#include "StartOptions.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

int main(int argc, char *argv[])
{
    // Qt picks its platform when the application is made, before the options
    // are read: the options that open no window need no display.
    const auto windowless = [](std::string_view argument) {
        return argument == "--self-test" || argument == "--help" || argument == "-h" || argument == "--help-all"
            || argument == "--version" || argument == "-v";
    };
    if (std::any_of(argv + 1, argv + argc, windowless) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef Q_OS_WIN
    // Qt's own font engine, as on Linux, draws the faces the program brings
    // the same on every system; Windows's own lost thin stems, a capital I
    // among them, at the window's small sizes.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif

    TApplication application(argc, argv);
    const StartOptions options = ReadStartOptions(TApplication::arguments(), ArgumentFileNames(argc, argv));
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n\n%s", qPrintable(TApplication::applicationName()), qPrintable(options.error),
            qPrintable(StartOptionsHelp()));
        return 2;
    }
    if (options.help) {
        std::fputs(qPrintable(StartOptionsHelp(options.helpAll)), stdout);
        return 0;
    }
    if (options.version) {
        std::printf(
            "%s %s\n", qPrintable(TApplication::applicationName()), qPrintable(TApplication::applicationVersion()));
        return 0;
    }
    if (options.selfTest)
        return RunSelfTest(FileFoldersForThisRun());
    Form1 = new TForm1(FileFoldersForThisRun());
    Form1->show();
    if (options.verify)
        Form1->OpenVerifyWindow(options.code);
    if (options.list)
        Form1->OpenListWindow(options.listFile);
    const int result = TApplication::exec();
    // Destroying the window stores its position.
    delete Form1;
    Form1 = nullptr;
    return result;
}
