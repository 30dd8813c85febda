#pragma once
// Design files: a screen kept as what was placed on it, not as its pixels, in JSON that is
// pleasant to write by hand. Both front ends read and write them; reading one is reading
// input from outside, so every fault is named by the item and field it lies in, and a design
// with a fault gives no screen at all.
//
//   {
//     "version": 1,
//     "base": "<base64>",          optional: the base raster when it is not blank, its
//                                  9600 bytes as a raw panel file holds them (240 rows of 40
//                                  bytes, top row first, leftmost pixel in the high bit,
//                                  1 white)
//     "items": [ ITEM, ... ]       drawn in this order, each over the ones before
//   }
//
// Every item has "kind", and optionally "at": [x, y] (its position; for symbols and text
// where render places them without --at, else 0, 0), "blend": "ink" (the default) or
// "opaque", and "options": an object whose keys are all optional. By kind:
//   "text"                    "text": the text ("\n" begins a line), in the built-in font
//                             unless "options" give "font" (a family) and "size" (6 to
//                             200 px), with "bold", "italic" (true or false), "align"
//                             ("left", "centre", "right"), "width" (wrap width, px) and
//                             "spacing" (percent of the line height)
//   "qr", "pdf417", "itf"     "data": what the symbol holds (itf: digits); without
//                             options the window's own symbols
//   "code128", "gs1-128", "ean13", "ean8", "upca", "upce", "datamatrix", "gs1-datamatrix",
//   "aztec", "code39"         "data" likewise (GS1 in bracketed form)
//       every symbol takes the options "module" (1 to 4), "rotate" (0, 90, 180, 270),
//       "ec" (PDF417 0 to 8 or "auto", QR Code "L", "M", "Q", "H", Aztec 1 to 4 or "auto"),
//       "columns" (PDF417), "height" (linear bars, PDF417 rows), "least-version" (QR Code),
//       "hrt" (true or false: the text under linear bars) and "font", "size", "bold",
//       "italic" for that text; an option the symbology does not take is a fault
//       text and symbols take "template": true or false, whether {name} in their text or
//       data is a variable (screen/Variables.h); by default they are templates when any
//       item of the file is one or uses a {name}, else not
//   "rect", "fill-rect", "ellipse", "fill-ellipse", "line"
//                             "to": [x, y], where the drag that drew it from "at" ended
//   "picture"                 "bytes": the picture file, base64; "name": its file name (it
//                             tells the format when the content does not); "options": the
//                             import's settings: "fit", "dither", "threshold", "brightness",
//                             "contrast", "invert", "size", "sharpen", "serpentine",
//                             "linear", named and ranged as quillon-cli's picture options
//   "document", "icon"        "rect": [left, top, right, bottom] and "rows": base64 of the
//                             packed rows, as a picture document holds them
//   "bitmap-file"             "size": [width, height] and "bits": base64 of the rows, one
//                             bit a pixel padded to 16 bits, leftmost pixel in the high bit,
//                             1 white
//   "raw-panel"               "bits": base64 of a whole screen's 9600 bytes (as "base")
// A text or data that is not UTF-8 is written as "text64" or "data64", its bytes in base64.
#include "picture/PictureLimits.h"
#include "screen/Screen.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

constexpr int kDesignVersion = 1;
// The largest design file read: a picture at the import's limit, in base64, and room for
// the rest.
constexpr std::size_t kMaxDesignFileBytes =
    (std::size_t{256} << 20) / 3 * 4 + (std::size_t{4} << 20);

// The design's JSON text for the screen.
std::string WriteDesign(const Screen& screen);

struct DesignReadOptions
{
    // The picture import's limits for the pictures of the design.
    DecodeLimits limits;
    // Called before a picture's bytes are decoded (a front end may need to prepare the
    // image readers for them).
    std::function<void(std::span<const std::uint8_t> bytes, const std::string& fileName)>
        beforePicture;
};

struct DesignRead
{
    Screen screen;
    std::string error; // the first fault, naming its item and field; empty when read

    bool Ok() const { return error.empty(); }
};

// Reads a design. A picture is decoded and converted as it is read (refused when the picture
// import refuses it); a template's text or data must hold well-formed variables.
DesignRead ReadDesign(std::span<const std::uint8_t> bytes, const DesignReadOptions& options = {});
