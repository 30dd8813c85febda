#pragma once
// The picture options of send, render --image and render --base: --fit, --dither,
// --threshold, --brightness, --contrast, --invert, --size, --sharpen, --serpentine and
// --linear, with the names, meanings and defaults of the picture import.
#include "cli/ArgReader.h"
#include "picture/PictureOptions.h"

#include <string>

struct PictureArgs
{
    PictureOptions options;
    bool given = false; // at least one option was given
};

// True when the option at the cursor is a picture option.
bool IsPictureOption(const std::string& name);

// Takes the picture option at the cursor and its value into args. False, with error set,
// for a value that is unknown or out of range.
bool TakePictureOption(ArgReader& reader, PictureArgs& args, std::string& error);
