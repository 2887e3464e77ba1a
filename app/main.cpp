#include "Application.h"
#include "Calcod1.h"
#include "Installation.h"
#include "SelfTest.h"

#include <QCommandLineParser>

#include <algorithm>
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

    TApplication application(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Calcolo del codice fiscale"));
    options.addHelpOption();
    options.addVersionOption();
    const QCommandLineOption selfTestOption(QStringLiteral("self-test"),
        QStringLiteral("Start without a display, load the municipality register, print where the files are and how "
                       "many entries the register holds, and exit."));
    options.addOption(selfTestOption);
    options.process(application);

    const TFileFolders folders = FileFoldersForThisRun();
    if (options.isSet(selfTestOption))
        return RunSelfTest(folders);

    Form1 = new TForm1(folders);
    Form1->show();
    const int result = TApplication::exec();
    // Destroying the window stores its position.
    delete Form1;
    Form1 = nullptr;
    return result;
}
