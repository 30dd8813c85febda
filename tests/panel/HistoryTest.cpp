// The list of stored screens over a small store: order, rollback, and a full store.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "panel/History.h"

namespace {

// A frame that carries a number in its first two bytes, white elsewhere.
PanelFrame Marked(int n)
{
    PanelFrame frame;
    frame.fill(0xFF);
    frame[0] = static_cast<std::uint8_t>(n >> 8);
    frame[1] = static_cast<std::uint8_t>(n);
    return frame;
}

int MarkOf(const std::uint8_t* frame)
{
    return frame[0] << 8 | frame[1];
}

struct SmallStore
{
    static constexpr int kSlots = 4;
    std::vector<std::uint8_t> store = std::vector<std::uint8_t>(kSlots * kPanelFrameBytes);
    std::vector<std::uint8_t*> screens;
    int count = 0;
    ScreenHistory History() { return ScreenHistory(screens, count, store.data(), kSlots); }

    void Record(int n)
    {
        const PanelFrame frame = Marked(n);
        ScreenHistory history = History();
        history.Append(history.StoreInNextSlot(frame.data()));
    }
    std::vector<int> Marks() const
    {
        std::vector<int> marks;
        for (const std::uint8_t* s : screens) marks.push_back(MarkOf(s));
        return marks;
    }
};

} // namespace

TEST(ScreenHistory, StoresInOrderAndRollsBackNewestFirst)
{
    SmallStore s;
    EXPECT_EQ(s.History().Newest(), nullptr);
    for (int n : {10, 11, 12}) s.Record(n);
    EXPECT_EQ(s.count, 3);
    EXPECT_EQ(s.Marks(), (std::vector<int>{10, 11, 12}));
    // Entry i is slot i.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.screens[i], s.History().Slot(i)) << i;

    PanelFrame taken{};
    ASSERT_TRUE(s.History().TakeNewest(taken.data()));
    EXPECT_EQ(MarkOf(taken.data()), 12);
    EXPECT_EQ(s.count, 2);
    EXPECT_EQ(MarkOf(s.History().Newest()), 11);
    ASSERT_TRUE(s.History().TakeNewest(taken.data()));
    ASSERT_TRUE(s.History().TakeNewest(taken.data()));
    EXPECT_EQ(MarkOf(taken.data()), 10);
    EXPECT_FALSE(s.History().TakeNewest(taken.data()));
    EXPECT_EQ(s.count, 0);
    EXPECT_TRUE(s.screens.empty());
}

TEST(ScreenHistory, AFullStoreDropsTheOldestAfterSlotZeroAndKeepsTheNewest)
{
    SmallStore s;
    for (int n = 0; n < SmallStore::kSlots; ++n) s.Record(n);
    ASSERT_EQ(s.Marks(), (std::vector<int>{0, 1, 2, 3}));

    s.Record(4);
    EXPECT_EQ(s.count, SmallStore::kSlots);
    EXPECT_EQ(s.Marks(), (std::vector<int>{0, 2, 3, 4}));
    s.Record(5);
    EXPECT_EQ(s.Marks(), (std::vector<int>{0, 3, 4, 5}));
    for (int i = 0; i < SmallStore::kSlots; ++i) EXPECT_EQ(s.screens[i], s.History().Slot(i)) << i;

    // A screen taken from a slot that moves is still stored as it was.
    ScreenHistory history = s.History();
    history.Append(history.StoreInNextSlot(history.Slot(1)));
    EXPECT_EQ(s.Marks(), (std::vector<int>{0, 4, 5, 3}));

    // Rolling back walks the kept screens, newest first.
    PanelFrame taken{};
    std::vector<int> order;
    while (s.History().TakeNewest(taken.data())) order.push_back(MarkOf(taken.data()));
    EXPECT_EQ(order, (std::vector<int>{3, 5, 4, 0}));
}

TEST(ScreenHistory, ACountClearedBesideTheListEmptiesIt)
{
    // Another handler empties the history by its count alone: the list follows.
    SmallStore s;
    for (int n : {1, 2}) s.Record(n);
    s.count = 0;
    EXPECT_EQ(s.History().Newest(), nullptr);
    s.Record(7);
    EXPECT_EQ(s.Marks(), (std::vector<int>{7}));
    EXPECT_EQ(s.count, 1);
}

TEST(ScreenHistory, RedoStepsForwardUntilANewScreenIsStored)
{
    SmallStore s;
    int redoable = 0;
    const auto history = [&] {
        return ScreenHistory(s.screens, s.count, s.store.data(), SmallStore::kSlots, &redoable);
    };
    const auto record = [&](int n) {
        const PanelFrame frame = Marked(n);
        ScreenHistory h = history();
        h.Append(h.StoreInNextSlot(frame.data()));
    };
    for (int n : {10, 11, 12}) record(n);
    EXPECT_FALSE(history().RestoreNext()) << "nothing rolled back";

    PanelFrame taken{};
    ASSERT_TRUE(history().TakeNewest(taken.data()));
    ASSERT_TRUE(history().TakeNewest(taken.data()));
    EXPECT_EQ(redoable, 2);
    ASSERT_TRUE(history().RestoreNext());
    EXPECT_EQ(s.Marks(), (std::vector<int>{10, 11}));
    ASSERT_TRUE(history().RestoreNext());
    EXPECT_EQ(s.Marks(), (std::vector<int>{10, 11, 12}));
    EXPECT_FALSE(history().RestoreNext());

    // A screen stored after a rollback ends the way forward.
    ASSERT_TRUE(history().TakeNewest(taken.data()));
    record(20);
    EXPECT_EQ(redoable, 0);
    EXPECT_FALSE(history().RestoreNext());
    EXPECT_EQ(s.Marks(), (std::vector<int>{10, 11, 20}));

    // Rolled back to nothing: the list starts anew (the window refills slot 0 with a white
    // screen), and nothing rolled back comes back into it.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(history().TakeNewest(taken.data()));
    EXPECT_EQ(redoable, 0);
    EXPECT_FALSE(history().RestoreNext()) << "an empty list has no first screen";
    history().Append(history().Slot(0));
    EXPECT_FALSE(history().RestoreNext());
    EXPECT_EQ(s.Marks(), (std::vector<int>{10}));

    // A full store: redo at the limit walks back to the same screens.
    for (int n : {11, 20}) record(n);
    record(30);
    ASSERT_EQ(s.count, SmallStore::kSlots);
    ASSERT_TRUE(history().TakeNewest(taken.data()));
    ASSERT_TRUE(history().TakeNewest(taken.data()));
    ASSERT_TRUE(history().RestoreNext());
    ASSERT_TRUE(history().RestoreNext());
    EXPECT_EQ(s.Marks(), (std::vector<int>{10, 11, 20, 30}));
    EXPECT_FALSE(history().RestoreNext());
}
