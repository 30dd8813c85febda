#pragma once
// Reading a picture from a file's bytes with Qt's image readers: PNG, JPEG, GIF, BMP,
// PBM/PGM/PPM, WebP and TIFF (the last two through Qt's image-format plugins) and SVG (Qt
// SVG). The format comes from the content, or from the file name's extension when the
// content does not tell; other formats Qt could read are refused.
//
// Decoding is bounded: the size the header claims is looked at first, and a picture of more
// than the pixel limit is refused before any of it is decoded; the reader may not allocate
// more than such a picture needs either. Only as much is decoded as the fitting (its mode and
// the size it fits to) needs:
//   - a JPEG is decoded at 1/2, 1/4 or 1/8 of its size (the decoder's own scaling of its
//     8 x 8 blocks, exact sizes so that nothing else resamples) when that still leaves at
//     least twice the fitted size in each direction, the smallest such;
//   - an SVG is drawn at its fitted size (for "fill", only the window that is kept);
//   - everything else is decoded whole; for "original" only its top-left corner of the
//     panel's size is kept.
// A JPEG's orientation tag is applied. A JPEG, GIF or uncompressed bitmap whose data stops
// before the end of its picture is damaged (their readers would show the missing part as
// whatever the memory held, or gray), and so is a PNG with a chunk that runs past the end of
// the file (its reader would first ask for all the memory the chunk claims).
#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <span>
#include <string>

#include "picture/PictureError.h"
#include "picture/PictureLimits.h"
#include "picture/PictureOptions.h"

// What a picture's header says, read before anything is decoded.
struct PictureProbe
{
    PictureProblem problem; // error None when the picture may be decoded
    QByteArray format;      // the reader's name: "png", "jpeg", "svg", ...
    QSize stored;           // the size the header claims, as stored; invalid when unknown
    bool turned = false;    // the orientation tag turns it by a quarter

    bool Ok() const { return problem.error == PictureError::None; }
    // The picture's own size, upright; invalid when the header does not give it.
    QSize Upright() const { return turned ? stored.transposed() : stored; }
};

// How much of the picture a fitting mode needs decoded.
struct DecodePlan
{
    QSize scaledSize; // invalid: the whole picture at its own size
    QRect scaledClip; // invalid: all of it
    // Only the panel-sized top-left corner is kept of what was read ("original"), so that
    // a large picture is not held whole.
    bool panelCorner = false;

    friend bool operator==(const DecodePlan&, const DecodePlan&) = default;
};

struct DecodedPicture
{
    PictureProblem problem; // error None when the picture was read
    QImage image;           // as the reader gave it, possibly reduced (see above)
    QSize readSize;         // the image's size as read, before a corner was cut from it

    bool Ok() const { return problem.error == PictureError::None; }
};

// The formats read, by the reader's name.
bool IsPictureFormat(const QByteArray& format);
// The format a file name's extension names ("photo.JPG" -> "jpeg"); empty for none.
QByteArray PictureFormatOfName(const std::string& fileName);

PictureProbe ProbePicture(std::span<const std::uint8_t> bytes, const std::string& fileName,
                          const DecodeLimits& limits = {});
DecodePlan PlanDecode(const PictureProbe& probe, FitMode mode, const PictureSize& size = {});
DecodedPicture DecodePicture(std::span<const std::uint8_t> bytes, const PictureProbe& probe,
                             const DecodePlan& plan, const DecodeLimits& limits = {});

// All three steps at once.
DecodedPicture DecodePicture(std::span<const std::uint8_t> bytes, const std::string& fileName,
                             FitMode mode, const DecodeLimits& limits = {});
