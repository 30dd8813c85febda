#pragma once
// "Copy as command": the quillon-cli command line that renders a screen, so that what was
// placed in the window can be made again from the shell or a script.
//
// Each item becomes a layer of `render` with its options, `--at` and `--opaque`; what the
// command line cannot carry as text goes into files the command names: the base raster when
// it is not blank (a raw panel file given to --base), a picture's own file, a document or
// icon as a picture document, a bitmap as a Windows bitmap file. The caller writes those
// files beside where the command runs.
//
// Every argument is quoted for a POSIX shell, and every value is given as --option=VALUE, so
// that no text (quotes, spaces, $, backslashes, newlines, a leading '-') can change what the
// command does. An item the command line cannot say is named in `unsaid` and left out; the
// command then renders the rest only, and the caller must say so.
#include "screen/Screen.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct CommandFile
{
    std::string name; // as the command names it: relative to where it runs
    std::vector<std::uint8_t> bytes;
};

struct RenderCommandLine
{
    std::vector<std::string> arguments; // the words after the program's name, unquoted
    std::string line;                   // "quillon-cli render ...", quoted for the shell
    std::vector<CommandFile> files;     // to be written before the command runs
    std::vector<std::string> unsaid;    // "item 3 (text): ...": left out, and why

    bool Complete() const { return unsaid.empty(); }
};

struct RenderCommandNames
{
    std::string output = "screen.png"; // what the command writes
    std::string filePrefix = "screen"; // files are named PREFIX-base.bin, PREFIX-2.png, ...
};

// The command that renders the screen as it stands. A template's text or data is given as
// typed: fill the screen's templates first (FillTemplates) for the values shown.
RenderCommandLine RenderCommandOf(const Screen& screen, const RenderCommandNames& names = {});

// The word quoted for a POSIX shell: as it stands when it holds only characters no shell
// treats specially, else in single quotes (a quote inside as '\'').
std::string ShellQuoted(std::string_view word);
