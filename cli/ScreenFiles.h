#pragma once
// The files a screen comes from and goes to on the command line. Their kinds, readers and
// writers are the program's own (picture/ScreenFile.h); here they are placed on a screen as
// the window places them, and refused when they do not hold what their header promises:
//   .zel  picture document: placed at the rectangle its header gives
//   .bin  raw panel file: the whole screen
//   .bmp  Windows bitmap file: as the window draws a loaded one, one pixel a pixel, each the
//         nearer of black and white, at the top-left corner; with picture options it is
//         converted as any other picture
//   other pictures, converted with the picture import (PNG, JPEG, GIF, PBM/PGM/PPM, WebP,
//         TIFF, SVG): placed at the top-left corner; a name whose ending tells nothing is a
//         picture, its content decides
// and written as .zel (full-screen document), .bin (raw panel file), .png or .pbm (one bit).
// A file named "-" is standard input or output; --format gives its type, and the type of a
// file whose name's ending tells none.
#include "cli/FileSource.h"
#include "cli/PictureArgs.h"
#include "cli/StandardFiles.h"
#include "drawing/ZelFile.h"
#include "panel/PanelFormats.h"
#include "picture/ScreenFile.h"
#include "platform/files/AtomicSave.h"
#include "platform/raster/RasterGeometry.h"
#include "screen/Screen.h"

#include <optional>
#include <string>

// A file's bytes: standard input for "-", else the file (at most maxBytes). False, with
// error set, when they cannot be had.
bool ReadInputBytes(const std::string& path, std::size_t maxBytes, const FileSource& source,
                    std::vector<std::uint8_t>& bytes, std::string& error);

// The kind of an input file: by its name's ending, else by --format, else a picture. False,
// with error set, for "-" without --format or a --format that names no type.
bool InputKindOf(const std::string& path, const std::optional<std::string>& format,
                 ScreenFileKind& kind, std::string& error);

// A document, a bitmap file or a picture waiting to be placed on a screen.
struct ImageFile
{
    std::string error; // why it cannot be used; empty when it can
    std::optional<ZelDocument> document;
    Bitmap bitmapFile;
    std::optional<PictureItem> picture; // its file and settings, converted once already

    bool Ok() const { return error.empty(); }
    // Where it lands by itself: a document at its saved position, the others at 0, 0.
    Point Origin() const;
    // The item it is on a screen: a document or a bitmap file as the window draws a loaded
    // one, a picture as the window places an imported one.
    ItemKind Kind() const;
};

// Reads a document or a bitmap file, or reads and converts a picture with options (a raw
// panel file is not an image to place). Options given for a document are an error, and so
// is a document or bitmap file that holds less than its header promises.
ImageFile ReadImageFile(const std::string& path, const PictureArgs& options,
                        const FileSource& source);

// The screen a file gives: a raw panel file as its base, or a document or a picture as its
// one item, at the place it lands by itself on a white screen. False, with error set, when
// the file cannot be used (a raw panel file cut short among them).
bool ReadFileScreen(const std::string& path, const PictureArgs& options, const FileSource& source,
                    Screen& screen, std::string& error);

// Saves the screen (or the part of it within part, for .zel, .png and .pbm): a file
// atomically, "-" to standard output. The result's error names the file.
SaveResult SaveScreen(const std::string& path, ScreenOutput kind, const PanelFrame& screen,
                      const FileSource& source, const std::optional<Rect>& part = std::nullopt);
