#include "Application.h"
#include "Calcod1.h"

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    Form1 = new TForm1;
    Form1->show();
    const int result = TApplication::exec();
    // Destroying the window stores its position.
    delete Form1;
    Form1 = nullptr;
    return result;
}
