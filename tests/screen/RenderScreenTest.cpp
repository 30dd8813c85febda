// The one composition: an item drawn over a screen's pixels gives the screen with that item,
// black wins unless an item is opaque, what the opaque blend whitens, and what the reports
// say of where each item went and whether the panel cuts it.
#include "screen/RenderScreen.h"
#include "tests/screen/ScreenSamples.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// A screen with a few items over the busy base, for more items to be drawn over.
Screen LabelScreen()
{
    Screen screen = Screen::OfRaster(BusyFrame());
    screen.items.push_back(ShareItem(Item({150, 4}, QrItem{"label", {}})));
    screen.items.push_back(ShareItem(Item({4, 4}, TextItem{"Lot 7"}, Blend::Opaque)));
    return screen;
}

PanelFrame AllBlack()
{
    PanelFrame frame;
    frame.fill(0x00);
    return frame;
}

} // namespace

TEST(RenderScreen, AnItemOverAScreensPixelsGivesTheScreenWithIt)
{
    const Screen screen = LabelScreen();
    const PanelFrame under = RenderScreen(screen).pixels;
    for (const ScreenItem& item : EveryKind()) {
        for (const Blend blend : {Blend::Ink, Blend::Opaque}) {
            ScreenItem drawn = item;
            drawn.blend = blend;
            SCOPED_TRACE(::testing::PrintToString(drawn));
            PanelFrame pixels = under;
            const ItemReport composed = ComposeItem(pixels, drawn);
            ASSERT_TRUE(composed.Drawn()) << composed.error;
            const ScreenRender whole = RenderScreen(screen.With(ShareItem(drawn)));
            EXPECT_EQ(Differing(whole.pixels, pixels), 0);
            ASSERT_EQ(whole.items.size(), 3u);
            EXPECT_EQ(whole.items[2].box, composed.box);
            // Every item shows.
            EXPECT_GT(Differing(pixels, under), 0);
        }
    }
}

TEST(RenderScreen, InkAddsBlackAndOpaqueWhitensTheBoxAndItsQuietZone)
{
    struct Case
    {
        ScreenItem item;
        int quietX, quietY; // pixels of quiet zone on each side
    };
    const Case cases[] = {
        {Item({100, 60}, QrItem{"Quillon", {}}), 16, 16},
        {Item({20, 100}, Pdf417Item{"SN 000123", {}}), 4, 4},
        {Item({60, 100}, ItfItem{"0123456789", {}}), 20, 0},
        {Item({40, 40}, TextItem{"Lot 42"}), 0, 0},
        {Item({50, 50}, FigureItem{FigureShape::Ellipse, {60, 40}}), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.item));
        // Ink over black: black stays black everywhere.
        PanelFrame ink = AllBlack();
        ASSERT_TRUE(ComposeItem(ink, c.item).Drawn());
        EXPECT_EQ(BlackCount(ink), kPanelWidth * kPanelHeight);

        // Opaque over black: inside the box the item as drawn on white, the quiet zone
        // around it white, black beyond.
        ScreenItem opaque = c.item;
        opaque.blend = Blend::Opaque;
        PanelFrame alone = WhiteFrame();
        ComposeItem(alone, c.item);
        PanelFrame pixels = AllBlack();
        const ItemReport report = ComposeItem(pixels, opaque);
        const Rect& box = report.box;
        EXPECT_EQ(report.quietBox, (Rect{box.left - c.quietX, box.top - c.quietY,
                                         box.right + c.quietX, box.bottom + c.quietY}));
        for (int y = 0; y < kPanelHeight; ++y)
            for (int x = 0; x < kPanelWidth; ++x) {
                const bool expected = box.Contains(x, y)               ? Black(alone, x, y)
                                      : report.quietBox.Contains(x, y) ? false
                                                                       : true;
                ASSERT_EQ(Black(pixels, x, y), expected) << x << ", " << y;
            }
    }
}

TEST(RenderScreen, ReportsSayWhereItemsWentAndWhetherThePanelCutsThem)
{
    struct Case
    {
        const char* what;
        ScreenItem item;
        Point placed;
        Rect box; // empty: not checked
        PanelFit fit;
    };
    const Case cases[] = {
        // A QR Code of 21 modules at the right edge comes back onto the panel.
        {"QR Code moved",
         Item({300, 3}, QrItem{"Quillon", {}}),
         {235, 3},
         {235, 3, 319, 87},
         PanelFit::Whole},
        // PDF417 keeps its x: a wide symbol right of the middle is cut.
        {"PDF417 cut",
         Item({100, 190}, Pdf417Item{"SN 000123", {}}),
         {100, 190},
         {},
         PanelFit::Cut},
        // Interleaved 2 of 5: the box runs from the start pattern to the stop pattern.
        {"ITF whole",
         Item({118, 175}, ItfItem{"0123456789", {}}),
         {118, 175},
         {126, 175, 282, 235},
         PanelFit::Whole},
        // 30 digits are longer than the 180 modules drawn: cut there, on the panel.
        {"ITF longer than drawn",
         Item({0, 100}, ItfItem{std::string(30, '7'), {}}),
         {0, 100},
         {},
         PanelFit::Cut},
        {"text whole", Item({0, 0}, TextItem{"AB"}), {0, 0}, {}, PanelFit::Whole},
        {"text cut", Item({-3, 0}, TextItem{"AB"}), {-3, 0}, {}, PanelFit::Cut},
        {"text off", Item({400, 10}, TextItem{"AB"}), {400, 10}, {}, PanelFit::Off},
        {"blank text covers nothing",
         Item({500, 500}, TextItem{"   "}),
         {500, 500},
         {},
         PanelFit::Whole},
        {"bitmap file cut",
         Item({-20, 0}, BitmapFileItem(Checker(100, 60))),
         {-20, 0},
         {-20, 0, 80, 60},
         PanelFit::Cut},
        {"bitmap file off",
         Item({0, 240}, BitmapFileItem(Checker(100, 60))),
         {0, 240},
         {0, 240, 100, 300},
         PanelFit::Off},
        {"document whole",
         Item({288, 208}, DocumentItem(Document(BusyFrame(), ZelSegment{288, 208, 32, 32}))),
         {288, 208},
         {288, 208, 320, 240},
         PanelFit::Whole},
        {"line along the panel",
         Item({0, 0}, FigureItem{FigureShape::Line, {320, 240}}),
         {0, 0},
         {0, 0, 320, 240},
         PanelFit::Whole},
        {"rectangle far off",
         Item({2'000'000'000, 0}, FigureItem{FigureShape::Rectangle, {10, 10}}),
         {2'000'000'000, 0},
         {},
         PanelFit::Off},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ItemReport report = MeasureItem(c.item);
        ASSERT_TRUE(report.Drawn()) << report.error;
        EXPECT_EQ(report.placed, c.placed);
        if (!c.box.IsEmpty()) {
            EXPECT_EQ(report.box, c.box);
        }
        EXPECT_EQ(report.fit, c.fit);
        // The composition reports the same.
        PanelFrame pixels = WhiteFrame();
        const ItemReport composed = ComposeItem(pixels, c.item);
        EXPECT_EQ(composed.box, report.box);
        EXPECT_EQ(composed.fit, report.fit);
        // Nothing of an item off the panel shows.
        if (c.fit == PanelFit::Off) {
            EXPECT_EQ(BlackCount(pixels), 0);
        }
    }
}

TEST(RenderScreen, AnItemThatCannotBeDrawnSaysWhyAndDrawsNothing)
{
    const std::vector<std::uint8_t> notAPicture = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    const struct
    {
        ScreenItem item;
        const char* says;
    } cases[] = {
        {Item({0, 0}, QrItem{std::string(3000, 'x'), {}}), "no QR Code symbol"},
        {Item({0, 0}, QrItem{"", {}}), "no QR Code symbol"},
        {Item({0, 0}, Pdf417Item{"", {}}), "no PDF417 symbol"},
        {Item({0, 0}, Pdf417Item{std::string(1200, 'x'), {}}), "no PDF417 symbol"},
        {Item({0, 0}, ItfItem{"12a4", {}}), "digits only"},
        {Item({0, 0}, ItfItem{std::string(100, '1'), {}}), "at most 98 digits"},
        {Item({0, 0}, Picture(notAPicture)), "photo.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.item));
        const ScreenRender render = RenderScreen(LabelScreen().With(ShareItem(c.item)));
        EXPECT_NE(render.items[2].error.find(c.says), std::string::npos) << render.items[2].error;
        EXPECT_EQ(render.pixels, RenderScreen(LabelScreen()).pixels);
    }
}

TEST(RenderScreen, ScreensSharedBetweenThreadsRenderAlike)
{
    // The screens of the history are shared: the items' kept symbols and pictures are made
    // once, whichever thread asks first.
    Screen screen = LabelScreen();
    for (const ScreenItem& item : EveryKind()) screen.items.push_back(ShareItem(item));
    std::vector<PanelFrame> results(4);
    std::vector<std::thread> threads;
    for (PanelFrame& result : results)
        threads.emplace_back([&screen, &result] { result = RenderScreen(screen).pixels; });
    for (std::thread& t : threads) t.join();
    const PanelFrame alone = RenderScreen(screen).pixels;
    for (const PanelFrame& result : results) EXPECT_EQ(Differing(result, alone), 0);
}
