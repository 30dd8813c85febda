#pragma once
// The files a screen comes from and goes to, in one place for both front ends: the kind a
// file is by its ending (any case), how each kind is read and written, and whether a file
// held all its header promised. What to do with a file that did not is the front end's
// choice: the window loads what there is, quillon-cli refuses it.
//
//   .zel   picture document (drawing/ZelFile.h)          read and written
//   .bin   raw panel file (panel/RawPanelFile.h)         read and written
//   .bmp   Windows bitmap file (panel/BitmapFile.h)      read
//   .png .jpg .jpeg .jpe .gif .pbm .pgm .ppm .webp .tif .tiff .svg .svgz
//          pictures (picture/PictureImport.h)            read; .png and .pbm also written,
//                                                        one bit a pixel
#include "drawing/ZelFile.h"
#include "panel/PanelFormats.h"
#include "platform/files/AtomicSave.h"
#include "platform/files/FileBytes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class ScreenFileKind
{
    Unknown, // an ending that names none of the kinds below
    Document,
    RawPanel,
    BitmapFile,
    Picture,
};

ScreenFileKind ScreenFileKindOf(std::string_view path);
// The kind a type name gives, as an ending without its dot ("zel", "PNG", "jpg").
ScreenFileKind ScreenFileKindOfType(std::string_view type);

// What a screen is written as.
enum class ScreenOutput
{
    Document,
    RawPanel,
    Png,
    Pbm,
};

std::optional<ScreenOutput> ScreenOutputOf(std::string_view path);
std::optional<ScreenOutput> ScreenOutputOfType(std::string_view type);
// The ending of a kind written: ".zel", ".bin", ".png", ".pbm".
const char* EndingOf(ScreenOutput kind);

// A document or a raw panel file, read. The screen is what the window makes of it: for a
// raw panel file the picture with white where it stops short; for a document its rows in
// the corner of a white frame (see PlaceZelRows), which is how the document waits to be
// placed.
struct ScreenFileContent
{
    LoadStatus status = LoadStatus::Missing;
    ZelDocument document; // for a document
    PanelFrame screen{};
    // What the file lacks of what its header promises, in words ("its header promises 240
    // rows of 40 bytes, it holds 120 of them"); empty when it holds it all.
    std::string shortfall;

    bool Whole() const { return status == LoadStatus::Loaded && shortfall.empty(); }
};

// Reads a document (kind Document) or a raw panel file (kind RawPanel) from its bytes or
// from the file at path; files of other kinds are not read here (BadFormat).
ScreenFileContent ReadScreenFile(ScreenFileKind kind, std::span<const std::uint8_t> bytes);
ScreenFileContent ReadScreenFile(ScreenFileKind kind, const std::string& path);

// What a document lacks of its header's promise: a rectangle on the panel, and a body that
// holds every row of it. Empty when nothing.
std::string DocumentShortfall(const ZelDocument& document);

// The bytes of a screen written as kind: the whole screen, or for a document and a picture
// the segment when one is given (a document cuts it at the panel's edge, a picture is white
// where it leaves the panel). A raw panel file is always the whole screen.
std::vector<std::uint8_t> EncodeScreenFile(ScreenOutput kind, const PanelFrame& screen,
                                           const std::optional<ZelSegment>& segment = {});
// The same, saved to path (see SaveFileAtomically).
SaveResult SaveScreenFile(const std::string& path, ScreenOutput kind, const PanelFrame& screen,
                          const std::optional<ZelSegment>& segment = {});
