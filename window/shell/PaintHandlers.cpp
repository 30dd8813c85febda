// The painting pipeline: composes the window anew at every repaint from the newest stored
// screen and the transient layers drawn over it (a placed image, the panel bitmap, a bitmap
// file, the previews, a pending figure, the zoom frame). One-bit layers are combined by AND
// so that black wins. The canvas bitmap keeps only what is stored as a new screen: at the
// end of every repaint it is the newest stored screen again.
//
// A repaint stores nothing of its own accord. "Commit" (window/panel/ScreenHistory.cpp) and
// a waiting item stored before a figure call RepaintStoring with the step that stores their
// screen, which runs where the window shows the layers and the preview over white: right
// after the previews, or (an image) once the pending figures and a waiting bitmap file are
// in the canvas.
#include "window/shell/CQuillonDlg.h"

#include "barcode/Placement.h"
#include "panel/CanvasLayers.h"
#include "platform/files/FileNames.h"
#include "platform/text/Coords.h"
#include "res/ResourceIds.h"

#include <QEvent>
#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <cstring>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr Rect kCanvasRect{0, 0, kCanvasWidth, kCanvasHeight};
// The size a window's icon is drawn at.
constexpr int kIconSize = 32;

// The picture of a minimised window: the icon over the window's background, blended by
// its alpha, within clip.
void DrawIcon(Bitmap& surface, const QIcon& icon, int left, int top, const Rect& clip)
{
    QImage image = icon.pixmap(QSize(kIconSize, kIconSize), 1.0).toImage();
    if (image.isNull()) return;
    if (image.size() != QSize(kIconSize, kIconSize))
        image = image.scaled(kIconSize, kIconSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    image = image.convertToFormat(QImage::Format_ARGB32);
    const Rect box = Intersect(Intersect(Rect{left, top, left + kIconSize, top + kIconSize}, clip),
                               Rect{0, 0, surface.Width(), surface.Height()});
    for (int y = box.top; y < box.bottom; ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(image.constScanLine(y - top));
        std::uint32_t* dst = surface.Pixels32(y);
        for (int x = box.left; x < box.right; ++x) {
            const QRgb s = src[x - left];
            const unsigned a = static_cast<unsigned>(qAlpha(s));
            const std::uint32_t d = dst[x];
            auto mix = [a](unsigned from, unsigned over) {
                return (from * a + over * (255 - a)) / 255;
            };
            dst[x] = 0xFF000000u | (mix(qRed(s), (d >> 16) & 0xFF) << 16) |
                     (mix(qGreen(s), (d >> 8) & 0xFF) << 8) | mix(qBlue(s), d & 0xFF);
        }
    }
}

// The window draws itself again as soon as it comes back from its icon: while minimised
// the repaint leaves the icon in place of the canvas.
class RepaintOnRestore : public QObject
{
public:
    explicit RepaintOnRestore(CQuillonDlg& dlg) : QObject(&dlg), m_dlg(dlg)
    {
        dlg.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_dlg && event->type() == QEvent::WindowStateChange && !m_dlg.IsIconic())
            m_dlg.RedrawWindow();
        return false;
    }

private:
    CQuillonDlg& m_dlg;
};

// A loaded document or fetched icon waiting for placement: the top-left w x h of the panel
// bitmap at the coordinates, merged into the canvas where it lands.
void PaintPlacedImage(CQuillonDlg& dlg)
{
    if (dlg.m_bSegmentLoaded != 1 || dlg.m_nMode != kModeImages) return;
    const Point at = ParseCoords(dlg.m_strCoords);
    dlg.m_rcLoadedSegment.left = at.x;
    dlg.m_rcLoadedSegment.top = at.y;
    dlg.m_dcLayer.SelectBitmap(&dlg.m_panelBitmap);
    MergePlacedImage(dlg.m_dcPaint, *dlg.m_dcCanvas, dlg.m_dcLayer, dlg.m_nLoadedWidth,
                     dlg.m_nLoadedHeight, at);
    dlg.m_dcPaint.SetBkColor(kWhite);
    dlg.m_dcLayer.SelectBitmap(nullptr);
}

// The panel bitmap (a raw file, the board's display read back) over the whole canvas.
void PaintPanelBitmap(CQuillonDlg& dlg)
{
    if (dlg.m_bShowPanelBitmap != 1) return;
    dlg.m_dcLayer.SelectBitmap(&dlg.m_panelBitmap);
    dlg.m_dcCanvas->BitBlt(0, 0, kCanvasWidth, kCanvasHeight, dlg.m_dcLayer, 0, 0, SRCAND);
    dlg.m_dcPaint.BitBlt(0, 0, kCanvasWidth, kCanvasHeight, *dlg.m_dcCanvas, 0, 0, SRCAND);
    dlg.m_dcPaint.SetBkColor(kWhite);
    dlg.m_dcLayer.SelectBitmap(nullptr);
}

// A loaded Windows bitmap file at the coordinates, cut at the canvas edges. The file is read
// again only when it has changed (BitmapFileCache), which gives the same pixels as reading
// it at every repaint.
void PaintBitmapFile(CQuillonDlg& dlg)
{
    if (dlg.m_strImagePath.empty() || !EndsWithIgnoringCase(dlg.m_strImagePath, ".bmp") ||
        dlg.m_bBitmapLoaded != 1)
        return;
    Bitmap* file = dlg.m_bitmapFile.Load(dlg.m_strImagePath);
    if (!file) return;
    dlg.m_dcLayer.SelectBitmap(file);
    const Point at = ParseCoords(dlg.m_strCoords);
    dlg.m_ptBitmap = at;
    dlg.m_dcPaint.SetBkColor(kWhite);
    MergeBitmapFile(dlg.m_dcPaint, *dlg.m_dcCanvas, *file, dlg.m_dcLayer, at);
    dlg.m_dcLayer.SelectBitmap(nullptr);
}

// Each pending figure is drawn on the window and stored, together with everything the
// window shows, as a new screen. The list normally holds one figure (every mouse release
// repaints at once); should it hold more, none is dropped.
void BakePendingFigures(CQuillonDlg& dlg)
{
    if (dlg.m_pendingFigures.empty()) return;
    std::vector<std::unique_ptr<CFigure>> figures = std::move(dlg.m_pendingFigures);
    dlg.m_pendingFigures.clear();
    for (const std::unique_ptr<CFigure>& figure : figures) {
        if (!figure) continue;
        figure->Draw(dlg.m_dcPaint);
        dlg.AndWindowIntoCanvas();
        dlg.m_bmpCanvas.GetBitmapBits(kPanelFrameBytes, dlg.m_commitFrame.data());
        dlg.m_bBitmapLoaded = 0;
        dlg.RecordScreen(dlg.m_commitFrame.data());
    }
}

// The pixel last toggled, set again in the canvas bitmap.
void ReapplyToggledPixel(CQuillonDlg& dlg)
{
    dlg.m_dcCanvas->SetPixel(dlg.m_ptLastPixel.x, dlg.m_ptLastPixel.y,
                             *dlg.m_crLastPixel & 0x00FFFFFFu);
}

// The paint context starts as a fresh one would, clipped to the canvas.
void BeginPaint(CQuillonDlg& dlg)
{
    dlg.m_dcPaint.SelectBitmap(&dlg.WindowSurface());
    StartCanvasPaint(dlg.m_dcPaint);
}

// The canvas context and the zoom window's view.
void SetUpOnFirstRepaint(CQuillonDlg& dlg)
{
    dlg.m_dcCanvas.emplace();
    dlg.SetUpZoomView();
    dlg.m_bZoomWindowOpen = 0;
    new RepaintOnRestore(dlg);
}

// Minimised: the icon, centred in the client area, instead of the canvas.
void PaintIconInsteadOfCanvas(CQuillonDlg& dlg)
{
    const QColor background = dlg.palette().window().color();
    const Brush previous = dlg.m_dcPaint.SelectBrush(
        Brush::Solid(RGB(background.red(), background.green(), background.blue())));
    dlg.m_dcPaint.PatBlt(0, 0, kCanvasWidth, kCanvasHeight, PATCOPY);
    dlg.m_dcPaint.SelectBrush(previous);
    DrawIcon(dlg.WindowSurface(), dlg.m_hIcon, (dlg.width() - kIconSize + 1) / 2,
             (dlg.height() - kIconSize + 1) / 2, kCanvasRect);
}

// (A rectangle drawn with the white pen and the white brush paints exactly these pixels; a
// fill does it without tracing an outline.)
void ClearCanvasArea(CQuillonDlg& dlg)
{
    dlg.m_dcCanvas->SelectBitmap(&dlg.m_bmpCanvas);
    dlg.m_dcPaint.PatBlt(0, 0, kCanvasWidth, kCanvasHeight, WHITENESS);
}

// The first composed repaint starts the history with one white screen, and so does the
// first repaint after the history was emptied.
void StartOrRestartHistory(CQuillonDlg& dlg)
{
    if (!dlg.m_bHistoryStarted) {
        dlg.m_bHistoryStarted = true;
        dlg.PushScreen(WhiteFrame().data());
        dlg.m_strZoomCoords = "0, 0";
    }
    if (dlg.m_history.IsEmpty()) {
        const PanelFrame white = WhiteFrame();
        dlg.m_bmpCanvas.SetBitmapBits(kPanelFrameBytes, white.data());
        dlg.PushScreen(white.data());
    }
}

// The first screen is the canvas as this repaint found it: with a single stored screen,
// whatever a handler wrote into the canvas bitmap stays.
void KeepCanvasAsFirstScreen(CQuillonDlg& dlg)
{
    const StoredScreen& first = dlg.m_history.At(0);
    if (std::memcmp(first.pixels->data(), dlg.m_bmpCanvas.Bits(), kPanelFrameBytes) == 0) return;
    PanelFrame canvas;
    dlg.m_bmpCanvas.GetBitmapBits(kPanelFrameBytes, canvas.data());
    Screen screen = Screen::OfRaster(canvas);
    SharedValue<PanelFrame> pixels = screen.base;
    dlg.m_history.ReplaceFirst(StoredScreen{std::move(screen), std::move(pixels)});
}

// A waiting bitmap file: a commit stores it with what the window shows.
void KeepWaitingBitmapFileForCommit(CQuillonDlg& dlg)
{
    if (dlg.m_bBitmapLoaded != 1) return;
    dlg.AndWindowIntoCanvas();
    dlg.m_bmpCanvas.GetBitmapBits(kPanelFrameBytes, dlg.m_commitFrame.data());
}

// The canvas is the newest stored screen again, and the window shows it under the layers of
// this repaint.
void ShowNewestScreenUnderTheLayers(CQuillonDlg& dlg)
{
    if (const StoredScreen* newest = dlg.m_history.Newest())
        dlg.m_bmpCanvas.SetBitmapBits(kPanelFrameBytes, newest->pixels->data());
    else
        std::memset(dlg.m_bmpCanvas.Bits(), 0xFF, dlg.m_bmpCanvas.SizeInBytes());
    dlg.m_dcPaint.BitBlt(0, 0, kCanvasWidth, kCanvasHeight, *dlg.m_dcCanvas, 0, 0, SRCAND);
}

// The canvas bitmap stays selected in its context; while a barcode or text is placed the zoom
// window follows the preview.
void EndPaint(CQuillonDlg& dlg)
{
    dlg.m_dcPaint.ClearClip();
    dlg.m_dcLayer.SelectBitmap(nullptr);
    if (IsTypedMode(dlg.m_nMode) && dlg.m_bZoomWindowOpen == 1) dlg.RedrawZoomWindow();
}

} // namespace

void CQuillonDlg::AndWindowIntoCanvas()
{
    if (!m_dcCanvas) return;
    // A fresh context on the window: white (its background colour) reads as 1.
    const DeviceContext window(&m_windowSurface);
    m_dcCanvas->BitBlt(0, 0, kCanvasWidth, kCanvasHeight, window, 0, 0, SRCAND);
}

void CQuillonDlg::OnPaint()
{
    Paint(nullptr);
}

void CQuillonDlg::Paint(const ScreenStore* store)
{
    BeginPaint(*this);
    if (!m_dcCanvas) SetUpOnFirstRepaint(*this);
    if (IsIconic()) {
        PaintIconInsteadOfCanvas(*this);
    } else {
        ClearCanvasArea(*this);
        StartOrRestartHistory(*this);
        KeepCanvasAsFirstScreen(*this);

        PaintPlacedImage(*this);
        PaintPanelBitmap(*this);
        PaintBitmapFile(*this);
        // (Every step runs; at most the one of the mode draws.)
        bool preview = PaintPdf417Preview();
        preview = PaintQrPreview() || preview;
        preview = PaintItfPreview() || preview;
        preview = PaintTextPreview() || preview;

        if (store && !store->afterLayers) store->step(preview);
        BakePendingFigures(*this);
        const bool toggled = m_nTool == IDC_BUTTON_DRAW_PIXEL_TOGGLER && m_crLastPixel.has_value();
        if (toggled) ReapplyToggledPixel(*this);
        KeepWaitingBitmapFileForCommit(*this);
        if (store && store->afterLayers) store->step(preview);

        ShowNewestScreenUnderTheLayers(*this);
        PaintSegmentFrame();
        if (m_bZoomWindowOpen) RedrawZoomWindow();
        // In the canvas only: the window shows it at the next repaint.
        if (toggled && ScreenCount() > 1) ReapplyToggledPixel(*this);
    }
    EndPaint(*this);
}
