/*
 * Constructs the Qt application first, then the program's own app object, and calls its
 * InitInstance.
 */
#include "window/shell/CQuillonApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    CQuillonApp theApp;
    theApp.InitInstance();
    return 0;
}
