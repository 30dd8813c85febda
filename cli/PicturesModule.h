#pragma once
// The program's side of the picture module (cli/CliPictures.h): opening it the first time one
// of its commands runs, and running that command.
#include "cli/CliPictures.h"

#include <string>

// The module's file: beside the program as installed (its library folder, at the same place
// relative to the program's own folder in the build tree), never found through the current
// folder or the environment.
std::string PicturesModulePath();

// Runs one of the module's commands, opening the module the first time. A module that is
// missing, cannot be opened or belongs to another build is an error naming it (exit code 1).
int RunPicturesCommand(CommandRun& run, int (*CliPictures::*command)(CommandRun&));
