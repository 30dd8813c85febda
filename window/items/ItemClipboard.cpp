/*
 * Puts items on the clipboard as design JSON under the program's own MIME type, together with a
 * black-and-white picture, and reads clipboard data back as items or a PNG. ItemsPicture renders
 * the items on a screen of their own and copies the pixels inside the union of their quiet boxes,
 * clipped to the panel. ReadClipboard prefers the program's format and falls back to the image.
 */
#include "window/items/ItemClipboard.h"

#include "screen/RenderScreen.h"

#include <QBuffer>
#include <QMimeData>

namespace {

constexpr Rect kPanel{0, 0, kPanelWidth, kPanelHeight};

// The frame holds one bit per pixel, most significant bit first, at kPanelFrameStride bytes per
// row, and a clear bit is black. For example, x = 10 reads byte 1 of the row and shifts by 7 - 2 =
// 5.
bool Black(const PanelFrame& frame, int x, int y)
{
    return !((frame[static_cast<std::size_t>(y) * kPanelFrameStride + x / 8] >> (7 - x % 8)) & 1);
}

std::vector<std::uint8_t> PngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed encode gives an empty vector, which ReadClipboard treats as no picture.
    if (!image.save(&buffer, "PNG")) return {};
    return {bytes.begin(), bytes.end()};
}

} // namespace

QImage ItemsPicture(const std::vector<ItemRef>& items)
{
    Screen alone;
    alone.items = items;
    const ScreenRender render = RenderScreen(alone);
    Rect area;
    for (const ItemReport& report : render.items) {
        // A symbol keeps its quiet zone, so that a reader finds it in the picture.
        const Rect box = Intersect(report.quietBox, kPanel);
        if (box.IsEmpty()) continue;
        // The area grows to the smallest rectangle that holds every clipped quiet box; boxes
        // wholly off the panel add nothing.
        area = area.IsEmpty()
                   ? box
                   : Rect{std::min(area.left, box.left), std::min(area.top, box.top),
                          std::max(area.right, box.right), std::max(area.bottom, box.bottom)};
    }
    // Items that cover nothing on the panel give a null image, and ItemsMimeData then sets no
    // image data.
    if (area.IsEmpty()) return {};
    QImage image(area.Width(), area.Height(), QImage::Format_RGB32);
    for (int y = 0; y < area.Height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < area.Width(); ++x)
            row[x] = Black(render.pixels, area.left + x, area.top + y) ? qRgb(0, 0, 0)
                                                                       : qRgb(255, 255, 255);
    }
    return image;
}

std::unique_ptr<QMimeData> ItemsMimeData(const std::vector<ItemRef>& items)
{
    // No items means no clipboard entry at all.
    if (items.empty()) return nullptr;
    Screen copied;
    copied.items = items;
    const std::string design = WriteDesign(copied);
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(kItemsMimeType),
                  QByteArray(design.data(), static_cast<qsizetype>(design.size())));
    const QImage picture = ItemsPicture(items);
    if (!picture.isNull()) data->setImageData(picture);
    return data;
}

ClipboardContent ReadClipboard(const QMimeData* data, const DesignReadOptions& options)
{
    ClipboardContent content;
    if (!data) return content;
    const QString type = QString::fromLatin1(kItemsMimeType);
    if (data->hasFormat(type)) {
        const QByteArray bytes = data->data(type);
        const DesignRead read = ReadDesign(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                          static_cast<std::size_t>(bytes.size())),
            options);
        if (read.Ok() && !read.screen.items.empty()) {
            content.kind = ClipboardContent::Kind::Items;
            content.items = read.screen.items;
            return content;
        }
        // An empty design counts as an error too. The error is kept even when a picture beside the
        // items is then taken.
        content.error = read.Ok() ? "the clipboard's items are none" : read.error;
    }
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        std::vector<std::uint8_t> png =
            image.isNull() ? std::vector<std::uint8_t>{} : PngBytes(image);
        if (!png.empty()) {
            content.kind = ClipboardContent::Kind::Picture;
            content.picture = PictureSource{"clipboard.png", std::move(png)};
        }
    }
    return content;
}
