/*
 * Turns a command-line path into bytes, a file kind, an image to place or a whole screen, and
 * saves a frame to a file or standard output. InputKindOf settles the kind first. ReadImageFile
 * then branches on that kind to documents, Windows bitmap files or converted pictures, and
 * ReadFileScreen wraps a raw panel file or that image into a Screen. Each reader stops at its
 * first problem with a message naming the file.
 */
#include "cli/ScreenFiles.h"

#include "cli/GuiForPictures.h"
#include "cli/ImagePlugins.h"
#include "panel/BitmapFile.h"
#include "picture/BmpEnd.h"
#include "picture/PictureExport.h"
#include "picture/PictureImport.h"
#include "picture/PictureLimits.h"
#include "platform/files/FileBytes.h"
#include "platform/files/FileNames.h"
#include "screen/BitmapItems.h"
#include "screen/ItemSymbols.h"

namespace {

// The message for a document's load status. Loaded gives an empty string, which the caller takes
// as no problem.
std::string DocumentProblem(const std::string& name, LoadStatus status)
{
    switch (status) {
    case LoadStatus::Missing:
        return name + ": no such file";
    case LoadStatus::Unreadable:
        return name + ": cannot be read";
    case LoadStatus::TooLong:
        return name + ": not a picture document (longer than 25000 bytes)";
    case LoadStatus::BadFormat:
        return name + ": not a picture document (its header is damaged)";
    case LoadStatus::Loaded:
        break;
    }
    return {};
}

std::string RawPanelProblem(const std::string& name, LoadStatus status)
{
    switch (status) {
    case LoadStatus::Missing:
        return name + ": no such file";
    case LoadStatus::Unreadable:
        return name + ": cannot be read";
    case LoadStatus::TooLong:
    case LoadStatus::BadFormat:
        return name + ": not a raw panel file";
    case LoadStatus::Loaded:
        break;
    }
    return {};
}

// A document or a raw panel file, whole: what the window would load, refused when it holds
// less than its header promises.
bool ReadWholeScreenFile(const std::string& path, ScreenFileKind kind, const FileSource& source,
                         ScreenFileContent& content, std::string& error)
{
    const std::string name = StandardFiles::Shown(path, false);
    // Standard input cannot be reopened by path, so its bytes are read up to kMaxPictureFileBytes
    // and parsed from memory. A named file is parsed by path.
    if (StandardFiles::IsStream(path)) {
        std::vector<std::uint8_t> bytes;
        if (!ReadInputBytes(path, kMaxPictureFileBytes, source, bytes, error)) return false;
        content = ReadScreenFile(kind, std::span<const std::uint8_t>(bytes));
    } else {
        content = ReadScreenFile(kind, path);
    }
    const bool document = kind == ScreenFileKind::Document;
    // A load failure is reported first. Only a loaded file is then judged whole, and otherwise
    // shortfall says what its header promised but the file lacks.
    error =
        document ? DocumentProblem(name, content.status) : RawPanelProblem(name, content.status);
    if (!error.empty()) return false;
    if (content.Whole()) return true;
    error = name + (document ? ": a damaged picture document: " : ": a damaged raw panel file: ") +
            content.shortfall;
    return false;
}

} // namespace

bool ReadInputBytes(const std::string& path, std::size_t maxBytes, const FileSource& source,
                    std::vector<std::uint8_t>& bytes, std::string& error)
{
    // For "-", the FileSource's standard stream supplies the bytes and its own error. Otherwise
    // ReadFileBytes' status becomes a message, and any status other than the three named ones
    // counts as unreadable.
    if (StandardFiles::IsStream(path)) return source.standard.ReadInput(maxBytes, bytes, error);
    FileBytes file = ReadFileBytes(path, maxBytes);
    switch (file.status) {
    case LoadStatus::Loaded:
        bytes = std::move(file.bytes);
        return true;
    case LoadStatus::Missing:
        error = path + ": no such file";
        return false;
    case LoadStatus::TooLong:
        error = path + ": longer than " + std::to_string(maxBytes) + " bytes";
        return false;
    default:
        error = path + ": cannot be read";
        return false;
    }
}

bool InputKindOf(const std::string& path, const std::optional<std::string>& format,
                 ScreenFileKind& kind, std::string& error)
{
    // The name's ending is tried first, so --format is ignored for a named file with a known
    // ending. "-" has no ending and starts as Unknown.
    kind = StandardFiles::IsStream(path) ? ScreenFileKind::Unknown : ScreenFileKindOf(path);
    if (kind != ScreenFileKind::Unknown) return true;
    if (format) {
        kind = ScreenFileKindOfType(*format);
        if (kind != ScreenFileKind::Unknown) return true;
        error = "--format " + *format +
                ": not a type of file (zel, bin, bmp, png, jpg, gif, pbm, pgm, ppm, webp, tiff, "
                "svg)";
        return false;
    }
    if (StandardFiles::IsStream(path)) {
        error = "standard input (-) has no name to tell its type: give one with --format";
        return false;
    }
    // Its content decides.
    kind = ScreenFileKind::Picture;
    return true;
}

Point ImageFile::Origin() const
{
    if (document) return {document->header.left, document->header.top};
    return {0, 0};
}

ItemKind ImageFile::Kind() const
{
    // When more than one is set, a non-empty bitmap wins, then a document, then the picture. An
    // ImageFile holding none yields a default PictureItem.
    if (!bitmapFile.IsEmpty()) return BitmapFileItem(bitmapFile);
    if (document) return DocumentItem(*document);
    return picture.value_or(PictureItem{});
}

ImageFile ReadImageFile(const std::string& path, const PictureArgs& options,
                        const FileSource& source)
{
    ImageFile image;
    const std::string name = StandardFiles::Shown(path, false);
    ScreenFileKind kind;
    if (!InputKindOf(path, source.format, kind, image.error)) return image;
    if (kind == ScreenFileKind::Document) {
        // Picture options given for a document end the read with an error before the file is
        // opened.
        if (options.given) {
            image.error = name + ": picture options apply to pictures, not to documents";
            return image;
        }
        ScreenFileContent content;
        if (ReadWholeScreenFile(path, kind, source, content, image.error))
            image.document = std::move(content.document);
        return image;
    }
    if (kind == ScreenFileKind::RawPanel) {
        image.error = name + ": a raw panel file is a whole screen, not an image to place";
        return image;
    }
    // A .bmp is drawn as it is only without picture options. With them it falls through and is
    // converted like any other picture.
    if (kind == ScreenFileKind::BitmapFile && !options.given) {
        std::vector<std::uint8_t> bytes;
        if (!ReadInputBytes(path, kMaxPictureFileBytes, source, bytes, image.error)) return image;
        image.bitmapFile = DecodeMonoBitmapFile(std::span<const std::uint8_t>(bytes));
        // There are two failures here: bytes that do not decode give an empty bitmap, and a
        // decoded bitmap whose pixels stop before what its header gives is refused as damaged.
        if (image.bitmapFile.IsEmpty())
            image.error = name + ": not a Windows bitmap file that can be read";
        else if (BmpEndsEarly(bytes))
            image.error = name + ": a damaged Windows bitmap file: its pixels stop before the "
                                 "end of the picture its header gives";
        return image;
    }

    PictureImport picture;
    if (StandardFiles::IsStream(path)) {
        std::vector<std::uint8_t> bytes;
        if (!ReadInputBytes(path, kMaxPictureFileBytes, source, bytes, image.error)) return image;
        // Formats the built-in import does not read are prepared through the image plugins first.
        // The check is made on the bytes for "-" and on the file for a named path.
        if (!IsBuiltInPicture(bytes)) {
            ShowImagePlugins();
            PrepareForPicture(bytes, "");
        }
        picture = PictureImport::FromBytes(std::move(bytes), name, options.options);
    } else {
        if (!IsBuiltInPictureFile(path)) {
            ShowImagePlugins();
            PrepareForPictureFile(path);
        }
        picture = PictureImport::Open(path, options.options);
    }
    if (!picture.Ok()) {
        image.error = picture.ProblemMessage();
        return image;
    }
    image.picture = MakePictureItem(picture, options.options);
    // A picture that opens but converts to an empty bitmap is still an error, although
    // image.picture stays set.
    if (ConvertedOf(*image.picture)->picture.IsEmpty())
        image.error = name + ": the picture cannot be converted";
    return image;
}

bool ReadFileScreen(const std::string& path, const PictureArgs& options, const FileSource& source,
                    Screen& screen, std::string& error)
{
    ScreenFileKind kind;
    if (!InputKindOf(path, source.format, kind, error)) return false;
    // A raw panel file is the whole screen, so it is handled here before ReadImageFile, which
    // would refuse it.
    if (kind == ScreenFileKind::RawPanel) {
        if (options.given) {
            error = StandardFiles::Shown(path, false) +
                    ": picture options apply to pictures, not to raw panel files";
            return false;
        }
        ScreenFileContent content;
        if (!ReadWholeScreenFile(path, kind, source, content, error)) return false;
        screen = Screen::OfRaster(content.screen);
        return true;
    }
    const ImageFile image = ReadImageFile(path, options, source);
    if (!image.Ok()) {
        error = image.error;
        return false;
    }
    // The screen is reset before its one item is added, so any earlier items are dropped. The item
    // is inked at the image's own origin.
    screen = Screen{};
    screen.items.push_back(ShareItem(ScreenItem{image.Origin(), Blend::Ink, image.Kind()}));
    return true;
}

SaveResult SaveScreen(const std::string& path, ScreenOutput kind, const PanelFrame& screen,
                      const FileSource& source, const std::optional<Rect>& part)
{
    const std::optional<ZelSegment> segment =
        part ? std::optional<ZelSegment>(
                   ZelSegment{part->left, part->top, part->Width(), part->Height()})
             : std::nullopt;
    // A named file goes through SaveScreenFile, and the path is prefixed to its error. "-" is
    // encoded in memory and written to standard output.
    if (!StandardFiles::IsStream(path)) {
        SaveResult saved = SaveScreenFile(path, kind, screen, segment);
        if (!saved.ok) saved.error = "cannot save " + path + ": " + saved.error;
        return saved;
    }
    SaveResult saved;
    const std::vector<std::uint8_t> bytes = EncodeScreenFile(kind, screen, segment);
    // An empty encoding counts as an empty picture: nothing is written and saved.ok stays false.
    if (bytes.empty())
        saved.error = "nothing to write: the picture is empty";
    else
        saved.ok = source.standard.WriteOutput(bytes, saved.error);
    return saved;
}
