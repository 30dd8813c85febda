// The screen history of the window: storing a screen, "Commit" of the preview, the text or
// the placed image, and rolling back one screen ("RollBack", Undo, Ctrl+Z).
#include "window/shell/CQuillonDlg.h"

#include "barcode/Placement.h"
#include "panel/FrameStore.h"
#include "res/ResourceIds.h"

#include <string>

void CQuillonDlg::ShowScreenCount()
{
    // Only the count: writing every field would throw away what is typed, and not yet read,
    // in a box (the VCOM voltage, a PMIC value) while a screen is stored or rolled back.
    m_nScreensShown = static_cast<unsigned>(m_nScreenCount);
    SetDlgItemText(IDC_STATIC_SCREEN_COUNT, std::to_string(m_nScreensShown));
}

void CQuillonDlg::PushScreen(std::uint8_t* frame)
{
    // The zoom window is hidden while the list changes and shows the new screen after.
    const bool zoomWindow = m_pZoomDlg != nullptr;
    if (zoomWindow) ShowZoomWindow(false);
    FrameStoreHistory(m_screens, m_nScreenCount).Append(frame);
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
    if (m_nScreenCount >= kFrameStoreSlots && m_nLastPixelScreen > 0 && --m_nLastPixelScreen < 2)
        ForgetToggledPixel();
    PushScreen(
        FrameStoreHistory(m_screens, m_nScreenCount, &m_nRedoScreens).StoreInNextSlot(frame));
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
    m_bImageCommitPending = 0;
    m_bSegmentLoaded = 0;
}

void CQuillonDlg::CommitPreview()
{
    // The canvas takes what the window shows; the preview step of the mode stores it.
    AndWindowIntoCanvas();
    m_bmpCanvas.GetBitmapBits(kPanelFrameBytes, m_commitFrame.data());
    m_bTextCommitPending = 0;
    m_bCommitPending = 1;
    RefreshWindow();
}

void CQuillonDlg::CommitText()
{
    UpdateData(true);
    RedrawWindow();
    UpdateData(false);
    // The text commit step of the repaint stores the screen.
    m_bTextCommitPending = 1;
    RedrawWindow();
    RedrawWindow();
}

void CQuillonDlg::CommitImage()
{
    // The image commit step of the repaint stores the placed image.
    m_bImageCommitPending = 1;
    RefreshWindow();
    m_bImageCommitPending = 0;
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
    PanelFrame frame;
    if (FrameStoreHistory(m_screens, m_nScreenCount, &m_nRedoScreens).TakeNewest(frame.data())) {
        m_bmpCanvas.SetBitmapBits(kPanelFrameBytes, frame.data());
        if (m_nUnsavedScreens > 0) --m_nUnsavedScreens;
        // The pixel last toggled went with its screen: the repaint must not set it again.
        if (m_nLastPixelScreen > m_nScreenCount) ForgetToggledPixel();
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
    if (!FrameStoreHistory(m_screens, m_nScreenCount, &m_nRedoScreens).RestoreNext()) return;
    ++m_nUnsavedScreens;
    // The repaint shows the newest screen, which is the one brought back.
    ShowScreenCount();
    RedrawWindow();
    if (m_bZoomWindowOpen) RedrawZoomWindow();
}
