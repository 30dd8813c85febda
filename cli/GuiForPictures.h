#pragma once
// Most pictures decode with QtGui's readers alone, without an application object, which
// keeps the start of the program short. An SVG is drawn, and its text needs fonts, which Qt
// gives only to a GUI application: one is made (on the offscreen platform, no display) before
// such a file is read, and before a text or font in an installed family is set.
#include <cstdint>
#include <span>
#include <string>

// Makes the GUI application when the file at path may be an SVG (by its name, or by content
// that is XML or gzip-compressed) and none exists yet.
void PrepareForPictureFile(const std::string& path);
// The same for a file's bytes (its first ones are enough) and its name (may be empty).
void PrepareForPicture(std::span<const std::uint8_t> head, const std::string& fileName);

// Makes the GUI application, when none exists yet, for a command that sets text or converts
// a font in an installed family (Qt's font database).
void PrepareForFonts();
