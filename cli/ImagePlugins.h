#pragma once
// The first time a picture is read or written, Qt looks at every image-format plugin it can
// find and loads the libraries behind them (WebP, TIFF, SVG, JPEG, MNG, ...), even for the
// formats QtGui reads and writes itself. For a short run of the program that is much of its
// work, so the program hides the plugins at its start and shows them only for a picture that
// needs one.
#include <cstdint>
#include <span>
#include <string>

// Qt finds no plugins from now on (the program's start).
void HideImagePlugins();
// Qt finds its plugins again; nothing when they were not hidden.
void ShowImagePlugins();

// The file begins as a PNG, BMP or PBM/PGM/PPM file does: QtGui reads it without plugins.
bool IsBuiltInPictureFile(const std::string& path);
// The same for a file's first bytes (or all of them).
bool IsBuiltInPicture(std::span<const std::uint8_t> head);
