/*
 * Builds a PictureImport from a path or from bytes, then serves fitted, colour and one-bit
 * versions of it on demand. Open checks the file with stat and the size limit before reading it,
 * and hands the bytes to FromBytes, which probes them and decodes for the first fitting. Later
 * calls go through Decode, which decodes again only when the decode plan changes; Fitted rescales
 * only when the fitting changes. m_problem holds the probe's problem, then the last decode's, and
 * Ok reads it.
 */
#include "picture/PictureImport.h"

#include <sys/stat.h>

#include <cerrno>

#include "picture/AreaScale.h"
#include "picture/Dither.h"
#include "picture/FitGeometry.h"
#include "platform/files/FileBytes.h"
#include "platform/files/FileNames.h"

namespace {

PictureProblem ProblemOf(PictureError error)
{
    PictureProblem p;
    p.error = error;
    return p;
}

} // namespace

PictureImport PictureImport::Open(const std::string& path, FitMode mode, const DecodeLimits& limits)
{
    PictureOptions options;
    options.fit = mode;
    return Open(path, options, limits);
}

PictureImport PictureImport::Open(const std::string& path, const PictureOptions& options,
                                  const DecodeLimits& limits)
{
    const std::string name = FileNameOfPath(path);
    // Even a failure keeps the file name, so ProblemMessage can name it.
    const auto failed = [&](PictureError error) {
        PictureImport picture;
        picture.m_fileName = name;
        picture.m_problem = ProblemOf(error);
        return picture;
    };
    struct stat st
    {
    };
    // ENOENT and ENOTDIR mean nothing is at the path, a missing directory included; any other stat
    // failure, such as a refused permission, counts as unreadable.
    if (::stat(path.c_str(), &st) != 0)
        return failed(errno == ENOENT || errno == ENOTDIR ? PictureError::Missing
                                                          : PictureError::Unreadable);
    // Directories, devices and pipes are refused before any read.
    if (!S_ISREG(st.st_mode)) return failed(PictureError::Unreadable);
    // Checked before reading, so an oversized file never gets a buffer.
    if (static_cast<std::uint64_t>(st.st_size) > kMaxPictureFileBytes)
        return failed(PictureError::FileTooLarge);
    // No more than the file held when it was looked at: a small file gets a small buffer.
    FileBytes file = ReadFileBytes(path, static_cast<std::size_t>(st.st_size));
    if (file.status == LoadStatus::Missing) return failed(PictureError::Missing);
    if (file.status != LoadStatus::Loaded) return failed(PictureError::Unreadable);
    return FromBytes(std::move(file.bytes), name, options, limits);
}

PictureImport PictureImport::FromBytes(std::vector<std::uint8_t> bytes, const std::string& fileName,
                                       FitMode mode, const DecodeLimits& limits)
{
    PictureOptions options;
    options.fit = mode;
    return FromBytes(std::move(bytes), fileName, options, limits);
}

PictureImport PictureImport::FromBytes(std::vector<std::uint8_t> bytes, const std::string& fileName,
                                       const PictureOptions& options, const DecodeLimits& limits)
{
    PictureImport picture;
    // Only the last part of the name is kept for messages, while ProbePicture below gets fileName
    // whole.
    picture.m_fileName = FileNameOfPath(fileName);
    picture.m_bytes = std::move(bytes);
    picture.m_limits = limits;
    // The same limit as Open, for bytes that did not come through Open.
    if (picture.m_bytes.size() > kMaxPictureFileBytes) {
        picture.m_problem = ProblemOf(PictureError::FileTooLarge);
        return picture;
    }
    picture.m_probe = ProbePicture(picture.m_bytes, fileName, limits);
    picture.m_problem = picture.m_probe.problem;
    // A probe problem stops here without a decode; the bytes are still kept.
    if (!picture.Ok()) return picture;
    picture.Decode(options.fit, options.size);
    return picture;
}

std::string PictureImport::ProblemMessage() const
{
    return PictureProblemMessage(m_fileName, m_problem);
}

bool PictureImport::Decode(FitMode mode, const PictureSize& size)
{
    // Without a good probe there is no plan, and m_problem keeps the probe's problem.
    if (!m_probe.Ok()) return false;
    const DecodePlan plan = PlanDecode(m_probe, mode, size);
    // The same plan as last time repeats its outcome without decoding, so a plan that failed stays
    // failed.
    if (m_plan && *m_plan == plan) return m_problem.error == PictureError::None;
    m_plan = plan;
    // A new decode makes the cached fitted picture stale.
    m_fittedFor.reset();
    m_fitted = GrayPicture();
    DecodedPicture decoded = DecodePicture(m_bytes, m_probe, plan, m_limits);
    m_problem = decoded.problem;
    if (!decoded.Ok()) {
        // Cleared so that nothing from an earlier plan survives a failed decode.
        m_image = QImage();
        m_gray = GrayPicture();
        return false;
    }
    const QSize read = decoded.readSize;
    m_image = std::move(decoded.image);
    m_gray = GrayFromImage(m_image);
    // The probe's upright size is preferred, so a JPEG decoded at a reduced size still reports its
    // own width and height; the decoded size is the fallback.
    const QSize upright = m_probe.Upright();
    if (upright.isValid() && !upright.isEmpty()) {
        m_width = upright.width();
        m_height = upright.height();
    } else {
        m_width = read.width();
        m_height = read.height();
    }
    return true;
}

Fitting PictureImport::FittingOf(FitMode mode, const PictureSize& size) const
{
    // The box of a percent size comes from the picture's own size, not the decoded one.
    return FittingFor(mode, size, m_width, m_height);
}

const GrayPicture& PictureImport::Fitted(FitMode mode, const PictureSize& size)
{
    if (!Decode(mode, size)) return m_empty;
    const Fitting fitting = FittingOf(mode, size);
    // Rescaling only for a new fitting lets changes of tone, sharpening or dithering reuse
    // m_fitted.
    if (!m_fittedFor || *m_fittedFor != fitting) {
        // The decoded picture may be reduced or already the fitted window: it is fitted by
        // its own size, which keeps the picture's proportions.
        m_fitted = ScaleToFit(m_gray, ComputeFit(m_gray.width, m_gray.height, fitting));
        m_fittedFor = fitting;
    }
    return m_fitted;
}

QImage PictureImport::FittedColour(FitMode mode, const PictureSize& size)
{
    if (!Decode(mode, size)) return {};
    const FitGeometry g = ComputeFit(m_image.width(), m_image.height(), FittingOf(mode, size));
    // The window in the decoded picture's own pixels.
    const auto map = [](std::int64_t v, std::int64_t from, std::int64_t to) {
        // The product is taken in 64 bits so large pictures do not overflow; left 50 in a 400-wide
        // scaled picture decoded 200 wide maps to x0 = 25.
        return static_cast<int>(v * to / from);
    };
    const int x0 = map(g.left, g.scaledWidth, m_image.width());
    const int y0 = map(g.top, g.scaledHeight, m_image.height());
    // At least one pixel wide and high, so the copy is never empty.
    const int x1 = std::max(x0 + 1, map(g.left + g.width, g.scaledWidth, m_image.width()));
    const int y1 = std::max(y0 + 1, map(g.top + g.height, g.scaledHeight, m_image.height()));
    const QImage window = ImageOverWhite(m_image.copy(x0, y0, x1 - x0, y1 - y0));
    // A window already at the fitted size is returned without resampling.
    if (window.width() == g.width && window.height() == g.height) return window;
    return window.scaled(g.width, g.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool PictureImport::IsBlackAndWhite(FitMode mode, const PictureSize& size)
{
    return Decode(mode, size) && m_gray.blackAndWhite;
}

MonoPicture PictureImport::Convert(const PictureOptions& options)
{
    // The fitting uses the clamped size, so a size out of range is brought within its limits
    // before fitting.
    const GrayPicture& fitted = Fitted(options.fit, ClampOptions(options).size);
    if (fitted.IsEmpty()) return {};
    return ConvertToOneBit(fitted, options);
}

DitherMode PictureImport::DitherFor(const PictureOptions& options)
{
    // The automatic choice needs to know whether the picture is black and white, which may decode
    // it.
    return ResolveDither(options, IsBlackAndWhite(options.fit, options.size));
}
