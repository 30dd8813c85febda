// The painting pipeline: the window shows the newest stored screen with the items waiting
// over it (a placed image, a raw panel picture, a bitmap file, the preview of the mode),
// composed by the one composition every screen goes through (ComposeItem), and the zoom
// frame over them. A repaint stores nothing: "Commit", a figure, a toggled pixel and a
// waiting item stored before a figure store their screens in their handlers
// (window/panel/HistoryControl.h), with the same items the repaint shows.
#include "window/shell/CQuillonDlg.h"

#include "barcode/Placement.h"
#include "panel/CanvasLayers.h"
#include "platform/files/FileNames.h"
#include "platform/text/Coords.h"
#include "res/ResourceIds.h"
#include "screen/BitmapItems.h"
#include "screen/RasterEdit.h"
#include "screen/RenderScreen.h"
#include "screen/Variables.h"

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
    dlg.m_dcCanvas->SelectBitmap(&dlg.m_bmpCanvas);
    dlg.SetUpZoomView();
    dlg.m_zoom.m_bZoomWindowOpen = 0;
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

// The one-bit pixels shown on the window, black wins over its white.
void ShowFrame(CQuillonDlg& dlg, Bitmap& pixels)
{
    dlg.m_dcPaint.PatBlt(0, 0, kCanvasWidth, kCanvasHeight, WHITENESS);
    const DeviceContext shown(&pixels);
    dlg.m_dcPaint.BitBlt(0, 0, kCanvasWidth, kCanvasHeight, shown, 0, 0, SRCAND);
}

// The canvas context's bitmap stays selected; while a barcode or text is placed the zoom
// window follows the preview.
void EndPaint(CQuillonDlg& dlg)
{
    dlg.m_dcPaint.ClearClip();
    if (IsTypedMode(dlg.m_placement.m_nMode) && dlg.m_zoom.m_bZoomWindowOpen == 1)
        dlg.RedrawZoomWindow();
}

} // namespace

void CQuillonDlg::FollowCanvas()
{
    // The window's first screen is white, and so is the first after the history was emptied.
    if (!m_bHistoryStarted) {
        m_bHistoryStarted = true;
        m_screens.PushScreen(StoredScreen{Screen::OfRaster(WhiteFrame()), {}});
        m_zoom.m_strZoomCoords = "0, 0";
    }
    History& history = m_screens.m_history;
    if (history.IsEmpty()) {
        StoredScreen white{Screen::OfRaster(WhiteFrame()), {}};
        white.pixels = white.screen.base;
        SetCanvas(white);
        m_screens.PushScreen(white);
    }
    // While it is the only one, the first screen is the canvas as a handler left it.
    const StoredScreen& first = history.At(0);
    if (std::memcmp(first.pixels->data(), m_bmpCanvas.Bits(), kPanelFrameBytes) != 0)
        history.ReplaceFirst(CanvasScreen());
    // From now on the canvas is the newest screen. The pixel last toggled is set again in the
    // canvas alone: the window shows the screen it was stored in.
    SetCanvas(*history.Newest());
    if (const auto pixel = m_tools.PixelToSetAgain(); pixel && ScreenCount() > 1 && m_dcCanvas)
        m_dcCanvas->SetPixel(pixel->first.x, pixel->first.y, pixel->second & 0x00FFFFFFu);
}

StoredScreen CQuillonDlg::CanvasScreen() const
{
    PanelFrame pixels;
    m_bmpCanvas.GetBitmapBits(kPanelFrameBytes, pixels.data());
    if (m_canvasEntry.pixels.HasValue() && *m_canvasEntry.pixels == pixels) return m_canvasEntry;
    const PanelFrame before =
        m_canvasEntry.pixels.HasValue() ? *m_canvasEntry.pixels : WhiteFrame();
    return StoredScreen{ApplyRasterEdit(m_canvasEntry.screen, before, pixels),
                        SharedValue<PanelFrame>(pixels)};
}

PanelFrame CQuillonDlg::CanvasFrame() const
{
    PanelFrame frame;
    m_bmpCanvas.GetBitmapBits(kPanelFrameBytes, frame.data());
    return frame;
}

void CQuillonDlg::SetCanvas(const StoredScreen& entry)
{
    m_canvasEntry = entry;
    if (!m_canvasEntry.pixels.HasValue())
        m_canvasEntry.pixels = SharedValue<PanelFrame>(RenderScreen(entry.screen).pixels);
    m_bmpCanvas.SetBitmapBits(kPanelFrameBytes, m_canvasEntry.pixels->data());
}

void CQuillonDlg::OnPaint()
{
    BeginPaint(*this);
    if (!m_dcCanvas) SetUpOnFirstRepaint(*this);
    if (IsIconic()) {
        PaintIconInsteadOfCanvas(*this);
    } else {
        const StoredScreen* newest = m_screens.m_history.Newest();
        if (m_bmpShown.IsEmpty()) m_bmpShown = Bitmap(kCanvasWidth, kCanvasHeight, 1);
        const PanelFrame base = ScreenShown(newest);
        m_bmpShown.SetBitmapBits(base.size(), base.data());
        bool previewLast = false;
        const std::vector<ScreenItem> items = WaitingItems(&previewLast);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const ItemReport report = ComposeItem(m_bmpShown, items[i]);
            // The placement rules may have moved a symbol back onto the panel: the
            // coordinates box says where it is.
            if (previewLast && i + 1 == items.size() && report.Drawn())
                m_placement.ShowPlacedCoords(items[i].at, report.placed);
        }
        m_bmpShown.GetBitmapBits(m_shownFrame.size(), m_shownFrame.data());
        ShowFrame(*this, m_bmpShown);
        PaintSegmentFrame();
        PaintSelectionMarks();
        if (m_zoom.m_bZoomWindowOpen) RedrawZoomWindow();
    }
    EndPaint(*this);
}

PanelFrame CQuillonDlg::ScreenShown(const StoredScreen* newest)
{
    const auto samples = m_designs.Samples();
    if (const std::optional<Screen>& preview = m_select.PreviewScreen())
        return RenderScreen(samples.empty() ? *preview : FillTemplates(*preview, samples).screen)
            .pixels;
    if (!newest) return WhiteFrame();
    // Templates show with the sample values typed for them; the screen keeps its {name}s.
    if (samples.empty() || VariablesOf(newest->screen).empty()) {
        m_filledFrom.reset();
        return *newest->pixels;
    }
    if (!m_filledFrom || !(*m_filledFrom == newest->screen) || m_filledSamples != samples) {
        m_filledPixels = RenderScreen(FillTemplates(newest->screen, samples).screen).pixels;
        m_filledFrom = newest->screen;
        m_filledSamples = samples;
    }
    return m_filledPixels;
}

void CQuillonDlg::PaintSelectionMarks()
{
    const SelectionMarks marks = m_select.Marks();
    m_bMarksShown = !marks.boxes.empty();
    if (!m_bMarksShown) return;
    // What is sent, and what the zoom window magnifies, is the window without the marks.
    m_unmarkedSurface = m_windowSurface;
    const int rop = m_dcPaint.SetROP2(R2_NOT);
    const Pen pen = m_dcPaint.SelectPen(m_tools.RubberPen());
    const Brush brush = m_dcPaint.SelectBrush(StockBrush(NULL_BRUSH));
    for (const Rect& box : marks.boxes) m_dcPaint.Rectangle(box);
    m_dcPaint.SelectPen(pen);
    m_dcPaint.SelectBrush(brush);
    m_dcPaint.SetROP2(rop);
    for (const Rect& handle : marks.handles)
        m_dcPaint.PatBlt(handle.left, handle.top, handle.Width(), handle.Height(), DSTINVERT);
}

std::vector<ScreenItem> CQuillonDlg::WaitingItems(bool* previewLast)
{
    if (previewLast) *previewLast = false;
    std::vector<ScreenItem> items;
    const Point at = ParseCoords(m_placement.m_strCoords);
    // A loaded document, picture or fetched icon waiting for placement at the coordinates.
    if (m_files.m_bSegmentLoaded == 1 && m_placement.m_nMode == kModeImages) {
        m_files.m_rcLoadedSegment.left = at.x;
        m_files.m_rcLoadedSegment.top = at.y;
        ScreenItem item = m_files.m_waitingItem ? *m_files.m_waitingItem : PanelBitmapItem();
        item.at = at;
        items.push_back(std::move(item));
    }
    // The panel bitmap (a raw panel file) over the whole canvas.
    if (m_files.m_bShowPanelBitmap == 1) {
        PanelFrame frame;
        m_panelBitmap.GetBitmapBits(frame.size(), frame.data());
        const auto* held = m_panelItem ? std::get_if<BitmapItem>(&m_panelItem->kind) : nullptr;
        if (!held || !held->pixels.HasValue() ||
            std::memcmp(held->pixels->Bits(), frame.data(), frame.size()) != 0)
            m_panelItem = ShareItem(ScreenItem{{0, 0}, Blend::Ink, RawPanelItem(frame), false});
        items.push_back(*m_panelItem);
    }
    // A loaded Windows bitmap file at the coordinates. The file is read again only when it
    // has changed (BitmapFileCache).
    const std::string& imagePath = m_files.m_strImagePath;
    if (!imagePath.empty() && EndsWithIgnoringCase(imagePath, ".bmp") &&
        m_files.m_bBitmapLoaded == 1) {
        if (const Bitmap* file = m_files.m_bitmapFile.Load(imagePath)) {
            m_files.m_ptBitmap = at;
            const auto* held =
                m_bitmapFileItem ? std::get_if<BitmapItem>(&m_bitmapFileItem->kind) : nullptr;
            if (!held || !held->pixels.HasValue() || !SameBitmap{}(*held->pixels, *file))
                m_bitmapFileItem =
                    ShareItem(ScreenItem{{0, 0}, Blend::Ink, BitmapFileItem(*file), false});
            ScreenItem item = *m_bitmapFileItem;
            item.at = at;
            items.push_back(std::move(item));
        }
    }
    if (std::optional<ScreenItem> preview = m_placement.PreviewItem()) {
        items.push_back(std::move(*preview));
        if (previewLast) *previewLast = true;
    }
    return items;
}

ScreenItem CQuillonDlg::PanelBitmapItem() const
{
    PanelFrame frame;
    m_panelBitmap.GetBitmapBits(frame.size(), frame.data());
    return CornerItem(frame, m_files.m_nLoadedWidth, m_files.m_nLoadedHeight);
}

ScreenItem CQuillonDlg::CornerItem(const PanelFrame& frame, int width, int height)
{
    width = std::clamp(width, 0, kPanelWidth);
    height = std::clamp(height, 0, kPanelHeight);
    const std::size_t stride = static_cast<std::size_t>(width / 8);
    std::vector<std::uint8_t> rows;
    rows.reserve(stride * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto row = frame.begin() + static_cast<std::ptrdiff_t>(y) * kPanelFrameStride;
        rows.insert(rows.end(), row, row + static_cast<std::ptrdiff_t>(stride));
    }
    return ScreenItem{{0, 0}, Blend::Ink, IconItem(Rect{0, 0, width, height}, rows), false};
}
