// The up-down arrows report their steps as the platform's default range counts them.
#include "platform/ui/SpinButtonCtrl.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

// In both layouts the decrease button reports -1 and the increase button +1. Horizontally, the
// right arrow decreases and the left arrow increases.
TEST(SpinButtonCtrl, UpAndRightReportMinusOneDownAndLeftPlusOne)
{
    struct Case
    {
        SpinButtonCtrl::Arrows arrows;
        Qt::ArrowType decrease;
        Qt::ArrowType increase;
    };
    const Case cases[] = {
        {SpinButtonCtrl::Arrows::Vertical, Qt::UpArrow, Qt::DownArrow},
        {SpinButtonCtrl::Arrows::Horizontal, Qt::RightArrow, Qt::LeftArrow},
    };
    for (const Case& c : cases) {
        SpinButtonCtrl spin(c.arrows);
        spin.resize(22, 22);
        // Records each deltaPos emission; three clicks must give exactly three, with the step as
        // the first argument.
        QSignalSpy deltas(&spin, &SpinButtonCtrl::deltaPos);
        EXPECT_EQ(spin.DecreaseButton()->arrowType(), c.decrease);
        EXPECT_EQ(spin.IncreaseButton()->arrowType(), c.increase);
        QTest::mouseClick(spin.DecreaseButton(), Qt::LeftButton);
        QTest::mouseClick(spin.IncreaseButton(), Qt::LeftButton);
        QTest::mouseClick(spin.IncreaseButton(), Qt::LeftButton);
        ASSERT_EQ(deltas.count(), 3);
        EXPECT_EQ(deltas[0][0].toInt(), -1);
        EXPECT_EQ(deltas[1][0].toInt(), +1);
        EXPECT_EQ(deltas[2][0].toInt(), +1);
    }
}

// The two buttons split the widget's size. Vertically, 22 splits as 11 and 11. Horizontally, the
// odd width 25 gives the left (increase) button 12 and the right (decrease) button 13, so the
// extra pixel goes to the second button.
TEST(SpinButtonCtrl, SplitsItsPlaceBetweenTheTwoArrows)
{
    SpinButtonCtrl vertical(SpinButtonCtrl::Arrows::Vertical);
    vertical.resize(15, 22);
    vertical.show();
    EXPECT_EQ(vertical.DecreaseButton()->geometry(), QRect(0, 0, 15, 11));
    EXPECT_EQ(vertical.IncreaseButton()->geometry(), QRect(0, 11, 15, 11));

    SpinButtonCtrl horizontal(SpinButtonCtrl::Arrows::Horizontal);
    horizontal.resize(25, 22);
    horizontal.show();
    EXPECT_EQ(horizontal.IncreaseButton()->geometry(), QRect(0, 0, 12, 22));  // left arrow
    EXPECT_EQ(horizontal.DecreaseButton()->geometry(), QRect(12, 0, 13, 22)); // right arrow
}
