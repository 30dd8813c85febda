#pragma once
// What the window shows and what the canvas keeps, as one-bit frames, for the tests of the
// repaint and the screen history.
#include "drawing/FilledRectangle.h"
#include "panel/PanelFormats.h"
#include "window/shell/DialogFixture.h"

#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <string>

class PaintFixture : public DialogFixture
{
protected:
    // The window's canvas area, each pixel the nearer of black and white.
    PanelFrame Shown() const
    {
        PanelFrame frame{};
        dlg->WindowSurface().GetMonoDIBits(0, kPanelHeight, frame.data());
        return frame;
    }
    PanelFrame Canvas() const
    {
        PanelFrame frame{};
        dlg->m_bmpCanvas.GetBitmapBits(frame.size(), frame.data());
        return frame;
    }
    PanelFrame Newest() const
    {
        PanelFrame frame{};
        if (const StoredScreen* newest = dlg->Screens().m_history.Newest()) frame = *newest->pixels;
        return frame;
    }

    static bool Black(const PanelFrame& f, int x, int y)
    {
        return !(f[static_cast<std::size_t>(y) * kPanelFrameStride + x / 8] & (0x80 >> (x % 8)));
    }
    static int BlackCount(const PanelFrame& f)
    {
        int n = 0;
        for (int y = 0; y < kPanelHeight; ++y)
            for (int x = 0; x < kPanelWidth; ++x) n += Black(f, x, y);
        return n;
    }
    static PanelFrame White()
    {
        PanelFrame f;
        f.fill(0xFF);
        return f;
    }

    // A screen of pixels alone, as the history stores it.
    static StoredScreen RasterScreen(const PanelFrame& frame)
    {
        Screen screen = Screen::OfRaster(frame);
        SharedValue<PanelFrame> pixels = screen.base;
        return StoredScreen{std::move(screen), std::move(pixels)};
    }

    // Repaints as "invalidate and update" does.
    void Repaint() const { dlg->RedrawWindow(); }

    // A figure stored as a mouse release stores it, then the repaint.
    void Draw(FigureShape shape, Point from, Point to) const
    {
        dlg->Screens().StoreFigure(FigureBetween(shape, from, to));
        Repaint();
    }
    void DrawBlock(int x, int y, int w = 2, int h = 2) const
    {
        Draw(FigureShape::FilledRectangle, {x, y}, {x + w, y + h});
    }

    // A bitmap file in a folder of the test's own, waiting to be drawn at coords.
    std::string SaveBitmap(const QImage& image, const std::string& name)
    {
        const std::string path = files.filePath(QString::fromStdString(name)).toStdString();
        EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
        return path;
    }
    void ShowBitmapFile(const std::string& path, const char* coords) const
    {
        dlg->Files().m_strImagePath = path;
        dlg->Files().m_bBitmapLoaded = 1;
        dlg->Placement().m_strCoords = coords;
        dlg->UpdateData(false);
    }

    static QImage Picture(int w, int h, Qt::GlobalColor fill)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(fill);
        return image;
    }

    QTemporaryDir files;
};
