// The simulator's window repaints whenever the board changes something it shows, and only
// then.
#include "boardsim/view/PanelWindow.h"
#include "boardsim/SimBoard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts paint events delivered to the window. It returns false, so painting still happens.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
    int count = 0;
};

// A request as it reaches the board, checksum appended, one byte a wire time apart.
void Send(SimBoard& board, std::vector<std::uint8_t> bytes, ClockMicros& at)
{
    // The checksum is an XOR of all bytes, seeded with 0x55.
    std::uint8_t sum = 0x55;
    for (std::uint8_t b : bytes) sum ^= b;
    bytes.push_back(sum);
    for (std::uint8_t b : bytes) board.Receive(b, at += 87);
}

} // namespace

TEST(PanelWindow, RepaintsAfterEveryChangeItShows)
{
    SimBoard board;
    PanelWindow window(board);
    PaintCounter paints;
    window.installEventFilter(&paints);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Paints from showing the window are flushed before any counting starts.
    QCoreApplication::processEvents();

    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> request;
    };
    const Case cases[] = {
        {"vcom", {0xF5, 0x06, 0x5B, 0x01, 0x25}},
        {"pmic_register", {0xF5, 0x06, 0x59, 0x04, 0x10}},
        {"backlight", {0xF5, 0x04, 0x49}},
        {"clear", {0xF5, 0x04, 0x40}},
    };
    ClockMicros at = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Send(board, c.request, at);
        // The pointer difference is the case index. Each request must be accepted as exactly one
        // more request.
        ASSERT_EQ(board.Requests().size(), &c - cases + 1u);
        const int before = paints.count;
        // Follow picks up what the board changed, and processEvents delivers the resulting paint.
        window.Follow();
        QCoreApplication::processEvents();
        EXPECT_GT(paints.count, before);

        // Nothing new on the board: nothing to repaint.
        const int after = paints.count;
        // A second Follow with nothing new on the board must not cause a paint.
        window.Follow();
        QCoreApplication::processEvents();
        EXPECT_EQ(paints.count, after);
    }
}

TEST(PanelWindow, ThePlugButtonFollowsTheLink)
{
    SimBoard board;
    PanelWindow window(board);
    int toggles = 0;
    window.OnPlugButton([&toggles] { ++toggles; });
    QPushButton* plug = window.PlugButton();
    ASSERT_NE(plug, nullptr);
    // "&Unplug" is shown while the board is connected. The ampersand marks the keyboard mnemonic.
    EXPECT_EQ(plug->text(), "&Unplug");

    // A click only calls the registered callback. The button text follows the board's state at the
    // next Follow.
    QTest::mouseClick(plug, Qt::LeftButton);
    EXPECT_EQ(toggles, 1);

    board.Disconnect();
    window.Follow();
    EXPECT_EQ(plug->text(), "&Plug in");
    board.Reconnect();
    window.Follow();
    EXPECT_EQ(plug->text(), "&Unplug");
}
