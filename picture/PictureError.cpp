/*
 * Turns a PictureProblem into the sentence shown to the user. The anonymous Reason picks the words
 * for the error kind and fills in the limits from PictureLimits.h, the claimed size or the
 * reader's detail. PictureProblemMessage puts the quoted file name in front of that reason.
 */
#include "picture/PictureError.h"

#include "picture/PictureLimits.h"

namespace {

std::string Reason(const PictureProblem& p)
{
    switch (p.error) {
    case PictureError::None:
        return "no problem";
    case PictureError::Missing:
        return "the file does not exist.";
    case PictureError::Unreadable:
        return "the file cannot be read.";
    case PictureError::FileTooLarge:
        // Shifting by 20 turns bytes into megabytes, so 256 << 20 bytes reads as "256 MB".
        return "the file is larger than " + std::to_string(kMaxPictureFileBytes >> 20) + " MB.";
    case PictureError::Unsupported:
        return "it is not a picture in a format Quillon reads (PNG, JPEG, GIF, BMP, PBM, PGM, "
               "PPM, WebP, TIFF or SVG).";
    case PictureError::TooManyPixels:
        // A 20000 x 8000 picture reads "the picture claims 20000 x 8000 pixels; pictures of more
        // than 100 megapixels are not opened."
        return "the picture claims " + std::to_string(p.claimedWidth) + " x " +
               std::to_string(p.claimedHeight) + " pixels; pictures of more than " +
               std::to_string(kMaxPicturePixels / 1000000) + " megapixels are not opened.";
    case PictureError::Damaged:
        return p.detail.empty() ? "the picture is damaged or cut short."
                                : "the picture is damaged or cut short (" + p.detail + ").";
    }
    // Reached only for a value outside the enumerators, since every case returns.
    return "unknown problem.";
}

} // namespace

std::string PictureProblemMessage(const std::string& fileName, const PictureProblem& problem)
{
    return "Cannot import \"" + fileName + "\": " + Reason(problem);
}
