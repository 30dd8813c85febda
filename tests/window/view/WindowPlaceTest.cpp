/*
 * Checks where a saved window position comes back among the present screens, and the text a
 * position is kept as in the settings.
 */
#include "window/view/WindowPlace.h"

#include <gtest/gtest.h>

namespace {

// Side by side: the second screen starts at x 1920, is shorter than the first, and its right edge
// is x 3200.
const QList<QRect> kTwoScreens = {QRect(0, 0, 1920, 1050), QRect(1920, 0, 1280, 1024)};
const QSize kWindow(600, 560);

} // namespace

TEST(WindowPlace, ComesBackWhereAScreenStillShowsItsTopEdge)
{
    struct Case
    {
        const char* what;
        QPoint saved;
        std::optional<QPoint> expected;
    };
    // Each shift is traced: 900 + 560 passes the first screen's bottom at 1050, so y becomes 490;
    // 3000 + 600 passes 3200, so x becomes 2600.
    const Case cases[] = {
        {"whole on the first screen", {100, 80}, QPoint(100, 80)},
        {"on the second screen", {2000, 300}, QPoint(2000, 300)},
        {"hanging off the bottom: moved up", {100, 900}, QPoint(100, 1050 - 560)},
        {"hanging off the right of the last screen", {3000, 10}, QPoint(3200 - 600, 10)},
        {"above the screen: moved down", {200, -10}, QPoint(200, 0)},
        {"a screen since unplugged", {5000, 200}, std::nullopt},
        {"far above every screen", {100, -400}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlaceOnScreen(c.saved, kWindow, kTwoScreens), c.expected);
    }
    // With no screens at all there is nowhere to place the window.
    EXPECT_EQ(PlaceOnScreen({100, 80}, kWindow, {}), std::nullopt);
}

TEST(WindowPlace, SettingTextReadsBackAndRefusesAnythingElse)
{
    for (QPoint p : {QPoint(0, 0), QPoint(-1200, 35), QPoint(2500, 1400)})
        EXPECT_EQ(PlaceFromSettingText(PlaceSettingText(p)), p);
    EXPECT_EQ(PlaceSettingText({12, 34}), "12, 34");
    EXPECT_EQ(PlaceFromSettingText("12,34"), QPoint(12, 34));
    for (const char* bad :
         {"", "12", "12, ", ", 3", "a, b", "1.5, 2", "12, 34, 56", "99999999999, 1"})
        EXPECT_EQ(PlaceFromSettingText(bad), std::nullopt) << bad;
}
