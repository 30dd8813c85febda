#pragma once
// The files a screen comes from and goes to, by their extension (any case):
//   .zel  picture document: placed at the rectangle its header gives
//   .bin  raw panel file: the whole screen
//   .bmp  Windows bitmap file: as the window draws a loaded one, one pixel a pixel, each the
//         nearer of black and white, at the top-left corner; with picture options it is
//         converted as any other picture
//   other pictures, converted with the picture import (PNG, JPEG, GIF, PBM/PGM/PPM, WebP,
//         TIFF, SVG): placed at the top-left corner
// and written as .zel (full-screen document), .bin (raw panel file), .png or .pbm (one bit).
#include "cli/PictureArgs.h"
#include "drawing/ZelFile.h"
#include "panel/PanelFormats.h"
#include "platform/files/AtomicSave.h"
#include "platform/raster/RasterGeometry.h"
#include "screen/Screen.h"

#include <optional>
#include <string>

enum class ScreenFileKind
{
    Document,
    RawPanel,
    BitmapFile,
    Picture,
};

ScreenFileKind InputKindOf(const std::string& path);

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
// panel file is not an image to place). Options given for a document are an error.
ImageFile ReadImageFile(const std::string& path, const PictureArgs& options);

// The screen a file gives: a raw panel file as its base, or a document or a picture as its
// one item, at the place it lands by itself on a white screen. False, with error set, when
// the file cannot be used.
bool ReadFileScreen(const std::string& path, const PictureArgs& options, Screen& screen,
                    std::string& error);

enum class ScreenOutput
{
    Document,
    RawPanel,
    Png,
    Pbm,
};

std::optional<ScreenOutput> OutputKindOf(const std::string& path);

// Saves the screen (or the part of it within part, for .zel, .png and .pbm) atomically.
SaveResult SaveScreen(const std::string& path, ScreenOutput kind, const PanelFrame& screen,
                      const std::optional<Rect>& part = std::nullopt);
