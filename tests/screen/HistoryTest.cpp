// The history of screens as a value: what is stored, rolled back and brought back again, the
// limit of 500 screens, and nothing brought back once the list was emptied.
#include "screen/History.h"
#include "tests/screen/ScreenSamples.h"

#include <gtest/gtest.h>

namespace {

// Screen n: a text naming it over the one before.
Screen Numbered(const Screen& before, int n)
{
    return before.With(
        ShareItem(Item({0, 10 * (n % 20)}, TextItem{"screen " + std::to_string(n)})));
}

int NumberOf(const StoredScreen& stored)
{
    const auto& text = std::get<TextItem>(stored.screen.items.back()->kind).text;
    return std::stoi(text.substr(7));
}

} // namespace

TEST(History, RollBackAndRedoRestoreItemsAndPixels)
{
    History history;
    Screen screen;
    std::vector<ScreenRender> renders;
    for (int n = 1; n <= 3; ++n) {
        screen = Numbered(screen, n);
        renders.push_back(history.Store(screen));
    }
    ASSERT_EQ(history.Count(), 3);

    EXPECT_TRUE(history.RollBack());
    EXPECT_TRUE(history.RollBack());
    ASSERT_EQ(history.Count(), 1);
    EXPECT_EQ(history.RedoCount(), 2);
    EXPECT_EQ(NumberOf(*history.Newest()), 1);
    EXPECT_EQ(*history.Newest()->pixels, renders[0].pixels);

    EXPECT_TRUE(history.Redo());
    EXPECT_EQ(NumberOf(*history.Newest()), 2);
    EXPECT_EQ(history.Newest()->screen.items.size(), 2u);
    EXPECT_EQ(*history.Newest()->pixels, renders[1].pixels);

    // A new screen: what was rolled back cannot come back.
    history.Store(Screen::OfRaster(BusyFrame()), BusyFrame());
    EXPECT_EQ(history.RedoCount(), 0);
    EXPECT_FALSE(history.Redo());
    EXPECT_EQ(history.Count(), 3);
    EXPECT_TRUE(history.Newest()->screen.items.empty());
}

TEST(History, AtTheLimitTheOldestAfterTheFirstGivesWay)
{
    History history;
    Screen screen;
    for (int n = 1; n <= History::kCapacity + 3; ++n) {
        screen = Numbered(Screen{}, n);
        history.Store(screen, WhiteFrame());
    }
    ASSERT_EQ(history.Count(), History::kCapacity);
    EXPECT_EQ(NumberOf(history.At(0)), 1);
    EXPECT_EQ(NumberOf(history.At(1)), 5);
    EXPECT_EQ(NumberOf(*history.Newest()), History::kCapacity + 3);

    // Rolled back and redone at the limit, nothing is lost.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(history.RollBack());
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(history.Redo());
    EXPECT_FALSE(history.Redo());
    EXPECT_EQ(history.Count(), History::kCapacity);
    EXPECT_EQ(NumberOf(*history.Newest()), History::kCapacity + 3);
}

TEST(History, NothingComesBackOnceTheListIsEmpty)
{
    for (const bool cleared : {false, true}) {
        SCOPED_TRACE(cleared ? "cleared" : "rolled back to empty");
        History history;
        for (int n = 1; n <= 3; ++n) history.Store(Numbered(Screen{}, n));
        if (cleared) {
            history.Clear();
        } else {
            for (int i = 0; i < 3; ++i) ASSERT_TRUE(history.RollBack());
        }
        EXPECT_TRUE(history.IsEmpty());
        EXPECT_EQ(history.Newest(), nullptr);
        EXPECT_FALSE(history.RollBack());
        EXPECT_FALSE(history.Redo());
        history.Store(Screen{});
        EXPECT_FALSE(history.Redo());
        EXPECT_EQ(history.Count(), 1);
    }
}

TEST(History, ScreensShareTheirItemsAndPixels)
{
    // 500 screens, each the one before with a text more, over one picture: one copy of the
    // picture's file, each item held once.
    const ItemRef picture = ShareItem(Item({0, 0}, Picture(PhotoBytes(320, 240))));
    History history;
    Screen screen = Screen{}.With(picture);
    history.Store(screen);
    for (int n = 2; n <= History::kCapacity; ++n) {
        screen = Numbered(screen, n);
        history.Store(screen, *history.Newest()->pixels);
    }
    const PictureItem& kind = std::get<PictureItem>(picture->kind);
    EXPECT_EQ(kind.source.Pointer().use_count(), 1);
    EXPECT_EQ(picture.use_count(), History::kCapacity + 2); // every entry, screen and picture
    EXPECT_EQ(history.At(1).screen.items[1].get(), history.Newest()->screen.items[1].get());
}

TEST(History, ReplaceFirstChangesOnlyTheOldestScreen)
{
    History history;
    history.ReplaceFirst(StoredScreen{}); // nothing stored: nothing to replace
    EXPECT_TRUE(history.IsEmpty());

    PanelFrame black{};
    const PanelFrame white = WhiteFrame();
    history.Store(Screen::OfRaster(white), white);
    history.Store(Screen::OfRaster(black), black);
    ASSERT_TRUE(history.RollBack());
    history.ReplaceFirst(StoredScreen{Screen::OfRaster(black), SharedValue<PanelFrame>(black)});
    EXPECT_EQ(history.Count(), 1);
    EXPECT_EQ(*history.At(0).pixels, black);
    // What was rolled back can still come back.
    EXPECT_EQ(history.RedoCount(), 1);
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(history.Count(), 2);
}
