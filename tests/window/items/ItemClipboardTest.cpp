// Items through the system clipboard as a user copies and pastes them: this program gets the
// items back, another program gets a picture a barcode reader reads, and what is not ours is
// a picture for Import Picture or nothing.
#include "window/items/ItemClipboard.h"

#include "screen/ItemSelection.h"
#include "screen/RenderScreen.h"
#include "support/BarcodeReader.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

// Wraps a new item in a shared ItemRef; the blend is Ink unless a test asks for another.
ItemRef Shared(Point at, ItemKind kind, Blend blend = Blend::Ink)
{
    return ShareItem(ScreenItem{at, blend, std::move(kind)});
}

// What a copy leaves on the system clipboard, as the window will put it there.
const QMimeData* CopyToClipboard(const std::vector<ItemRef>& items)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The clipboard takes ownership of the released data; reading mimeData() back checks what it
    // really holds.
    clipboard->setMimeData(ItemsMimeData(items).release());
    return clipboard->mimeData();
}

TEST(ItemClipboard, CopiedItemsComeBackAsItemsAndOthersGetTheirPicture)
{
    TextItem installed("Lot \"7\"\n{serial}");
    // An installed font, quotes and a line break check that these fields survive the round trip.
    installed.font = FontChoice::Installed("DejaVu Sans", 16);
    const std::vector<ItemRef> items{
        Shared({30, 20}, QrItem{"https://zelmont.invalid/7", {}}),
        Shared({180, 30}, installed, Blend::Opaque),
        Shared({180, 90}, FigureItem{FigureShape::FilledEllipse, {40, 20}}),
    };
    const QMimeData* data = CopyToClipboard(items);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat(QString::fromLatin1(kItemsMimeType)));

    const ClipboardContent back = ReadClipboard(data);
    ASSERT_EQ(back.kind, ClipboardContent::Kind::Items) << back.error;
    ASSERT_EQ(back.items.size(), items.size());
    // Items are compared by what they point to, so equal items pass even as distinct objects.
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(*back.items[i], *items[i]);

    // The picture: the items alone, cut to their boxes (the symbol's with its quiet zone),
    // and the symbol reads.
    ASSERT_TRUE(data->hasImage());
    const QImage picture = qvariant_cast<QImage>(data->imageData());
    // The expected size is the union of every item's quiet box, starting from the first: boxes
    // (30,20)-(80,70) and (180,30)-(260,50) give (30,20)-(260,70).
    Rect all = MeasureItem(*items[0]).quietBox;
    for (const ItemRef& item : items) {
        const Rect box = MeasureItem(*item).quietBox;
        all = Rect{std::min(all.left, box.left), std::min(all.top, box.top),
                   std::max(all.right, box.right), std::max(all.bottom, box.bottom)};
    }
    EXPECT_EQ(picture.width(), all.Width());
    EXPECT_EQ(picture.height(), all.Height());
    Screen alone;
    alone.items = items;
    // The same items rendered alone on a blank screen; each picture pixel is compared with the
    // panel bit at the picture's offset inside that render.
    const PanelFrame pixels = RenderScreen(alone).pixels;
    int differ = 0;
    for (int y = 0; y < all.Height(); ++y)
        for (int x = 0; x < all.Width(); ++x) {
            const int X = all.left + x, Y = all.top + y;
            // Bit 7 - X % 8 of the byte, most significant bit first, set for white.
            const bool white =
                (pixels[static_cast<std::size_t>(Y) * kPanelFrameStride + X / 8] >> (7 - X % 8)) &
                1;
            // A picture pixel brighter than 127 counts as white.
            differ += white != (qGray(picture.pixel(x, y)) > 127);
        }
    EXPECT_EQ(differ, 0) << "the picture is the panel's pixels there";
    // The cropped picture alone must decode to the QR Code's data, so the quiet zone and scale
    // survive the crop.
    const ReadResult read = ReadWithZxing(picture, ZXing::BarcodeFormat::QRCode);
    ASSERT_TRUE(read.found) << read.error;
    EXPECT_EQ(read.text, "https://zelmont.invalid/7");
}

TEST(ItemClipboard, WhatIsNotOursIsAPictureOrNothing)
{
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(qRgb(200, 40, 40));
    // Builds a new QMimeData and lets the given lambda fill it.
    const auto mime = [](auto fill) {
        auto data = std::make_unique<QMimeData>();
        fill(*data);
        return data;
    };
    struct Case
    {
        const char* name;
        std::unique_ptr<QMimeData> data;
        ClipboardContent::Kind kind;
        bool error;
    };
    // Each case pairs what is on the clipboard with the kind expected back and whether an error is
    // expected. A damaged items payload falls back to its picture when it carries one.
    Case cases[] = {
        {"a picture from another program", mime([&](QMimeData& d) { d.setImageData(photo); }),
         ClipboardContent::Kind::Picture, false},
        {"a text", mime([](QMimeData& d) { d.setText("{\"version\": 1, \"items\": []}"); }),
         ClipboardContent::Kind::Nothing, false},
        {"our type damaged, with a picture", mime([&](QMimeData& d) {
             // Cut off in the middle of an item, so the items payload fails to parse.
             d.setData(kItemsMimeType, "{\"version\": 1, \"items\": [{\"kind\": \"qr\"");
             d.setImageData(photo);
         }),
         ClipboardContent::Kind::Picture, true},
        {"our type of an unknown kind", mime([](QMimeData& d) {
             d.setData(kItemsMimeType, "{\"version\": 1, \"items\": [{\"kind\": \"star\"}]}");
         }),
         ClipboardContent::Kind::Nothing, true},
        {"nothing", nullptr, ClipboardContent::Kind::Nothing, false},
    };
    for (Case& c : cases) {
        const QMimeData* data = c.data.get();
        if (c.data) {
            // Set through the clipboard as a copy does; the last case is read straight from a null
            // pointer.
            QGuiApplication::clipboard()->setMimeData(c.data.release());
            data = QGuiApplication::clipboard()->mimeData();
        }
        const ClipboardContent content = ReadClipboard(data);
        EXPECT_EQ(content.kind, c.kind) << c.name;
        EXPECT_EQ(!content.error.empty(), c.error) << c.name << ": " << content.error;
        // Only a picture result carries bytes to check.
        if (content.kind != ClipboardContent::Kind::Picture) continue;
        // Import Picture reads it as a file: the same picture.
        QImage again;
        // The picture bytes must load as an image with the photo's size and the same colour at a
        // sampled pixel.
        ASSERT_TRUE(again.loadFromData(content.picture.bytes.data(),
                                       static_cast<int>(content.picture.bytes.size())))
            << c.name;
        EXPECT_EQ(again.size(), photo.size());
        EXPECT_EQ(again.pixel(10, 10), photo.pixel(10, 10));
    }
}

TEST(ItemClipboard, CopyThenPasteOntoTheSameScreenLandsBesideTheOriginals)
{
    Screen screen;
    screen.items = {Shared({20, 20}, QrItem{"one", {}}), Shared({200, 40}, TextItem{"two"})};
    // Selection {1, 5}: index 5 is past the two items, so only item 1 is copied.
    const ClipboardContent back =
        ReadClipboard(CopyToClipboard(SelectedItems(screen, ItemSelection({1, 5}))));
    ASSERT_EQ(back.kind, ClipboardContent::Kind::Items);
    const SelectionEdit pasted = PasteItems(screen, back.items);
    ASSERT_EQ(pasted.screen.items.size(), 3u);
    // The pasted copy lands 10 px right of and below its original at (200, 40), and it becomes the
    // only selection.
    EXPECT_EQ(pasted.screen.items[2]->at, (Point{210, 50}));
    EXPECT_EQ(pasted.selection, ItemSelection({2}));
    // An empty item list gives no clipboard data at all.
    EXPECT_TRUE(ItemsMimeData({}) == nullptr);
}

} // namespace
