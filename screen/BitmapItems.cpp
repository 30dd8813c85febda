/*
 * Builds BitmapItem values for the four loaded sources. Documents and icons carry a ZelDocument
 * held in a SharedValue, while bitmap files and raw panels carry a Bitmap. IconItem and
 * RawPanelItem build on DocumentItem and BitmapFileItem and then overwrite the source tag.
 */
#include "screen/BitmapItems.h"

#include <algorithm>

BitmapItem DocumentItem(ZelDocument document)
{
    BitmapItem item;
    item.source = BitmapSource::Document;
    item.document = SharedValue<ZelDocument, SameDocument>(std::move(document));
    return item;
}

BitmapItem IconItem(const Rect& rect, std::span<const std::uint8_t> rows)
{
    ZelDocument document;
    document.status = LoadStatus::Loaded;
    document.header.left = static_cast<std::uint16_t>(rect.left);
    document.header.top = static_cast<std::uint16_t>(rect.top);
    document.header.right = static_cast<std::uint16_t>(rect.right);
    document.header.bottom = static_cast<std::uint16_t>(rect.bottom);
    // Width() / 8 bytes a row times Height() rows. For example, 64 by 10 gives 8 × 10 = 80 bytes.
    // Rows past that are dropped, and fewer rows leave the body short.
    const std::size_t used = static_cast<std::size_t>(document.header.Width() / 8) *
                             static_cast<std::size_t>(document.header.Height());
    document.packed.assign(rows.begin(), rows.begin() + std::min(used, rows.size()));
    BitmapItem item = DocumentItem(std::move(document));
    item.source = BitmapSource::Icon;
    return item;
}

BitmapItem BitmapFileItem(Bitmap pixels)
{
    BitmapItem item;
    item.source = BitmapSource::BitmapFile;
    item.pixels = SharedValue<Bitmap, SameBitmap>(std::move(pixels));
    return item;
}

BitmapItem RawPanelItem(const PanelFrame& frame)
{
    BitmapItem item = BitmapFileItem(Bitmap(kPanelWidth, kPanelHeight, 1, frame.data()));
    item.source = BitmapSource::RawPanel;
    return item;
}
