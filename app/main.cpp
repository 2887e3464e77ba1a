#include "Application.h"
#include "Calcod1.h"
#include "StartOptions.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    const StartOptions options = ReadStartOptions(TApplication::arguments());
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "Calcod: %s\n\n%s", qPrintable(options.error), qPrintable(StartOptionsHelp()));
        return 2;
    }
    if (options.help) {
        std::fputs(qPrintable(StartOptionsHelp()), stdout);
        return 0;
    }
    Form1 = new TForm1;
    Form1->show();
    if (options.verify)
        Form1->OpenVerifyWindow(options.code);
    const int result = TApplication::exec();
    // Destroying the window stores its position.
    delete Form1;
    Form1 = nullptr;
    return result;
}
