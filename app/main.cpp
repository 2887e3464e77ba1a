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
        return argument == "--self-test" || argument == "--help" || argument == "-h" || argument == "--help-all";
    };
    if (std::any_of(argv + 1, argv + argc, windowless) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    TApplication application(argc, argv);
    // The self-test is for whoever installs the program, not a way to use it:
    // it stands alone on the command line.
    const QStringList arguments = TApplication::arguments();
    if (arguments.size() == 2 && arguments.at(1) == QStringLiteral("--self-test"))
        return RunSelfTest(FileFoldersForThisRun());

    const StartOptions options = ReadStartOptions(arguments);
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "Calcod: %s\n\n%s", qPrintable(options.error), qPrintable(StartOptionsHelp()));
        return 2;
    }
    if (options.help) {
        std::fputs(qPrintable(StartOptionsHelp()), stdout);
        return 0;
    }
    Form1 = new TForm1(FileFoldersForThisRun());
    Form1->show();
    if (options.verify)
        Form1->OpenVerifyWindow(options.code);
    const int result = TApplication::exec();
    // Destroying the window stores its position.
    delete Form1;
    Form1 = nullptr;
    return result;
}
