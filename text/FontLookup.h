#pragma once
// From a chosen font to the font Qt draws with: one bit a pixel without anti-aliasing and
// with full hinting, so that strokes fall on whole pixels at panel size. A family that is not
// installed falls back to kFallbackFamily, and the result says so by name. Installed fonts
// need a GUI application (Qt's font database); without one nothing can be looked up.
#include "text/FontChoice.h"

#include <QFont>

#include <string>

struct ResolvedFont
{
    bool ok = false;       // false: no font database; message says so
    QFont font;            // set up for one-bit drawing
    std::string family;    // the family that draws
    bool fellBack = false; // the family chosen is not installed
    std::string message;   // names the family that is missing, or why nothing could be found
};

// True when Qt's font database can be asked (a GUI application exists).
bool FontDatabaseAvailable();

// True when the family is installed (case does not matter).
bool IsFamilyInstalled(const std::string& family);

// The font for an installed-font choice (not the built-in font); the size is taken as it is.
ResolvedFont ResolveFont(const FontChoice& choice);

// "font family 'Foo' is not installed; DejaVu Sans is used instead".
std::string FallbackMessage(const std::string& family);
