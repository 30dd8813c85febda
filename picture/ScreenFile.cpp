/*
 * Sorts screen files by their ending, reads documents and raw panel files into a full panel frame,
 * and writes a frame back out as a document, raw panel file, PNG or PBM. Reading starts from an
 * all-white frame, so a failed or short file leaves white where nothing was read. A short file
 * that still loads keeps its Loaded status and gets a shortfall sentence instead. Saving encodes
 * first and writes through the atomic save only when there are bytes.
 */
#include "picture/ScreenFile.h"

#include "panel/RawPanelFile.h"
#include "picture/MonoPicture.h"
#include "picture/PictureDecode.h"
#include "picture/PictureExport.h"
#include "platform/files/FileNames.h"

namespace {

// The ending after the last dot of the path's last part, without the dot; empty for none.
std::string_view EndingOfPath(std::string_view path)
{
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.find_last_of("/\\");
    // A dot before the last slash belongs to a directory, so "a.b/c" has no ending.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return {};
    return path.substr(dot + 1);
}

PanelFrame WhiteFrame()
{
    PanelFrame frame;
    // 0xFF in every byte is all white, since a set bit is a white pixel.
    frame.fill(0xFF);
    return frame;
}

std::string RawPanelShortfall(std::span<const std::uint8_t> bytes)
{
    // The value of the second byte is taken off the file's size to give the image's length; an
    // empty string means nothing is missing.
    const std::size_t image = bytes.size() - bytes[1];
    if (image >= static_cast<std::size_t>(kWireImageBytes)) return {};
    return "its image stops after " + std::to_string(image) + " of " +
           std::to_string(kWireImageBytes) + " bytes";
}

} // namespace

ScreenFileKind ScreenFileKindOfType(std::string_view type)
{
    // These endings are tested before the picture readers' list, so ".bmp" is always BitmapFile,
    // never Picture.
    if (EqualsIgnoringCase(type, "zel")) return ScreenFileKind::Document;
    if (EqualsIgnoringCase(type, "bin")) return ScreenFileKind::RawPanel;
    if (EqualsIgnoringCase(type, "bmp")) return ScreenFileKind::BitmapFile;
    if (type.empty()) return ScreenFileKind::Unknown;
    // The picture readers' own list of endings.
    if (!PictureFormatOfName("." + std::string(type)).isEmpty()) return ScreenFileKind::Picture;
    return ScreenFileKind::Unknown;
}

ScreenFileKind ScreenFileKindOf(std::string_view path)
{
    return ScreenFileKindOfType(EndingOfPath(path));
}

std::optional<ScreenOutput> ScreenOutputOfType(std::string_view type)
{
    for (const ScreenOutput kind :
         {ScreenOutput::Document, ScreenOutput::RawPanel, ScreenOutput::Png, ScreenOutput::Pbm})
        if (EqualsIgnoringCase(type, EndingOf(kind) + 1)) return kind;
    return std::nullopt;
}

std::optional<ScreenOutput> ScreenOutputOf(std::string_view path)
{
    const std::string_view ending = EndingOfPath(path);
    if (ending.empty()) return std::nullopt;
    return ScreenOutputOfType(ending);
}

const char* EndingOf(ScreenOutput kind)
{
    switch (kind) {
    case ScreenOutput::Document:
        return ".zel";
    case ScreenOutput::RawPanel:
        return ".bin";
    case ScreenOutput::Png:
        return ".png";
    case ScreenOutput::Pbm:
        return ".pbm";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

std::string DocumentShortfall(const ZelDocument& document)
{
    const ZelHeader& h = document.header;
    // A rectangle that is empty or runs past the panel is described, though the document itself
    // loaded.
    if (h.Width() == 0 || h.Height() == 0 || h.right > kPanelWidth || h.bottom > kPanelHeight)
        return "its rectangle (" + std::to_string(h.left) + ", " + std::to_string(h.top) +
               ") to (" + std::to_string(h.right) + ", " + std::to_string(h.bottom) +
               ") is not on the panel (320 x 240)";
    // Width / 8 rounds down, so 64 wide and 10 high needs 80 bytes; 40 bytes read "promises 10
    // rows of 8 bytes, it holds 5 of them".
    const std::size_t stride = static_cast<std::size_t>(h.Width() / 8);
    const std::size_t rows = static_cast<std::size_t>(h.Height());
    // Widths under 8 give stride 0 and never report a shortfall.
    if (stride == 0 || document.packed.size() >= rows * stride) return {};
    return "its header promises " + std::to_string(rows) + " rows of " + std::to_string(stride) +
           " bytes, it holds " + std::to_string(document.packed.size() / stride) + " of them";
}

ScreenFileContent ReadScreenFile(ScreenFileKind kind, std::span<const std::uint8_t> bytes)
{
    ScreenFileContent content;
    content.screen = WhiteFrame();
    if (kind == ScreenFileKind::Document) {
        content.document = ReadZelFile(bytes);
        content.status = content.document.status;
        if (content.status != LoadStatus::Loaded) return content;
        // The rows read are placed even when some are missing; the shortfall only describes the
        // gap.
        PlaceZelRows(content.document, content.screen);
        content.shortfall = DocumentShortfall(content.document);
        return content;
    }
    if (kind == ScreenFileKind::RawPanel) {
        const RawPanelImage raw = DecodeRawPanelFile(bytes);
        content.status = raw.status;
        if (content.status != LoadStatus::Loaded) return content;
        content.screen = raw.frame;
        content.shortfall = RawPanelShortfall(bytes);
        return content;
    }
    // Pictures, bitmap files and unknown kinds are not read here and report BadFormat.
    content.status = LoadStatus::BadFormat;
    return content;
}

ScreenFileContent ReadScreenFile(ScreenFileKind kind, const std::string& path)
{
    // Every kind other than RawPanel reads with the document limit.
    const std::size_t limit =
        kind == ScreenFileKind::RawPanel ? kRawPanelFileMaxBytes : kZelMaxFileBytes;
    const FileBytes file = ReadFileBytes(path, limit);
    if (file.status != LoadStatus::Loaded) {
        ScreenFileContent content;
        content.screen = WhiteFrame();
        content.status = file.status;
        // The document's status and size are set as well, for callers that look at the document.
        content.document.status = file.status;
        content.document.fileSize = file.size;
        return content;
    }
    return ReadScreenFile(kind, std::span<const std::uint8_t>(file.bytes));
}

std::vector<std::uint8_t> EncodeScreenFile(ScreenOutput kind, const PanelFrame& screen,
                                           const std::optional<ZelSegment>& segment)
{
    switch (kind) {
    case ScreenOutput::Document:
        return WriteZelFile(screen, segment);
    case ScreenOutput::RawPanel:
        return EncodeRawPanelFile(screen);
    case ScreenOutput::Png:
    case ScreenOutput::Pbm: {
        // A segment takes just its rectangle of the frame; without one the whole frame is taken.
        const MonoPicture picture = segment ? MonoPictureFromFrame(screen, segment->x, segment->y,
                                                                   segment->width, segment->height)
                                            : MonoPictureFromFrame(screen);
        return kind == ScreenOutput::Png ? EncodeMonoPng(picture) : EncodeMonoPbm(picture);
    }
    }
    // Reached only for a value outside the enumerators.
    return {};
}

SaveResult SaveScreenFile(const std::string& path, ScreenOutput kind, const PanelFrame& screen,
                          const std::optional<ZelSegment>& segment)
{
    const std::vector<std::uint8_t> bytes = EncodeScreenFile(kind, screen, segment);
    // Empty bytes write no file and report the picture as empty.
    if (bytes.empty()) {
        SaveResult failed;
        failed.error = "Nothing to save: the picture is empty";
        return failed;
    }
    return SaveFileAtomically(path, bytes);
}
