// The screen history of the window: storing a screen, "Commit" of the preview, the text or
// the placed image, and rolling back one screen ("RollBack", Undo, Ctrl+Z).
#include "window/shell/CQuillonDlg.h"

#include "barcode/Placement.h"
#include "screen/Screen.h"

#include "res/ResourceIds.h"
#include <cstring>

#include <string>

void CQuillonDlg::ShowScreenCount()
{
    // Only the count: writing every field would throw away what is typed, and not yet read,
    // in a box (the VCOM voltage, a PMIC value) while a screen is stored or rolled back.
    m_nScreensShown = static_cast<unsigned>(ScreenCount());
    SetDlgItemText(IDC_STATIC_SCREEN_COUNT, std::to_string(m_nScreensShown));
}

namespace {

// A screen of the window's pixels, stored with them.
StoredScreen PixelScreen(const std::uint8_t* frame)
{
    PanelFrame pixels;
    std::memcpy(pixels.data(), frame, pixels.size());
    Screen screen = Screen::OfRaster(pixels);
    SharedValue<PanelFrame> shown = screen.base;
    return StoredScreen{std::move(screen), std::move(shown)};
}

} // namespace

void CQuillonDlg::PushScreen(const std::uint8_t* frame)
{
    // The zoom window is hidden while the list changes and shows the new screen after.
    const bool zoomWindow = m_pZoomDlg != nullptr;
    if (zoomWindow) ShowZoomWindow(false);
    m_history.Store(PixelScreen(frame));
    ShowScreenCount();
    if (zoomWindow) {
        ShowZoomWindow(true);
        RedrawZoomWindow();
    }
    Invalidate(false);
}

void CQuillonDlg::RecordScreen(const std::uint8_t* frame)
{
    ++m_nUnsavedScreens;
    // A full store drops the oldest screen after the first: the later ones move down one.
    if (ScreenCount() >= m_history.Capacity() && m_nLastPixelScreen > 0 && --m_nLastPixelScreen < 2)
        ForgetToggledPixel();
    PushScreen(frame);
}

void CQuillonDlg::OnClickedButtonCommit()
{
    // The zoom segment's dotted frame must not become part of the screen.
    const int zoomActive = m_bZoomActive;
    if (zoomActive) {
        m_bZoomActive = 0;
        RefreshWindow();
    }
    CommitPreview();
    if (m_nMode == kModeText) CommitText();
    if (m_nMode == kModeImages) CommitImage();
    m_bZoomActive = zoomActive;

    m_strBarcodeText.clear();
    UpdateData(false);
    RefreshWindow();
    m_bSegmentLoaded = 0;
}

namespace {

// The canvas takes what the window shows so far, and that is the new screen.
void StoreWhatTheWindowShows(CQuillonDlg& dlg)
{
    dlg.AndWindowIntoCanvas();
    dlg.m_bmpCanvas.GetBitmapBits(kPanelFrameBytes, dlg.m_commitFrame.data());
    dlg.RecordScreen(dlg.m_commitFrame.data());
}

} // namespace

void CQuillonDlg::CommitPreview()
{
    // The canvas takes what the window shows; a barcode's preview drawn again over it is the
    // screen stored.
    AndWindowIntoCanvas();
    m_bmpCanvas.GetBitmapBits(kPanelFrameBytes, m_commitFrame.data());
    UpdateData(true);
    UpdateData(false);
    m_bCommitRepaint = true;
    RepaintStoring({false, [this](bool previewDrawn) {
                        if (!previewDrawn) return;
                        if (m_nMode == kModeQrCode)
                            // The screen prepared from the window last painted.
                            RecordScreen(m_commitFrame.data());
                        else if (m_nMode == kModePdf417 || m_nMode == kModeItf)
                            StoreWhatTheWindowShows(*this);
                    }});
    m_bCommitRepaint = false;
}

void CQuillonDlg::CommitText()
{
    UpdateData(true);
    RedrawWindow();
    UpdateData(false);
    // The text joins the canvas as a new screen (also with no text).
    RepaintStoring({false, [this](bool) {
                        if (m_nMode != kModeText) return;
                        StoreWhatTheWindowShows(*this);
                        m_strTextPreviewCoords = "0, 0";
                        m_strTextPreviewScratch.clear();
                    }});
    RedrawWindow();
}

CQuillonDlg::ScreenStore CQuillonDlg::ImageStore()
{
    // The placed image is in the canvas already: that is the screen; the window's other
    // layers join the canvas after it.
    return {true, [this](bool) {
                if (m_nMode != kModeImages) return;
                m_bmpCanvas.GetBitmapBits(kPanelFrameBytes, m_commitFrame.data());
                AndWindowIntoCanvas();
                m_strLoadedOrigin = "0, 0";
                m_bSegmentLoaded = 0;
                RecordScreen(m_commitFrame.data());
                UpdateData(false);
            }};
}

void CQuillonDlg::CommitImage()
{
    UpdateData(true);
    UpdateData(false);
    RepaintStoring(ImageStore());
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
        m_bmpCanvas.SetBitmapBits(kPanelFrameBytes, newest->pixels->data());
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
