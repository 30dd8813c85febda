// Brightness, contrast and inversion, against values worked from the rule by hand.
#include <gtest/gtest.h>

#include "picture/Tone.h"

namespace {

struct ToneCase
{
    int gray, brightness, contrast;
    bool invert;
    int expected;
};

TEST(Tone, FollowsTheRule)
{
    const ToneCase cases[] = {
        {0, 0, 0, false, 0},
        {200, 0, 0, false, 200},
        {100, 20, 0, false, 120},
        {100, -120, 0, false, 0}, // clamped below
        {0, 0, -50, false, 64},   // 128 + (-128 x 50) / 100
        // (1 - 128) x 99 / 100 = -125.73: toward zero gives -125, not -126.
        {1, 0, -1, false, 3},
        // 200: 128 + 72 x 150 / 100 = 236; 50: 128 - 78 x 1.5 = 11.
        {200, 0, 50, false, 236},
        {50, 0, 50, false, 11},
        {255, 100, 100, false, 255}, // clamped above
        {30, 0, -100, false, 128},   // no contrast left: everything mid-gray
        {10, 0, 0, true, 245},
        {255, 50, 0, true, 0}, // inverted after clamping
        {100, 20, 50, true, 255 - 106},
    };
    for (const ToneCase& c : cases) {
        EXPECT_EQ(ToneOf(c.gray, c.brightness, c.contrast, c.invert), c.expected)
            << c.gray << " b " << c.brightness << " c " << c.contrast << " inv " << c.invert;
        EXPECT_EQ(MakeToneTable(c.brightness, c.contrast, c.invert)[c.gray], c.expected);
    }
}

} // namespace
