#include "picture/PictureDecode.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <array>
#include <string_view>

#include "panel/PanelFormats.h"
#include "picture/BmpEnd.h"
#include "picture/FitGeometry.h"
#include "picture/GifEnd.h"
#include "picture/JpegEnd.h"
#include "picture/PngEnd.h"

namespace {

struct FormatName
{
    std::string_view extension;
    const char* format;
};

constexpr std::array<FormatName, 14> kFormats{{
    {"png", "png"},
    {"jpg", "jpeg"},
    {"jpeg", "jpeg"},
    {"jpe", "jpeg"},
    {"gif", "gif"},
    {"bmp", "bmp"},
    {"pbm", "pbm"},
    {"pgm", "pgm"},
    {"ppm", "ppm"},
    {"webp", "webp"},
    {"tif", "tiff"},
    {"tiff", "tiff"},
    {"svg", "svg"},
    {"svgz", "svgz"},
}};

// An SVG is drawn at its fitted size when that is no larger than this a side.
constexpr std::int64_t kMaxDrawnSide = 32767;

bool IsSvg(const QByteArray& format)
{
    return format == "svg" || format == "svgz";
}

// The reader's allocation limit in megabytes: a picture of the pixel limit at four bytes a
// pixel.
int AllocationLimitMb(std::int64_t maxPixels)
{
    const std::int64_t mb = (maxPixels * 4 + (1 << 20) - 1) >> 20;
    return static_cast<int>(std::clamp<std::int64_t>(mb + 1, 1, 1 << 20));
}

// The largest reduction of the JPEG decoder that keeps twice the fitted size.
int JpegReduction(QSize stored, std::int64_t needWidth, std::int64_t needHeight)
{
    for (int d : {8, 4, 2}) {
        const std::int64_t w = (stored.width() + d - 1) / d;
        const std::int64_t h = (stored.height() + d - 1) / d;
        if (w >= 2 * needWidth && h >= 2 * needHeight) return d;
    }
    return 1;
}

PictureProblem Problem(PictureError error, std::string detail = {})
{
    PictureProblem p;
    p.error = error;
    p.detail = std::move(detail);
    return p;
}

PictureProblem TooManyPixels(QSize size)
{
    PictureProblem p = Problem(PictureError::TooManyPixels);
    p.claimedWidth = size.width();
    p.claimedHeight = size.height();
    return p;
}

bool Claims(QSize size)
{
    return size.isValid() && !size.isEmpty();
}

std::int64_t PixelsOf(QSize size)
{
    return static_cast<std::int64_t>(size.width()) * size.height();
}

// A reader on the bytes, bounded as the limits say.
class BoundedReader
{
public:
    BoundedReader(std::span<const std::uint8_t> bytes, const QByteArray& format,
                  const DecodeLimits& limits)
        : m_data(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                         static_cast<qsizetype>(bytes.size()))),
          m_buffer(&m_data)
    {
        m_buffer.open(QIODevice::ReadOnly);
        m_reader.setDevice(&m_buffer);
        m_reader.setFormat(format);
        m_reader.setDecideFormatFromContent(false);
        // The format is known: without this, Qt still loads every image-format plugin.
        m_reader.setAutoDetectImageFormat(false);
        m_reader.setAutoTransform(true);
        m_reader.setAllocationLimit(AllocationLimitMb(limits.maxPixels));
    }
    QImageReader& Reader() { return m_reader; }

private:
    QByteArray m_data;
    QBuffer m_buffer;
    QImageReader m_reader;
};

// The format the first bytes give away, for the formats whose start is fixed; empty for the
// rest (an SVG, a damaged file), which Qt's readers are asked about. Asking them loads every
// image-format plugin and the libraries behind it, which is much of a short run's work.
// The names are the ones Qt's readers give the same bytes.
QByteArray FormatOfStart(std::span<const std::uint8_t> b)
{
    const auto startsWith = [&](std::string_view magic, std::size_t at = 0) {
        return b.size() >= at + magic.size() &&
               std::equal(magic.begin(), magic.end(), b.begin() + static_cast<std::ptrdiff_t>(at),
                          [](char m, std::uint8_t c) { return static_cast<std::uint8_t>(m) == c; });
    };
    if (startsWith("\xFF\xD8")) return "jpeg";
    if (startsWith("\x89PNG\r\n\x1A\n")) return "png";
    if (startsWith("GIF87a") || startsWith("GIF89a")) return "gif";
    if (startsWith("RIFF") && startsWith("WEBP", 8)) return "webp";
    if (startsWith(std::string_view("II*\0", 4)) || startsWith(std::string_view("MM\0*", 4)))
        return "tiff";
    return {};
}

// Why a JPEG, GIF or bitmap file is cut short, when it is; null otherwise.
const char* CutShort(const QByteArray& format, std::span<const std::uint8_t> b)
{
    const auto startsWith = [&](std::initializer_list<std::uint8_t> magic) {
        return b.size() >= magic.size() && std::equal(magic.begin(), magic.end(), b.begin());
    };
    if (format == "jpeg" && startsWith({0xFF, 0xD8}) && JpegEndsEarly(b))
        return "the JPEG data ends early";
    if (format == "gif" && startsWith({'G', 'I', 'F'}) && GifEndsEarly(b))
        return "the GIF data ends early";
    if (format == "bmp" && startsWith({'B', 'M'}) && BmpEndsEarly(b))
        return "the bitmap holds fewer pixels than its header says";
    return nullptr;
}

} // namespace

bool IsPictureFormat(const QByteArray& format)
{
    return std::any_of(kFormats.begin(), kFormats.end(),
                       [&](const FormatName& f) { return format == f.format; });
}

QByteArray PictureFormatOfName(const std::string& fileName)
{
    const std::size_t dot = fileName.rfind('.');
    const std::size_t slash = fileName.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = fileName.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (const FormatName& f : kFormats)
        if (ext == f.extension) return f.format;
    return {};
}

PictureProbe ProbePicture(std::span<const std::uint8_t> bytes, const std::string& fileName,
                          const DecodeLimits& limits)
{
    PictureProbe probe;
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly)) {
        probe.problem = Problem(PictureError::Unreadable);
        return probe;
    }
    QByteArray format = FormatOfStart(bytes);
    if (format.isEmpty()) format = QImageReader::imageFormat(&buffer);
    if (!IsPictureFormat(format)) {
        // A picture the content does not give away (a damaged one, say) is taken for what
        // its name says; anything else Qt can read is not offered.
        const QByteArray named = PictureFormatOfName(fileName);
        if (named.isEmpty() || !format.isEmpty()) {
            probe.problem = Problem(PictureError::Unsupported);
            return probe;
        }
        format = named;
    }
    probe.format = format;
    // A PNG's chunks are checked before its header is read: reading the header already
    // takes the chunks before the pixels on trust.
    const bool pngStart = bytes.size() >= 4 && bytes[0] == 0x89 && bytes[1] == 'P' &&
                          bytes[2] == 'N' && bytes[3] == 'G';
    if (format == "png" && pngStart && PngEndsEarly(bytes)) {
        probe.problem = Problem(PictureError::Damaged, "the PNG data ends early");
        return probe;
    }
    BoundedReader bounded(bytes, format, limits);
    QImageReader& reader = bounded.Reader();
    probe.stored = reader.size();
    if (Claims(probe.stored) && PixelsOf(probe.stored) > limits.maxPixels) {
        probe.problem = TooManyPixels(probe.stored);
        return probe;
    }
    // Readers that show a cut picture as if it were whole.
    if (const char* cut = CutShort(format, bytes)) {
        probe.problem = Problem(PictureError::Damaged, cut);
        return probe;
    }
    probe.turned = (reader.transformation() & QImageIOHandler::TransformationRotate90) != 0;
    return probe;
}

DecodePlan PlanDecode(const PictureProbe& probe, FitMode mode, const PictureSize& size)
{
    DecodePlan plan;
    if (!probe.Ok() || !Claims(probe.stored)) {
        plan.panelCorner = mode == FitMode::Original && size.kind != SizeKind::Percent;
        return plan;
    }
    const QSize upright = probe.Upright();
    const Fitting fitting = FittingFor(mode, size, upright.width(), upright.height());
    mode = fitting.mode;
    plan.panelCorner = mode == FitMode::Original;
    if (mode == FitMode::Original) return plan;
    const FitGeometry g = ComputeFit(upright.width(), upright.height(), fitting);
    if (probe.format == "jpeg") {
        const std::int64_t needW = probe.turned ? g.scaledHeight : g.scaledWidth;
        const std::int64_t needH = probe.turned ? g.scaledWidth : g.scaledHeight;
        const int d = JpegReduction(probe.stored, needW, needH);
        if (d > 1)
            plan.scaledSize =
                QSize((probe.stored.width() + d - 1) / d, (probe.stored.height() + d - 1) / d);
    } else if (IsSvg(probe.format) && g.scaledWidth <= kMaxDrawnSide &&
               g.scaledHeight <= kMaxDrawnSide) {
        plan.scaledSize = QSize(static_cast<int>(g.scaledWidth), static_cast<int>(g.scaledHeight));
        if (mode == FitMode::Fill)
            plan.scaledClip =
                QRect(static_cast<int>(g.left), static_cast<int>(g.top), g.width, g.height);
    }
    return plan;
}

DecodedPicture DecodePicture(std::span<const std::uint8_t> bytes, const PictureProbe& probe,
                             const DecodePlan& plan, const DecodeLimits& limits)
{
    DecodedPicture decoded;
    if (!probe.Ok()) {
        decoded.problem = probe.problem;
        return decoded;
    }
    BoundedReader bounded(bytes, probe.format, limits);
    QImageReader& reader = bounded.Reader();
    if (plan.scaledSize.isValid()) reader.setScaledSize(plan.scaledSize);
    if (plan.scaledClip.isValid()) reader.setScaledClipRect(plan.scaledClip);
    if (!reader.read(&decoded.image) || decoded.image.isNull()) {
        decoded.image = QImage();
        decoded.problem = Problem(PictureError::Damaged, reader.errorString().toStdString());
        return decoded;
    }
    // A header that did not say its size is held to the limit by what it gave.
    if (PixelsOf(decoded.image.size()) > limits.maxPixels) {
        decoded.problem = TooManyPixels(decoded.image.size());
        decoded.image = QImage();
        return decoded;
    }
    decoded.readSize = decoded.image.size();
    if (plan.panelCorner &&
        (decoded.image.width() > kPanelWidth || decoded.image.height() > kPanelHeight))
        decoded.image = decoded.image.copy(0, 0, std::min(decoded.image.width(), kPanelWidth),
                                           std::min(decoded.image.height(), kPanelHeight));
    return decoded;
}

DecodedPicture DecodePicture(std::span<const std::uint8_t> bytes, const std::string& fileName,
                             FitMode mode, const DecodeLimits& limits)
{
    const PictureProbe probe = ProbePicture(bytes, fileName, limits);
    return DecodePicture(bytes, probe, PlanDecode(probe, mode), limits);
}
