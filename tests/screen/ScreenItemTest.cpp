// Items and screens as values: copies equal, changes differ, what an item keeps to draw
// itself takes no part, test messages name them, and copies share their large parts.
#include "screen/RenderScreen.h"
#include "tests/screen/ScreenSamples.h"

#include <gtest/gtest.h>

TEST(ScreenItem, CopiesAreEqualAndEveryChangeDiffers)
{
    const std::vector<ScreenItem> items = EveryKind();
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(::testing::PrintToString(items[i]));
        const ScreenItem copy = items[i];
        EXPECT_EQ(copy, items[i]);
        // Drawn once, an item keeps what it made; it is the same value still.
        PanelFrame pixels = WhiteFrame();
        ASSERT_TRUE(ComposeItem(pixels, items[i]).Drawn());
        EXPECT_EQ(copy, items[i]);
        for (std::size_t j = 0; j < items.size(); ++j)
            if (j != i) {
                EXPECT_NE(items[i], items[j]);
            }

        ScreenItem moved = copy;
        moved.at.x += 1;
        EXPECT_NE(moved, copy);
        ScreenItem opaque = copy;
        opaque.blend = Blend::Opaque;
        EXPECT_NE(opaque, copy);
    }
}

TEST(ScreenItem, KindsCompareByWhatTheyHold)
{
    const std::vector<std::uint8_t> photo = PhotoBytes(64, 48);
    // The same file read twice holds the same picture.
    EXPECT_EQ(Item({0, 0}, Picture(photo)), Item({0, 0}, Picture(photo)));
    PictureOptions brighter;
    brighter.brightness = 10;
    EXPECT_NE(Item({0, 0}, Picture(photo)), Item({0, 0}, Picture(photo, brighter)));
    EXPECT_NE(Item({0, 0}, Picture(photo)), Item({0, 0}, Picture(PhotoBytes(64, 47))));

    EXPECT_EQ(Item({0, 0}, BitmapFileItem(Checker(20, 10))),
              Item({0, 0}, BitmapFileItem(Checker(20, 10))));
    EXPECT_NE(Item({0, 0}, BitmapFileItem(Checker(20, 10))),
              Item({0, 0}, BitmapFileItem(Checker(21, 10))));
    EXPECT_NE(Item({0, 0}, QrItem{"a", {}}), Item({0, 0}, Pdf417Item{"a", {}}));
    EXPECT_NE(Item({0, 0}, FigureItem{FigureShape::Ellipse, {5, 5}}),
              Item({0, 0}, FigureItem{FigureShape::FilledEllipse, {5, 5}}));

    // A white base and none show the same screen.
    Screen none;
    EXPECT_EQ(none, Screen::OfRaster(WhiteFrame()));
    EXPECT_NE(none, Screen::OfRaster(BusyFrame()));
    // Screens compare their items by value, not by address.
    EXPECT_EQ(none.With(ShareItem(Item({1, 2}, TextItem{"x"}))),
              none.With(ShareItem(Item({1, 2}, TextItem{"x"}))));
}

TEST(ScreenItem, TestMessagesNameTheKindPlaceBlendAndData)
{
    EXPECT_EQ(::testing::PrintToString(Item({118, 190}, QrItem{"Lot \"7\"", {}}, Blend::Opaque)),
              "qr at 118, 190 \"Lot \\\"7\\\"\", opaque");
    EXPECT_EQ(::testing::PrintToString(Item({20, 30}, FigureItem{FigureShape::Line, {-5, 10}})),
              "line at 20, 30 to 15, 40, ink");
    const std::string picture = ::testing::PrintToString(Item({0, 12}, Picture(PhotoBytes(8, 8))));
    EXPECT_NE(picture.find("picture at 0, 12 \"photo.png\""), std::string::npos) << picture;
    EXPECT_NE(picture.find("fit fit, dither auto"), std::string::npos) << picture;
    // Bitmaps that differ print differently.
    EXPECT_NE(::testing::PrintToString(Item({0, 0}, BitmapFileItem(Checker(20, 10)))),
              ::testing::PrintToString(Item({0, 0}, BitmapFileItem(Checker(20, 11)))));
}

TEST(ScreenItem, CopiesShareTheirPicture)
{
    const ScreenItem original = Item({0, 0}, Picture(PhotoBytes(120, 90)));
    const PictureItem& picture = std::get<PictureItem>(original.kind);
    const PictureSource* bytes = picture.source.Get();

    // Moved (a copy with a new place): the same file, converted once.
    ScreenItem moved = original;
    moved.at = {40, 30};
    const PictureItem& movedPicture = std::get<PictureItem>(moved.kind);
    EXPECT_EQ(movedPicture.source.Get(), bytes);
    EXPECT_EQ(ConvertedOf(movedPicture).get(), ConvertedOf(picture).get());

    // Screens hold items, not copies of them.
    const ItemRef shared = ShareItem(original);
    Screen screen = Screen{}.With(shared);
    std::vector<Screen> screens(500, screen);
    for (const Screen& s : screens) EXPECT_EQ(s.items[0].get(), shared.get());
    EXPECT_EQ(picture.source.Pointer().use_count(), 3); // original, moved, shared
}
