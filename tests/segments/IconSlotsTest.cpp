// Which settings value holds a slot's cell position, and when a position replaces the
// rectangle of the icon file that is sent.
#include <gtest/gtest.h>

#include "segments/IconSlots.h"

TEST(IconSlots, KeyIsFormedFromTheTypedSlotNumber)
{
    EXPECT_EQ(IconPositionKey("5"), "Icon 5 Position");
    EXPECT_EQ(IconPositionKey(" 20 "), "Icon 20 Position");
    EXPECT_EQ(IconPositionKey("07"), "Icon 7 Position");
    EXPECT_EQ(IconPositionKey("0"), "Icon 0 Position");
    for (const char* notANumber : {"", "  ", "x", "5x", "1 2", "99999999999"})
        EXPECT_EQ(IconPositionKey(notANumber), std::nullopt) << '"' << notANumber << '"';
}

TEST(IconSlots, PositionOverridesOnlyWithMoreThanOneCharacter)
{
    struct Case
    {
        const char* text;
        std::optional<Point> position;
    };
    const Case cases[] = {
        {"", std::nullopt},      {"7", std::nullopt},
        {"32, 0", Point{32, 0}}, {"288, 208", Point{288, 208}},
        {"15", Point{0, 15}}, // no comma: x 0, y the whole text
        {"  ", Point{0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IconPositionOverride(c.text), c.position) << '"' << c.text << '"';
}
