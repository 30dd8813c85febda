/*
 * Picks an export format from a file name's ending and turns a one-bit picture into file bytes.
 * PNG goes through Qt's image writer into a memory buffer, and PBM is packed byte by byte here.
 * SaveMonoPicture treats empty bytes, from an empty picture or a failed write, as nothing to save,
 * so no file is touched then.
 */
#include "picture/PictureExport.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

#include "picture/MonoImage.h"

std::optional<ExportFormat> ExportFormatOfName(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.find_last_of("/\\");
    // A dot before the last slash belongs to a directory, so "dir.v2/picture" has no ending and
    // gets no format.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = path.substr(dot + 1);
    // Only ASCII letters are lowered, so ".PNG" and ".Png" both match.
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (ext == "png") return ExportFormat::Png;
    if (ext == "pbm") return ExportFormat::Pbm;
    return {};
}

std::vector<std::uint8_t> EncodeMonoPng(const MonoPicture& picture)
{
    if (picture.IsEmpty()) return {};
    const QImage image = ImageOfMonoPicture(picture);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // A writer failure gives no bytes, the same answer as an empty picture.
    if (!writer.write(image)) return {};
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

std::vector<std::uint8_t> EncodeMonoPbm(const MonoPicture& picture)
{
    if (picture.IsEmpty()) return {};
    const std::string header =
        "P4\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n";
    std::vector<std::uint8_t> out(header.begin(), header.end());
    const int stride = picture.Stride();
    // With width 10 and a stride of 2, spare is 16 - 10 = 6, and 0xFF << 6 cut to eight bits is
    // 0xC0, which keeps the two real pixels of the last byte.
    const int spare = stride * 8 - picture.width;
    const std::uint8_t lastMask = static_cast<std::uint8_t>(0xFF << spare);
    out.reserve(out.size() + static_cast<std::size_t>(stride) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* row = picture.Row(y);
        for (int i = 0; i < stride; ++i) {
            // The panel's bit 1 is white and PBM's 1 is black, so each byte is inverted; the
            // inverted spare bits are then cleared with lastMask.
            std::uint8_t b = static_cast<std::uint8_t>(~row[i]);
            if (i == stride - 1) b &= lastMask;
            out.push_back(b);
        }
    }
    return out;
}

SaveResult SaveMonoPicture(const std::string& path, const MonoPicture& picture, ExportFormat format)
{
    // Any format other than Png is written as PBM.
    const std::vector<std::uint8_t> bytes =
        format == ExportFormat::Png ? EncodeMonoPng(picture) : EncodeMonoPbm(picture);
    if (bytes.empty()) {
        SaveResult failed;
        failed.error = "Nothing to save: the picture is empty";
        return failed;
    }
    return SaveFileAtomically(path, bytes);
}
