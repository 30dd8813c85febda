// Pixel edits go into the base beneath the items where the screen then shows exactly the
// edited pixels, and flatten it where it would not.
#include "screen/RasterEdit.h"
#include "screen/RenderScreen.h"
#include "tests/screen/ScreenSamples.h"

#include <gtest/gtest.h>

namespace {

// Toggles one pixel of a frame packed one bit a pixel, leftmost pixel in the high bit. For x = 30,
// y = 2 it XORs mask 0x80 >> 6 = 0x02 into byte 2 * kPanelFrameStride + 3. The toggle works in
// either direction, and the test checks that the colour changed before each edit.
void Flip(PanelFrame& frame, int x, int y)
{
    frame[static_cast<std::size_t>(y) * kPanelFrameStride + x / 8] ^=
        static_cast<std::uint8_t>(0x80 >> (x % 8));
}

} // namespace

TEST(RasterEdit, EditsGoBeneathTheItemsWhereThePixelsStayAsEdited)
{
    Screen screen = Screen::OfRaster(BusyFrame());
    screen.items.push_back(
        ShareItem(Item({20, 20}, FigureItem{FigureShape::FilledRectangle, {40, 40}})));
    screen.items.push_back(ShareItem(Item({100, 60}, QrItem{"Quillon", {}}, Blend::Opaque)));
    const PanelFrame shown = RenderScreen(screen).pixels;
    // The quiet box of the opaque QR Code, so the last case can put a pixel two in from its
    // corner, inside the zone the opaque blend whitens.
    const Rect quiet = MeasureItem(*screen.items[1]).quietBox;

    struct Case
    {
        const char* what;
        Point pixel;
        bool keepsItems;
    };
    const Case cases[] = {
        {"a white pixel turned black, nothing over it", {5, 200}, true},
        {"a black pixel of the base turned white", {0, 0}, true},
        {"a pixel turned white under the filled rectangle", {30, 30}, false},
        {"a pixel turned black in the opaque symbol's quiet zone",
         {quiet.left + 2, quiet.top + 2},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case edits a fresh copy of the shown frame, so the edit differs from the render by
        // exactly one pixel.
        PanelFrame edited = shown;
        Flip(edited, c.pixel.x, c.pixel.y);
        ASSERT_NE(Black(edited, c.pixel.x, c.pixel.y), Black(shown, c.pixel.x, c.pixel.y));
        const Screen after = ApplyRasterEdit(screen, shown, edited);
        EXPECT_EQ(Differing(RenderScreen(after).pixels, edited), 0);
        // A pixel that an item would cover or whiten cannot be kept by the base alone, so such a
        // screen comes back with no items. Otherwise every item stays.
        EXPECT_EQ(after.items.size(), c.keepsItems ? screen.items.size() : 0u);
        if (c.keepsItems) {
            // Kept items are the same shared objects, not copies.
            EXPECT_EQ(after.items[1].get(), screen.items[1].get());
        }
    }
}
