#pragma once
// One picture file on its way to the panel: read once, decoded as the fitting (mode and size)
// needs, and converted to one bit with any options, as often as asked (the window's live
// preview, the command line's single conversion).
//
// The file's bytes are kept, so that another fitting that needs more of the picture (a JPEG
// decoded at a reduced size, an SVG drawn at its fitted size) decodes them again without
// going back to the file. The last decoded picture and the last fitted one are kept, so that
// a change of sharpening, tone or dithering only dithers again.
#include <QImage>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "picture/FitGeometry.h"
#include "picture/GrayPicture.h"
#include "picture/MonoPicture.h"
#include "picture/PictureDecode.h"
#include "picture/PictureError.h"
#include "picture/PictureLimits.h"
#include "picture/PictureOptions.h"

class PictureImport
{
public:
    PictureImport() = default;

    // Reads the file at path and decodes it for mode (and size); Problem() says why it could
    // not.
    static PictureImport Open(const std::string& path, FitMode mode = FitMode::Fit,
                              const DecodeLimits& limits = {});
    static PictureImport Open(const std::string& path, const PictureOptions& options,
                              const DecodeLimits& limits = {});
    // The same for bytes already read; fileName names them in messages and gives the format
    // when the content does not.
    static PictureImport FromBytes(std::vector<std::uint8_t> bytes, const std::string& fileName,
                                   FitMode mode = FitMode::Fit, const DecodeLimits& limits = {});
    static PictureImport FromBytes(std::vector<std::uint8_t> bytes, const std::string& fileName,
                                   const PictureOptions& options, const DecodeLimits& limits = {});

    bool Ok() const { return m_problem.error == PictureError::None; }
    const PictureProblem& Problem() const { return m_problem; }
    // The message for the user when it could not be read.
    std::string ProblemMessage() const;

    const std::string& FileName() const { return m_fileName; }
    // The file's bytes as read.
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
    const QByteArray& Format() const { return m_probe.format; }
    // The picture's own size, upright.
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // The picture fitted to the panel as grays; empty when it cannot be decoded for mode.
    const GrayPicture& Fitted(FitMode mode, const PictureSize& size = {});
    // The same window in colour, at the same size, to show beside the result.
    QImage FittedColour(FitMode mode, const PictureSize& size = {});
    // Whether every pixel of the picture (over white) is black or white.
    bool IsBlackAndWhite(FitMode mode, const PictureSize& size = {});

    // The one-bit picture for the options; empty when the picture cannot be decoded.
    MonoPicture Convert(const PictureOptions& options);
    // The dithering Convert uses for the options.
    DitherMode DitherFor(const PictureOptions& options);

private:
    bool Decode(FitMode mode, const PictureSize& size);
    Fitting FittingOf(FitMode mode, const PictureSize& size) const;

    std::string m_fileName;
    std::vector<std::uint8_t> m_bytes;
    DecodeLimits m_limits;
    PictureProbe m_probe;
    PictureProblem m_problem;
    int m_width = 0;
    int m_height = 0;

    std::optional<DecodePlan> m_plan; // what m_image and m_gray were decoded with
    QImage m_image;
    GrayPicture m_gray;
    std::optional<Fitting> m_fittedFor; // what m_fitted was fitted with
    GrayPicture m_fitted;
    GrayPicture m_empty;
};
