#pragma once
// The commands that draw screens, read or write pictures or set text in installed fonts, and
// the one table through which the program reaches them. They are built into a module of their
// own (libquillon-cli-pictures.so) with the screen model, the picture import and the fonts, all
// that needs QtGui, and the program opens it only when one of them runs: QtGui, the image
// libraries and their plugins stay off the start of every other command.
//
// The module holds no board code: the board, the link, the signals and the settings are the
// program's, and the module's commands reach them through the program's own symbols, so that
// each exists once.
#include "cli/CommandRun.h"

// Changes whenever the table, or what its commands are given, changes.
constexpr int kCliPicturesInterface = 1;

struct CliPictures
{
    int interface;              // kCliPicturesInterface of the module
    const char* programVersion; // the version of quillon-cli the module was built with
    // Done once, when the program has opened the module, before any picture is read.
    void (*start)();
    int (*send)(CommandRun&);
    int (*read)(CommandRun&);
    int (*font)(CommandRun&);
    int (*icon)(CommandRun&);
    int (*render)(CommandRun&);
};

// The module's table (the one symbol the program looks up in it).
extern "C" const CliPictures* QuillonCliPictures();
