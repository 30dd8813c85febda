// The screen history of the window: storing a screen, "Commit" of the preview, the text or
// the placed image, and rolling back one screen ("RollBack", Undo, Ctrl+Z).
#include "window/shell/CQuillonDlg.h"

#include "barcode/Placement.h"
#include "screen/RenderScreen.h"
#include "screen/Screen.h"

#include "res/ResourceIds.h"
#include <algorithm>
#include <cstring>

#include <string>

void CQuillonDlg::ShowScreenCount()
{
    // Only the count: writing every field would throw away what is typed, and not yet read,
    // in a box (the VCOM voltage, a PMIC value) while a screen is stored or rolled back.
    m_nScreensShown = static_cast<unsigned>(ScreenCount());
    SetDlgItemText(IDC_STATIC_SCREEN_COUNT, std::to_string(m_nScreensShown));
}

void CQuillonDlg::PushScreen(StoredScreen entry)
{
    if (!entry.pixels.HasValue())
        entry.pixels = SharedValue<PanelFrame>(RenderScreen(entry.screen).pixels);
    // The zoom window is hidden while the list changes and shows the new screen after.
    const bool zoomWindow = m_pZoomDlg != nullptr;
    if (zoomWindow) ShowZoomWindow(false);
    m_history.Store(std::move(entry));
    ++m_nScreensPushed;
    ShowScreenCount();
    if (zoomWindow) {
        ShowZoomWindow(true);
        RedrawZoomWindow();
    }
    Invalidate(false);
}

void CQuillonDlg::RecordScreen(StoredScreen entry)
{
    ++m_nUnsavedScreens;
    // A full store drops the oldest screen after the first: the later ones move down one.
    if (ScreenCount() >= m_history.Capacity() && m_nLastPixelScreen > 0 && --m_nLastPixelScreen < 2)
        ForgetToggledPixel();
    PushScreen(std::move(entry));
}

bool CQuillonDlg::StoreScreen(const std::vector<ScreenItem>& extra)
{
    // A screen is stored only where the window shows it.
    if (!m_bCreated || m_bPainting || IsIconic()) return false;
    const StoredScreen canvas = CanvasScreen();
    Screen screen = canvas.screen;
    PanelFrame pixels = *canvas.pixels;
    // Every item the window places is ink: its black is added to what lies beneath, so an
    // item drawn again where the screen holds it already changes nothing. A raw panel
    // picture or a bitmap file waiting over several stores is kept once.
    const bool allInk = std::all_of(screen.items.begin(), screen.items.end(),
                                    [](const ItemRef& held) { return held->blend == Blend::Ink; });
    const auto add = [&](const ScreenItem& item) {
        if (allInk && item.blend == Blend::Ink &&
            std::any_of(screen.items.begin(), screen.items.end(),
                        [&](const ItemRef& held) { return *held == item; }))
            return;
        ComposeItem(pixels, item);
        screen.items.push_back(ShareItem(item));
    };
    for (const ScreenItem& item : WaitingItems()) add(item);
    for (const ScreenItem& item : extra) add(item);
    StoredScreen stored{std::move(screen), SharedValue<PanelFrame>(pixels)};
    RecordScreen(stored);
    // The canvas holds the new screen from now on.
    SetCanvas(stored);
    return true;
}

void CQuillonDlg::StoreImage()
{
    if (m_nMode != kModeImages || !StoreScreen()) return;
    m_strLoadedOrigin = "0, 0";
    m_bSegmentLoaded = 0;
    UpdateData(false);
}

void CQuillonDlg::StoreFigure(const ScreenItem& figure)
{
    if (StoreScreen({figure})) m_bBitmapLoaded = 0;
}

void CQuillonDlg::OnClickedButtonCommit()
{
    // The zoom segment's dotted frame must not become part of the screen.
    const int zoomActive = m_bZoomActive;
    if (zoomActive) {
        m_bZoomActive = 0;
        RefreshWindow();
    }
    // What the window shows joins the canvas, also when no screen is stored.
    const PanelFrame shown = m_shownFrame;
    const unsigned stored = m_nScreensPushed;
    CommitPreview();
    if (m_nMode == kModeText) CommitText();
    if (m_nMode == kModeImages) CommitImage();
    m_bZoomActive = zoomActive;
    if (m_nScreensPushed == stored && m_dcCanvas) {
        PanelFrame canvas;
        m_bmpCanvas.GetBitmapBits(kPanelFrameBytes, canvas.data());
        for (std::size_t i = 0; i < canvas.size(); ++i) canvas[i] &= shown[i];
        m_bmpCanvas.SetBitmapBits(kPanelFrameBytes, canvas.data());
    }

    m_strBarcodeText.clear();
    UpdateData(false);
    RefreshWindow();
    m_bSegmentLoaded = 0;
}

void CQuillonDlg::CommitPreview()
{
    UpdateData(true);
    UpdateData(false);
    // The preview as placed, the coordinates box showing where, then stored over the canvas.
    m_bCommitRepaint = true;
    RedrawWindow();
    m_bCommitRepaint = false;
    if (m_nMode == kModePdf417 || m_nMode == kModeQrCode || m_nMode == kModeItf) {
        if (PreviewItem()) StoreScreen();
    }
}

void CQuillonDlg::CommitText()
{
    UpdateData(true);
    RedrawWindow();
    UpdateData(false);
    // The text joins the canvas as a new screen (also with no text).
    RedrawWindow();
    if (m_nMode == kModeText && StoreScreen()) {
        m_strTextPreviewCoords = "0, 0";
        m_strTextPreviewScratch.clear();
    }
    RedrawWindow();
}

void CQuillonDlg::CommitImage()
{
    UpdateData(true);
    UpdateData(false);
    RedrawWindow();
    StoreImage();
    m_bSegmentLoaded = 0;
    RefreshWindow();
}

void CQuillonDlg::OnClickedButtonRollBack()
{
    OnEditUndo();
}

void CQuillonDlg::OnEditUndo()
{
    const bool zoomWindow = m_pZoomDlg != nullptr;
    if (zoomWindow) {
        ShowZoomWindow(false);
        Invalidate(false);
    }
    // The canvas shows the screen being dropped until the repaint puts the one before it
    // back; once the list is empty the repaint starts it again with a white screen.
    if (const StoredScreen* newest = m_history.Newest()) {
        SetCanvas(*newest);
        m_history.RollBack();
        if (m_nUnsavedScreens > 0) --m_nUnsavedScreens;
        // The pixel last toggled went with its screen: the repaint must not set it again.
        if (m_nLastPixelScreen > ScreenCount()) ForgetToggledPixel();
    }
    m_bBitmapLoaded = 0;
    Invalidate(false);
    ShowScreenCount();
    UpdateWindow();
    if (zoomWindow) {
        ShowZoomWindow(true);
        RedrawZoomWindow();
        RedrawWindow();
        if (m_bZoomWindowOpen) RedrawZoomWindow();
    }
}

void CQuillonDlg::OnEditRedo()
{
    if (!m_history.Redo()) return;
    ++m_nUnsavedScreens;
    // The repaint shows the newest screen, which is the one brought back.
    ShowScreenCount();
    RedrawWindow();
    if (m_bZoomWindowOpen) RedrawZoomWindow();
}
