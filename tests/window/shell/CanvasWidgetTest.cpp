// The canvas shows the window surface pixel for pixel and hands the mouse on in the
// coordinates of the window it belongs to.
#include "window/shell/CanvasWidget.h"
#include "platform/raster/Bitmap.h"

#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Records every mouse input the canvas hands on, in arrival order, so the test can check each
// one's kind, point, flags and wheel delta afterwards.
struct RecordingSink : MouseInputSink
{
    void ClientMouse(const MouseInput& input) override { seen.push_back(input); }
    std::vector<MouseInput> seen;
};

} // namespace

TEST(CanvasWidget, ShowsTheSurfacePixelForPixel)
{
    Bitmap surface(320, 240, 32);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) surface.SetPixelColor(x, y, RGB(255, 255, 255));
    surface.SetPixelColor(0, 0, RGB(0, 0, 0));
    surface.SetPixelColor(319, 239, RGB(0, 0, 0));
    surface.SetPixelColor(100, 50, RGB(255, 0, 0));
    QWidget client;
    RecordingSink sink;
    CanvasWidget canvas(surface, sink, client);
    EXPECT_EQ(canvas.size(), QSize(320, 240));

    const QImage shown = canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The grab may be taken at a device pixel ratio above one, so surface pixel (x, y) is read at
    // (x·scale, y·scale); the mask drops the alpha byte before comparing.
    const int scale = static_cast<int>(shown.devicePixelRatio());
    const auto at = [&](int x, int y) { return shown.pixel(x * scale, y * scale) & 0xFFFFFF; };
    EXPECT_EQ(at(0, 0), 0x000000u);
    EXPECT_EQ(at(1, 0), 0xFFFFFFu);
    EXPECT_EQ(at(319, 239), 0x000000u);
    EXPECT_EQ(at(318, 239), 0xFFFFFFu);
    EXPECT_EQ(at(100, 50), 0xFF0000u);
}

TEST(CanvasWidget, HandsTheMouseOnInClientCoordinates)
{
    Bitmap surface(320, 240, 32);
    QWidget client;
    client.resize(400, 300);
    RecordingSink sink;
    CanvasWidget canvas(surface, sink, client);
    // The canvas's offset is added to every point: the press at (5, 6) reaches the sink as (15,
    // 26), the move at (30, 40) as (40, 60).
    canvas.move(10, 20); // the main window keeps it at its origin; any place maps the same way

    QTest::mousePress(&canvas, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 6));
    QTest::mouseMove(&canvas, QPoint(30, 40));
    // A release outside the 320×240 surface is still handed on, unclipped: (330, 250) plus the
    // offset gives (340, 270). Its flags are 0 because no button is held any more.
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(330, 250)); // dragged past the edge
    QTest::mousePress(&canvas, Qt::RightButton, {}, QPoint(1, 2));
    // The right release and the middle click are not handed on, so five inputs reach the sink:
    // left down, move, left up, right down and wheel.
    QTest::mouseRelease(&canvas, Qt::RightButton, {}, QPoint(1, 2)); // not taken
    QTest::mouseClick(&canvas, Qt::MiddleButton, {}, QPoint(1, 2));  // not taken
    // One notch down with Ctrl held is expected to arrive as -WHEEL_DELTA with MK_CONTROL, at (3,
    // 4) plus the offset, which is (13, 24).
    QWheelEvent wheel(QPointF(3, 4), canvas.mapToGlobal(QPointF(3, 4)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&canvas, &wheel);

    using Kind = MouseInput::Kind;
    ASSERT_EQ(sink.seen.size(), 5u);
    EXPECT_EQ(sink.seen[0].kind, Kind::LeftDown);
    EXPECT_EQ(sink.seen[0].point, (Point{15, 26}));
    EXPECT_EQ(sink.seen[0].flags, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(sink.seen[1].kind, Kind::Move);
    EXPECT_EQ(sink.seen[1].point, (Point{40, 60}));
    EXPECT_EQ(sink.seen[2].kind, Kind::LeftUp);
    EXPECT_EQ(sink.seen[2].point, (Point{340, 270}));
    EXPECT_EQ(sink.seen[2].flags, 0u);
    EXPECT_EQ(sink.seen[3].kind, Kind::RightDown);
    EXPECT_EQ(sink.seen[3].point, (Point{11, 22}));
    EXPECT_EQ(sink.seen[4].kind, Kind::Wheel);
    EXPECT_EQ(sink.seen[4].wheelDelta, -WHEEL_DELTA);
    EXPECT_EQ(sink.seen[4].point, (Point{13, 24}));
    EXPECT_EQ(sink.seen[4].flags, MK_CONTROL);
}
