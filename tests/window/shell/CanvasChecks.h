#pragma once
// Looking at the canvas of a window under test: the canvas bitmap, the window's pixels and
// the stored screens, and the pictures the tools should have left.
#include "drawing/Circle.h"
#include "drawing/FilledEllipse.h"
#include "drawing/FilledRectangle.h"
#include "drawing/Line.h"
#include "drawing/Pixel.h"
#include "drawing/Rectangle.h"
#include "window/shell/CQuillonDlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

inline PanelFrame CanvasBits(const CQuillonDlg& dlg)
{
    PanelFrame bits{};
    dlg.m_bmpCanvas.GetBitmapBits(bits.size(), bits.data());
    return bits;
}

// (WhiteFrame, the white panel frame, comes with the screen model.)

inline bool FrameBlack(const PanelFrame& f, int x, int y)
{
    return !((f[static_cast<std::size_t>(y) * 40 + x / 8] >> (7 - x % 8)) & 1);
}

inline bool WindowBlack(CQuillonDlg& dlg, int x, int y)
{
    return dlg.WindowSurface().GetPixelColor(x, y) == RGB(0, 0, 0);
}

// The window's canvas area read as a frame (white 1, anything else 0).
inline PanelFrame WindowBits(CQuillonDlg& dlg)
{
    PanelFrame f = WhiteFrame();
    for (int y = 0; y < kCanvasHeight; ++y)
        for (int x = 0; x < kCanvasWidth; ++x)
            if (dlg.WindowSurface().GetPixelColor(x, y) != RGB(255, 255, 255))
                f[static_cast<std::size_t>(y) * 40 + x / 8] &=
                    static_cast<std::uint8_t>(~(0x80 >> (x % 8)));
    return f;
}

// Copies of the stored screens, oldest first.
inline std::vector<PanelFrame> StoredScreens(const CQuillonDlg& dlg)
{
    std::vector<PanelFrame> screens;
    for (int i = 0; i < dlg.Screens().m_history.Count(); ++i)
        screens.push_back(*dlg.Screens().m_history.At(i).pixels);
    return screens;
}

// A white frame with a figure drawn on it, as the repaint bakes it.
inline PanelFrame FrameWith(const CFigure& figure, PanelFrame base = WhiteFrame())
{
    Bitmap bitmap(kCanvasWidth, kCanvasHeight, 1, base.data());
    DeviceContext dc(&bitmap);
    dc.SetClipRect({0, 0, kCanvasWidth, kCanvasHeight});
    figure.Draw(dc);
    PanelFrame out;
    bitmap.GetBitmapBits(out.size(), out.data());
    return out;
}

// A drag with the left button from one point to another, released there.
inline void Drag(CQuillonDlg& dlg, Point from, Point to)
{
    dlg.Tools().OnLButtonDown(MK_LBUTTON, from);
    dlg.Tools().OnMouseMove(MK_LBUTTON, to);
    dlg.Tools().OnLButtonUp(0, to);
}

// Two frames compared pixel by pixel; a difference is reported by its count and the first
// differing pixel instead of 9600 bytes.
inline testing::AssertionResult SameFrame(const PanelFrame& actual, const PanelFrame& expected)
{
    int differing = 0;
    int first = -1;
    for (int i = 0; i < kCanvasWidth * kCanvasHeight; ++i) {
        const int x = i % kCanvasWidth, y = i / kCanvasWidth;
        if (FrameBlack(actual, x, y) != FrameBlack(expected, x, y)) {
            if (first < 0) first = i;
            ++differing;
        }
    }
    if (differing == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << differing << " pixels differ, the first at (" << first % kCanvasWidth << ", "
           << first / kCanvasWidth
           << "), black there: " << FrameBlack(actual, first % kCanvasWidth, first / kCanvasWidth);
}
