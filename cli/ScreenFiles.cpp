#include "cli/ScreenFiles.h"

#include "cli/GuiForPictures.h"
#include "cli/ImagePlugins.h"
#include "panel/BitmapFile.h"
#include "panel/RawPanelFile.h"
#include "picture/PictureExport.h"
#include "picture/PictureImport.h"
#include "platform/files/FileBytes.h"
#include "platform/files/FileNames.h"
#include "screen/BitmapItems.h"
#include "screen/ItemSymbols.h"

#include <QFileInfo>

namespace {

std::string DocumentProblem(const std::string& path, LoadStatus status)
{
    switch (status) {
    case LoadStatus::Missing:
        return path + ": no such file";
    case LoadStatus::Unreadable:
        return path + ": cannot be read";
    case LoadStatus::TooLong:
        return path + ": not a picture document (longer than 25000 bytes)";
    case LoadStatus::BadFormat:
        return path + ": not a picture document (its header is damaged)";
    case LoadStatus::Loaded:
        break;
    }
    return {};
}

} // namespace

ScreenFileKind InputKindOf(const std::string& path)
{
    if (EndsWithIgnoringCase(path, ".zel")) return ScreenFileKind::Document;
    if (EndsWithIgnoringCase(path, ".bin")) return ScreenFileKind::RawPanel;
    if (EndsWithIgnoringCase(path, ".bmp")) return ScreenFileKind::BitmapFile;
    return ScreenFileKind::Picture;
}

Point ImageFile::Origin() const
{
    if (document) return {document->header.left, document->header.top};
    return {0, 0};
}

ItemKind ImageFile::Kind() const
{
    if (!bitmapFile.IsEmpty()) return BitmapFileItem(bitmapFile);
    if (document) return DocumentItem(*document);
    return picture.value_or(PictureItem{});
}

ImageFile ReadImageFile(const std::string& path, const PictureArgs& options)
{
    ImageFile image;
    if (InputKindOf(path) == ScreenFileKind::Document) {
        if (options.given) {
            image.error = path + ": picture options apply to pictures, not to documents";
            return image;
        }
        ZelDocument document = ReadZelFile(path);
        image.error = DocumentProblem(path, document.status);
        if (image.Ok()) image.document = std::move(document);
        return image;
    }
    if (InputKindOf(path) == ScreenFileKind::RawPanel) {
        image.error = path + ": a raw panel file is a whole screen, not an image to place";
        return image;
    }
    if (InputKindOf(path) == ScreenFileKind::BitmapFile && !options.given) {
        if (!QFileInfo::exists(QString::fromStdString(path))) {
            image.error = path + ": no such file";
            return image;
        }
        image.bitmapFile = LoadMonoBitmapFile(path);
        if (image.bitmapFile.IsEmpty())
            image.error = path + ": not a Windows bitmap file that can be read";
        return image;
    }
    if (!IsBuiltInPictureFile(path)) {
        ShowImagePlugins();
        PrepareForPictureFile(path);
    }
    PictureImport picture = PictureImport::Open(path, options.options.fit);
    if (!picture.Ok()) {
        image.error = picture.ProblemMessage();
        return image;
    }
    image.picture = MakePictureItem(picture, options.options);
    if (ConvertedOf(*image.picture)->picture.IsEmpty())
        image.error = path + ": the picture cannot be converted";
    return image;
}

bool ReadFileScreen(const std::string& path, const PictureArgs& options, Screen& screen,
                    std::string& error)
{
    if (InputKindOf(path) == ScreenFileKind::RawPanel) {
        if (options.given) {
            error = path + ": picture options apply to pictures, not to raw panel files";
            return false;
        }
        const RawPanelImage raw = ReadRawPanelFile(path);
        if (raw.status != LoadStatus::Loaded) {
            error = raw.status == LoadStatus::Missing      ? path + ": no such file"
                    : raw.status == LoadStatus::Unreadable ? path + ": cannot be read"
                                                           : path + ": not a raw panel file";
            return false;
        }
        screen = Screen::OfRaster(raw.frame);
        return true;
    }
    const ImageFile image = ReadImageFile(path, options);
    if (!image.Ok()) {
        error = image.error;
        return false;
    }
    screen = Screen{};
    screen.items.push_back(ShareItem(ScreenItem{image.Origin(), Blend::Ink, image.Kind()}));
    return true;
}

std::optional<ScreenOutput> OutputKindOf(const std::string& path)
{
    if (EndsWithIgnoringCase(path, ".zel")) return ScreenOutput::Document;
    if (EndsWithIgnoringCase(path, ".bin")) return ScreenOutput::RawPanel;
    if (EndsWithIgnoringCase(path, ".png")) return ScreenOutput::Png;
    if (EndsWithIgnoringCase(path, ".pbm")) return ScreenOutput::Pbm;
    return std::nullopt;
}

SaveResult SaveScreen(const std::string& path, ScreenOutput kind, const PanelFrame& screen,
                      const std::optional<Rect>& part)
{
    switch (kind) {
    case ScreenOutput::Document:
        return WriteZelFile(path, screen,
                            part ? std::optional<ZelSegment>(ZelSegment{
                                       part->left, part->top, part->Width(), part->Height()})
                                 : std::nullopt);
    case ScreenOutput::RawPanel:
        return WriteRawPanelFile(path, screen);
    case ScreenOutput::Png:
    case ScreenOutput::Pbm: {
        const MonoPicture picture = part ? MonoPictureFromFrame(screen, part->left, part->top,
                                                                part->Width(), part->Height())
                                         : MonoPictureFromFrame(screen);
        return SaveMonoPicture(path, picture,
                               kind == ScreenOutput::Png ? ExportFormat::Png : ExportFormat::Pbm);
    }
    }
    return {};
}
