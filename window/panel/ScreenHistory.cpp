// The screen history of the window: storing a screen, "Commit" of the preview, the text or
// the placed image, and rolling back one screen ("RollBack", Undo, Ctrl+Z).
#include "window/panel/HistoryControl.h"

#include "barcode/Placement.h"
#include "screen/RenderScreen.h"
#include "screen/Screen.h"

#include "res/ResourceIds.h"
#include <algorithm>
#include <cstring>

#include <string>

void HistoryControl::ShowScreenCount()
{
    // Only the count: writing every field would throw away what is typed, and not yet read,
    // in a box (the VCOM voltage, a PMIC value) while a screen is stored or rolled back.
    m_nScreensShown = static_cast<unsigned>(Count());
    m_window.SetDlgItemText(IDC_STATIC_SCREEN_COUNT, std::to_string(m_nScreensShown));
    m_window.ScreensChanged();
}

void HistoryControl::PushScreen(StoredScreen entry)
{
    if (!entry.pixels.HasValue())
        entry.pixels = SharedValue<PanelFrame>(RenderScreen(entry.screen).pixels);
    // The zoom window is hidden while the list changes and shows the new screen after.
    const bool zoomWindow = m_window.ZoomWindowExists();
    if (zoomWindow) m_window.ShowZoomWindow(false);
    m_history.Store(std::move(entry));
    ++m_nScreensPushed;
    ShowScreenCount();
    if (zoomWindow) {
        m_window.ShowZoomWindow(true);
        m_window.RedrawZoomWindow();
    }
    m_window.Invalidate(false);
}

void HistoryControl::RecordScreen(StoredScreen entry)
{
    ++m_nUnsavedScreens;
    // A full store drops the oldest screen after the first: the later ones move down one.
    int& lastPixelScreen = m_window.LastPixelScreen();
    if (Count() >= m_history.Capacity() && lastPixelScreen > 0 && --lastPixelScreen < 2)
        m_window.ForgetLastPixel();
    PushScreen(std::move(entry));
}

bool HistoryControl::StoreScreen(const std::vector<ScreenItem>& extra)
{
    // A screen is stored only where the window shows it.
    if (!m_window.CanStoreScreen()) return false;
    const StoredScreen canvas = m_window.CanvasScreen();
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
    for (const ScreenItem& item : m_window.WaitingItems()) add(item);
    for (const ScreenItem& item : extra) add(item);
    StoredScreen stored{std::move(screen), SharedValue<PanelFrame>(pixels)};
    RecordScreen(stored);
    // The canvas holds the new screen from now on.
    m_window.SetCanvas(stored);
    return true;
}

bool HistoryControl::StoreEditedScreen(const Screen& screen, bool replaceNewest)
{
    if (!m_window.CanStoreScreen()) return false;
    // The screen replaced goes for good: Redo cannot bring it back, as after any store.
    if (replaceNewest && Count() > 1 && m_history.RollBack() && m_nUnsavedScreens > 0)
        --m_nUnsavedScreens;
    StoredScreen stored{screen, SharedValue<PanelFrame>(RenderScreen(screen).pixels)};
    RecordScreen(stored);
    m_window.SetCanvas(stored);
    return true;
}

void HistoryControl::StoreImage()
{
    if (m_window.PlacementMode() != kModeImages || !StoreScreen()) return;
    m_window.PlacedDocumentStored();
    m_window.UpdateData(false);
}

void HistoryControl::StoreFigure(const ScreenItem& figure)
{
    if (StoreScreen({figure})) m_window.BitmapFileSettled();
}

void HistoryControl::OnClickedButtonCommit()
{
    if (m_window.PlacementRefused()) return;
    // The zoom segment's dotted frame must not become part of the screen.
    const bool zoomActive = m_window.ZoomActive();
    if (zoomActive) {
        m_window.SetZoomActive(false);
        m_window.RefreshWindow();
    }
    // What the window shows joins the canvas, also when no screen is stored.
    const PanelFrame shown = m_window.ShownPicture();
    const unsigned stored = m_nScreensPushed;
    CommitPreview();
    if (m_window.PlacementMode() == kModeText) CommitText();
    if (m_window.PlacementMode() == kModeImages) CommitImage();
    m_window.SetZoomActive(zoomActive);
    if (m_nScreensPushed == stored && m_window.CanvasReady()) {
        PanelFrame canvas = m_window.CanvasPicture();
        for (std::size_t i = 0; i < canvas.size(); ++i) canvas[i] &= shown[i];
        m_window.SetCanvasPicture(canvas);
    }

    m_window.ClearBarcodeText();
    m_window.UpdateData(false);
    m_window.RefreshWindow();
    m_window.DocumentSettled();
}

void HistoryControl::CommitPreview()
{
    m_window.UpdateData(true);
    m_window.UpdateData(false);
    // The preview as placed, the coordinates box showing where, then stored over the canvas.
    m_bCommitRepaint = true;
    m_window.RedrawWindow();
    m_bCommitRepaint = false;
    const int mode = m_window.PlacementMode();
    if (mode == kModePdf417 || mode == kModeQrCode || mode == kModeItf || mode == kModeSymbol) {
        if (m_window.HasPreview()) StoreScreen();
    }
}

void HistoryControl::CommitText()
{
    m_window.UpdateData(true);
    m_window.RedrawWindow();
    m_window.UpdateData(false);
    // The text joins the canvas as a new screen (also with no text).
    m_window.RedrawWindow();
    if (m_window.PlacementMode() == kModeText && StoreScreen()) m_window.ForgetTextPreview();
    m_window.RedrawWindow();
}

void HistoryControl::CommitImage()
{
    m_window.UpdateData(true);
    m_window.UpdateData(false);
    m_window.RedrawWindow();
    StoreImage();
    m_window.DocumentSettled();
    m_window.RefreshWindow();
}

void HistoryControl::OnClickedButtonRollBack()
{
    OnEditUndo();
}

void HistoryControl::OnEditUndo()
{
    const bool zoomWindow = m_window.ZoomWindowExists();
    if (zoomWindow) {
        m_window.ShowZoomWindow(false);
        m_window.Invalidate(false);
    }
    // The canvas shows the screen being dropped until the repaint puts the one before it
    // back; once the list is empty the repaint starts it again with a white screen.
    if (const StoredScreen* newest = m_history.Newest()) {
        m_window.SetCanvas(*newest);
        m_history.RollBack();
        if (m_nUnsavedScreens > 0) --m_nUnsavedScreens;
        // The pixel last toggled went with its screen: the repaint must not set it again.
        if (m_window.LastPixelScreen() > Count()) m_window.ForgetLastPixel();
    }
    m_window.BitmapFileSettled();
    m_window.Invalidate(false);
    ShowScreenCount();
    m_window.UpdateWindow();
    if (zoomWindow) {
        m_window.ShowZoomWindow(true);
        m_window.RedrawZoomWindow();
        m_window.RedrawWindow();
        if (m_window.ZoomWindowOpen()) m_window.RedrawZoomWindow();
    }
}

void HistoryControl::OnEditRedo()
{
    if (!m_history.Redo()) return;
    ++m_nUnsavedScreens;
    // The repaint shows the newest screen, which is the one brought back.
    ShowScreenCount();
    m_window.RedrawWindow();
    if (m_window.ZoomWindowOpen()) m_window.RedrawZoomWindow();
}
