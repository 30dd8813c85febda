// Position texts as the repaint reads them: the rules of a number and of the comma.
#include "platform/text/Coords.h"

#include <gtest/gtest.h>

TEST(ParseCoords, ReadsTheNumbersBeforeAndAfterTheFirstComma)
{
    struct Case
    {
        const char* text;
        Point expected;
    };
    const Case cases[] = {
        {"24, 190", {24, 190}},
        {"-20,0", {-20, 0}},
        {"  +7 ,  -3", {7, -3}},
        {"50", {0, 50}}, // no comma: y from the whole text
        {"", {0, 0}},
        {"x, y", {0, 0}},          // no digits
        {"12px, 3.9, 4", {12, 3}}, // anything else ends a number
        {"1,2,3", {1, 2}},
        {"- 5, 5", {0, 5}}, // a sign must touch its digits
        {"99999999999, -99999999999", {2147483647, -2147483647 - 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseCoords(c.text), c.expected) << c.text;
}
