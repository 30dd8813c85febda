// Position texts as the up-down buttons step them.
#include "platform/text/Coords.h"

#include <gtest/gtest.h>

#include <climits>

TEST(Coords, StepMovesThePositionAndWritesItBack)
{
    struct Case
    {
        const char* text;
        long long dx, dy;
        const char* expected;
    };
    const Case cases[] = {
        {"24, 190", 0, -1, "24, 189"},
        {"24, 190", 1, 0, "25, 190"},
        {"-3,-4", -2, 5, "-5, 1"},
        {"50", 0, 1, "0, 51"},          // no comma: x is 0
        {"  7 px, 8 px", 0, 0, "7, 8"}, // written back in the program's own form
        {"2147483647, -2147483648", 1, -1, "2147483647, -2147483648"}, // stops at the ends
        {"0, 0", LLONG_MAX, LLONG_MIN, "2147483647, -2147483648"},
    };
    for (const Case& c : cases) EXPECT_EQ(StepCoords(c.text, c.dx, c.dy), c.expected) << c.text;
}

TEST(Coords, FormattedPositionsReadBackTheSame)
{
    for (const Point p : {Point{0, 0}, Point{-260, 190}, Point{INT_MAX, INT_MIN}})
        EXPECT_EQ(ParseCoords(FormatCoords(p)), p);
    EXPECT_EQ(FormatCoords(118, -5), "118, -5");
}
