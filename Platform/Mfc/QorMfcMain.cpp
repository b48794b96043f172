// The main of programs with one global CWinApp object and no main of their
// own, as the MFC library supplies it: the program's arguments go to the
// layer, AfxWinMain runs the application and its value is the exit code.
#include "QorMfcApp.h"

int main(int argc, char** argv)
{
    return QorMfcRunMain(argc, argv);
}
