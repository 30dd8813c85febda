// quillon-cli: the board commands and screen composition of Quillon, from the shell.
#include "cli/CliMain.h"
#include "cli/Interrupt.h"

#include <csignal>
#include <iostream>
#include <unistd.h>

// Fontconfig, asked for fonts while an SVG's text is drawn, keeps some of its caches where the
// leak checker cannot see them (a few hundred bytes, once); those are not the program's. (Read
// only by the leak checker of a sanitizer build.)
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv)
{
    InstallInterruptHandler();
    // A reader that went away is a failed write, told and judged like a full disk, never a
    // death in the middle of an exchange with the board.
    std::signal(SIGPIPE, SIG_IGN);
    std::ios::sync_with_stdio(false);
    CliContext context(std::cout, std::cerr);
    context.errIsTerminal = ::isatty(STDERR_FILENO) == 1;
    const std::vector<std::string> words(argv + 1, argv + argc);
    const int code = RunCli(words, context);
    std::cout.flush();
    return code;
}
