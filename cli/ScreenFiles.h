#pragma once
// The files a screen comes from and goes to, by their extension (any case):
//   .zel  picture document: placed at the rectangle its header gives
//   .bin  raw panel file: the whole screen
//   other pictures, converted with the picture import (PNG, JPEG, GIF, BMP, PBM/PGM/PPM,
//         WebP, TIFF, SVG): placed at the top-left corner
// and written as .zel (full-screen document), .bin (raw panel file), .png or .pbm (one bit).
#include "cli/PictureArgs.h"
#include "drawing/ZelFile.h"
#include "panel/PanelFormats.h"
#include "picture/MonoPicture.h"
#include "platform/files/AtomicSave.h"
#include "platform/raster/RasterGeometry.h"

#include <optional>
#include <string>

enum class ScreenFileKind
{
    Document,
    RawPanel,
    Picture,
};

ScreenFileKind InputKindOf(const std::string& path);

// A document or a picture waiting to be placed on a screen.
struct ImageFile
{
    std::string error; // why it cannot be used; empty when it can
    std::optional<ZelDocument> document;
    MonoPicture picture;

    bool Ok() const { return error.empty(); }
    int Width() const;
    int Height() const;
    // Where it lands by itself: a document at its saved position, a picture at 0, 0.
    Point Origin() const;
    // The panel bitmap the window places it from: a copy of canvas with the image's rows in
    // the top-left corner.
    PanelFrame Corner(const PanelFrame& canvas) const;
};

// Reads a document, or reads and converts a picture with options (a raw panel file is not
// an image to place). Options given for a document are an error.
ImageFile ReadImageFile(const std::string& path, const PictureArgs& options);

// The whole screen a file gives: a raw panel file as it is, a document or a picture placed
// on a white screen. False, with error set, when the file cannot be used.
bool ReadScreenFile(const std::string& path, const PictureArgs& options, PanelFrame& screen,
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
