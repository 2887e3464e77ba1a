// Starts the program as app/main.cpp does, in the working directory it is
// given, and prints when its window was first painted and its peak memory
// until then; startup_harness runs it and compares the registers.
#include "Application.h"
#include "Calcod1.h"
#include "FirstPaint.h"

#include <QComboBox>

int main(int argc, char *argv[])
{
    const double entered = monotonicMilliseconds();
    TApplication application(argc, argv);
    Form1 = new TForm1;
    FirstPaint watcher(entered, Form1, Form1->ComboBox1->count());
    application.installEventFilter(&watcher);
    Form1->show();
    const int result = TApplication::exec();
    delete Form1;
    Form1 = nullptr;
    return result;
}
