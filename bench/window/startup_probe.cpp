// Starts the program as app/main.cpp does, in the working directory it is
// given, and prints when its window was first painted and its peak memory
// until then, and when the window had done what it leaves until after its
// first frame (the birthplace selector's field in its own face);
// startup_harness runs it and compares the registers.
#include "Application.h"
#include "Calcod1.h"
#include "FirstPaint.h"

#include <QComboBox>
#include <QLineEdit>

int main(int argc, char *argv[])
{
    const double entered = monotonicMilliseconds();
    TApplication application(argc, argv);
    Form1 = new TForm1;
    FirstPaint watcher(entered, Form1, Form1->ComboBox1->count(),
        [] { return Form1->ComboBox1->lineEdit()->font() == Form1->ComboBox1->font(); });
    application.installEventFilter(&watcher);
    Form1->show();
    const int result = TApplication::exec();
    delete Form1;
    Form1 = nullptr;
    return result;
}
