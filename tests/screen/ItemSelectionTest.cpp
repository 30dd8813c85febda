// The Select tool's logic: what a click picks, and the edits on a selection, each a new
// screen whose render shows the change.
#include "screen/ItemSelection.h"
#include "screen/History.h"
#include "screen/RenderScreen.h"
#include "tests/screen/ScreenSamples.h"

#include <gtest/gtest.h>

namespace {

// Three overlapping items: a filled rectangle, a QR symbol over it, a text away from both.
Screen Overlapping()
{
    // The rectangle covers x 40 to 140 and y 40 to 120, the QR symbol starts inside it at 60,60
    // and lies above it in order, and the text is well away from both.
    Screen screen;
    screen.items.push_back(
        ShareItem(Item({40, 40}, FigureItem{FigureShape::FilledRectangle, {100, 80}})));
    screen.items.push_back(ShareItem(Item({60, 60}, QrItem{"over", {}})));
    screen.items.push_back(ShareItem(Item({200, 180}, TextItem{"Lot 7"})));
    return screen;
}

// The item's box as measured, which can differ from its "at" when an item is shown elsewhere.
Rect BoxOf(const Screen& screen, std::size_t i)
{
    return MeasureItem(*screen.items[i]).box;
}

TEST(ItemSelection, AClickPicksTheTopmostItemUnderThePoint)
{
    const Screen screen = Overlapping();
    const Rect qr = BoxOf(screen, 1);
    const Rect text = BoxOf(screen, 2);
    struct Case
    {
        Point at;
        int item;
    };
    // Boxes are half-open: right - 1 and bottom - 1 are inside the QR symbol, while x = qr.right
    // is past it and hits the rectangle only if it is still left of 140; -1 means no item.
    for (const Case& c : {
             Case{{qr.left, qr.top}, 1}, // the symbol lies over the rectangle
             Case{{qr.right - 1, qr.bottom - 1}, 1},
             Case{{45, 45}, 0}, // the rectangle where the symbol is not
             Case{{qr.right, qr.top}, qr.right < 140 ? 0 : -1},
             Case{{text.left, text.top}, 2},
             Case{{300, 10}, -1}, // nothing there
             Case{{-5, 300}, -1},
         })
        EXPECT_EQ(ItemAt(screen, c.at), c.item) << c.at.x << "," << c.at.y;
}

// Shift toggles one item in or out; a plain click leaves only the item clicked; a plain click on
// nothing empties the selection, while a Shift-click on nothing keeps it.
TEST(ItemSelection, ShiftClickAddsAndTakesOutAClickOnNothingClears)
{
    const Screen screen = Overlapping();
    const Point onRect{45, 45}, onText{BoxOf(screen, 2).left, BoxOf(screen, 2).top};
    ItemSelection s = ClickSelect(screen, {}, onRect, false);
    EXPECT_EQ(s, ItemSelection({0}));
    s = ClickSelect(screen, s, onText, true);
    EXPECT_EQ(s, ItemSelection({0, 2}));
    EXPECT_EQ(ClickSelect(screen, s, {300, 10}, true), s) << "Shift on nothing keeps it";
    // Shift-clicking the already selected rectangle takes it out, leaving {2}.
    s = ClickSelect(screen, s, onRect, true);
    EXPECT_EQ(s, ItemSelection({2}));
    EXPECT_EQ(ClickSelect(screen, s, onRect, false), ItemSelection({0})) << "a plain click: alone";
    EXPECT_TRUE(ClickSelect(screen, s, {300, 10}, false).IsEmpty());
}

TEST(ItemSelection, MovingShowsTheItemsMovedAndLeavesTheOthers)
{
    const Screen screen = Overlapping();
    // Moves items 0 and 2 by 10 right and 3 up; the expected screen below puts them at 40 + 10, 40
    // - 3 = 50,37 and 200 + 10, 180 - 3 = 210,177.
    const SelectionEdit moved = MoveSelection(screen, ItemSelection({0, 2}), 10, -3);
    EXPECT_EQ(moved.selection, ItemSelection({0, 2}));
    EXPECT_EQ(moved.screen.items[1], screen.items[1]) << "the unselected item is shared";
    for (const std::size_t i : {0u, 2u}) {
        const Rect before = BoxOf(screen, i), after = BoxOf(moved.screen, i);
        EXPECT_EQ(after.left, before.left + 10);
        EXPECT_EQ(after.top, before.top - 3);
        EXPECT_EQ(after.Width(), before.Width());
    }
    // The render is the old one's items with the moved ones drawn anew there.
    Screen expected;
    expected.items = {
        ShareItem(Item({50, 37}, FigureItem{FigureShape::FilledRectangle, {100, 80}})),
        screen.items[1], ShareItem(Item({210, 177}, TextItem{"Lot 7"}))};
    EXPECT_EQ(RenderScreen(moved.screen).pixels, RenderScreen(expected).pixels);
    EXPECT_EQ(screen, Overlapping()) << "the screen given is a value, left as it was";
}

TEST(ItemSelection, ANudgeMovesASymbolFromWhereItIsShown)
{
    // Typed far off the panel, the QR Code's rules hold it at the edge: a nudge left shows.
    Screen screen;
    // The QR symbol's rules show it somewhere other than 5000, so moving from 5000 to 4999 would
    // not change what is seen; the nudge must start from the shown box.
    screen.items.push_back(ShareItem(Item({5000, 5}, QrItem{"edge", {}})));
    const ItemReport before = MeasureItem(*screen.items[0]);
    ASSERT_NE(before.placed.x, 5000);
    const SelectionEdit moved = MoveSelection(screen, ItemSelection({0}), -1, 0);
    EXPECT_EQ(MeasureItem(*moved.screen.items[0]).box.left, before.box.left - 1);
}

TEST(ItemSelection, DeleteRaiseAndLowerReorderAndFollowTheItems)
{
    const Screen screen = Overlapping();
    const ItemRef a = screen.items[0], b = screen.items[1], c = screen.items[2];
    struct Case
    {
        const char* name;
        // Each edit takes the screen and selection and returns the new screen together with the
        // selection, which follows the same items.
        SelectionEdit (*edit)(const Screen&, const ItemSelection&);
        std::vector<std::size_t> selected;
        std::vector<ItemRef> order;
        std::vector<std::size_t> after;
    };
    for (const Case& k : {
             // Raising moves each selected item one step up past an unselected one: {0, 1} moves
             // as a run above c, and with {0, 2} only a goes up, since c is already on top; the
             // selection follows to the new indices.
             Case{"delete", DeleteSelection, {0, 2}, {b}, {}},
             Case{"raise one", RaiseSelection, {0}, {b, a, c}, {1}},
             Case{"raise the top", RaiseSelection, {2}, {a, b, c}, {2}},
             Case{"raise a run", RaiseSelection, {0, 1}, {c, a, b}, {1, 2}},
             Case{"raise apart", RaiseSelection, {0, 2}, {b, a, c}, {1, 2}},
             Case{"lower one", LowerSelection, {2}, {a, c, b}, {1}},
             Case{"lower the bottom", LowerSelection, {0}, {a, b, c}, {0}},
             Case{"lower a run", LowerSelection, {1, 2}, {b, c, a}, {0, 1}},
         }) {
        const SelectionEdit edit = k.edit(screen, ItemSelection(k.selected));
        EXPECT_EQ(edit.screen.items, k.order) << k.name;
        EXPECT_EQ(edit.selection, ItemSelection(k.after)) << k.name;
    }
    // An opaque symbol lowered under the filled rectangle is hidden by it.
    Screen opaque = screen;
    opaque.items[1] = ShareItem(Item({60, 60}, QrItem{"over", {}}, Blend::Opaque));
    const SelectionEdit lowered = LowerSelection(opaque, ItemSelection({1}));
    // Counts the 1 bits of the render inside the rectangle, x 40 to 139 and y 40 to 119, taking
    // pixels eight to a byte with the leftmost pixel in the high bit: x = 43 is byte 5, bit 4.
    const auto whiteInRectangle = [](const Screen& s) {
        const PanelFrame pixels = RenderScreen(s).pixels;
        int white = 0;
        for (int y = 40; y < 120; ++y)
            for (int x = 40; x < 140; ++x)
                white += (pixels[static_cast<std::size_t>(y) * kPanelFrameStride + x / 8] >>
                          (7 - x % 8)) &
                         1;
        return white;
    };
    // On top, the opaque symbol puts 1 bits into the filled rectangle; lowered beneath it, the
    // rectangle covers them all.
    EXPECT_GT(whiteInRectangle(opaque), 0);
    EXPECT_EQ(whiteInRectangle(lowered.screen), 0);
}

TEST(ItemSelection, DuplicatesGoTenPixelsOnAndStayOnThePanel)
{
    Screen screen;
    screen.items.push_back(ShareItem(Item({20, 30}, TextItem{"Lot 7"})));
    // Its box ends 5 px from the right edge and 5 from the bottom: the copy goes left and up.
    screen.items.push_back(
        ShareItem(Item({250, 185}, FigureItem{FigureShape::FilledRectangle, {65, 50}})));
    // The rectangle's box runs from 250,185 to 315,235; moving it by +10 would pass the 320 by 240
    // panel, so it goes by -10 to 240,175 to 305,225, while the text moves by +10.
    const SelectionEdit copy = DuplicateSelection(screen, ItemSelection({0, 1}));
    ASSERT_EQ(copy.screen.items.size(), 4u);
    EXPECT_EQ(copy.selection, ItemSelection({2, 3}));
    const Rect text = BoxOf(screen, 0), textCopy = BoxOf(copy.screen, 2);
    EXPECT_EQ(textCopy.left, text.left + 10);
    EXPECT_EQ(textCopy.top, text.top + 10);
    EXPECT_EQ(BoxOf(copy.screen, 3), (Rect{240, 175, 305, 225}));
    for (const std::size_t i : {2u, 3u})
        EXPECT_EQ(MeasureItem(*copy.screen.items[i]).fit, PanelFit::Whole);
    // A box the size of the whole panel can go neither way, so its offset is 0,0.
    EXPECT_EQ(CopyOffset(Rect{0, 0, 320, 240}), (Point{0, 0})) << "a whole-panel box stays";
}

TEST(ItemSelection, PastesGoWhereTheItemsWereUnlessTheyAreStillThere)
{
    const Screen screen = Overlapping();
    const std::vector<ItemRef> copied{screen.items[1], screen.items[2]};
    Screen elsewhere;
    // On a screen that lacks them, the same item references go in unmoved.
    SelectionEdit edit = PasteItems(elsewhere, copied);
    EXPECT_EQ(edit.screen.items, copied) << "onto another screen: where they were";
    EXPECT_EQ(edit.selection, ItemSelection({0, 1}));

    // Onto the screen they came from: +10,+10, then +20,+20 for the next paste.
    edit = PasteItems(screen, copied);
    ASSERT_EQ(edit.screen.items.size(), 5u);
    EXPECT_EQ(edit.selection, ItemSelection({3, 4}));
    EXPECT_EQ(edit.screen.items[3]->at, (Point{70, 70}));
    EXPECT_EQ(edit.screen.items[4]->at, (Point{210, 190}));
    edit = PasteItems(edit.screen, copied);
    EXPECT_EQ(edit.screen.items[5]->at, (Point{80, 80}));

    // One of the two gone: the spot no longer holds the same items.
    Screen partly = screen;
    partly.items.pop_back();
    // With the text gone the copied set is no longer all present, so the paste goes back to 60,60,
    // at index 2 after the two remaining items.
    EXPECT_EQ(PasteItems(partly, copied).screen.items[2]->at, (Point{60, 60}));
}

TEST(ItemSelection, MarksAreTheBoxAndEightHandlesOnIt)
{
    const Screen screen = Overlapping();
    // Index 7 lies past the three items and is skipped, leaving the rectangle's box alone.
    const SelectionMarks marks = MarksOf(screen, ItemSelection({0, 7}));
    ASSERT_EQ(marks.boxes.size(), 1u) << "an index past the items is no item";
    EXPECT_EQ(marks.boxes[0], (Rect{40, 40, 140, 120}));
    ASSERT_EQ(marks.handles.size(), 8u);
    for (const Rect& h : marks.handles) {
        EXPECT_EQ(h.Width(), kHandleSize);
        // Each handle's middle lies on the box's outline.
        const int mx = h.left + kHandleSize / 2, my = h.top + kHandleSize / 2;
        // The box is 40,40 to 140,120 with exclusive edges, so the handles are centred on columns
        // 40 and 139 or rows 40 and 119.
        EXPECT_TRUE(mx == 40 || mx == 139 || my == 40 || my == 119) << mx << "," << my;
    }
    EXPECT_TRUE(MarksOf(screen, {}).boxes.empty());
}

TEST(ItemSelection, ARunOfNudgesOfTheSameItemsIsOneScreenOfTheHistory)
{
    const ItemEditRecord nudge0{ItemEditKind::Nudge, ItemSelection({0})};
    // Only two nudges of the same selection merge; another selection, a drag before or after, or a
    // duplicate before a nudge each keep their own screen.
    EXPECT_TRUE(EditsMerge(nudge0, nudge0));
    EXPECT_FALSE(EditsMerge(nudge0, {ItemEditKind::Nudge, ItemSelection({0, 1})}));
    EXPECT_FALSE(EditsMerge(nudge0, {ItemEditKind::Drag, ItemSelection({0})}));
    EXPECT_FALSE(EditsMerge({ItemEditKind::Drag, ItemSelection({0})}, nudge0));
    EXPECT_FALSE(EditsMerge({ItemEditKind::Duplicate, ItemSelection({0})}, nudge0));

    // As the window stores them: a merging edit takes the newest screen's place.
    History history;
    Screen screen = Overlapping();
    history.Store(screen);
    ItemSelection selection({1});
    std::optional<ItemEditRecord> last;
    const auto apply = [&](ItemEditKind kind, int dx) {
        const SelectionEdit edit = MoveSelection(screen, selection, dx, 0);
        const ItemEditRecord record{kind, edit.selection};
        // A merging edit first rolls back the screen it extends and then stores itself in that
        // place.
        if (last && EditsMerge(*last, record)) history.RollBack();
        history.Store(edit.screen);
        screen = edit.screen;
        last = record;
    };
    // Five merged nudges leave the first screen plus one, so 2; the drag adds a third, and the
    // nudge after it a fourth, since a drag never merges.
    for (int i = 0; i < 5; ++i) apply(ItemEditKind::Nudge, 1);
    EXPECT_EQ(history.Count(), 2);
    apply(ItemEditKind::Drag, 20);
    apply(ItemEditKind::Nudge, 10);
    EXPECT_EQ(history.Count(), 4);
    history.RollBack();
    history.RollBack();
    // Two steps back from the last nudge lands on the screen of the five merged nudges, 5 pixels
    // right of where the symbol started.
    EXPECT_EQ(MeasureItem(*history.Newest()->screen.items[1]).placed.x,
              MeasureItem(*Overlapping().items[1]).placed.x + 5);
}

} // namespace
