// The image buttons: "Send Display to Target" sends what the canvas shows into the board's
// display RAM, "Show Target Image" reads the display RAM back onto the canvas, and "Request
// RAM CRC" asks the board for the checksum of its display RAM.
#include "window/shell/CQuillonDlg.h"

#include "board/BoardExchanges.h"
#include "board/Crc8.h"
#include "panel/ScreenCapture.h"
#include "res/ResourceIds.h"
#include "window/board/DialogBoardEvents.h"

void CQuillonDlg::OnClickedButtonSendDisplay()
{
    SendDisplay();
}

void CQuillonDlg::OnSendAndUpdate()
{
    if (SendDisplay()) OnClickedButtonGlobalUpdate();
}

bool CQuillonDlg::SendDisplay()
{
    // Before anything else: a value the window refuses is told before the link opens.
    UpdateData(true);

    // The zoom segment's dotted frame is shown over the canvas, not part of it.
    const int zoomActive = m_bZoomActive;
    if (zoomActive) {
        m_bZoomActive = 0;
        RedrawWindow();
    }
    // A repaint still waiting would leave the window behind what the canvas holds.
    UpdateWindow();

    // Captured on its own: the panel bitmap is a layer of the window (a document or icon
    // waiting to be placed, a read-back) and keeps what it holds; only its conversion frame
    // carries the capture to the wire form.
    m_panelBitmap.m_panelFrame = CaptureScreen(WindowSurface());
    m_panelBitmap.ConvertFrameToWire();

    RamLoadResult result;
    {
        DialogBoardEvents events(*this, IDC_BUTTON_SEND_DISPLAY);
        result = SendImageToBoard(m_panelBitmap.m_wireImage.data(), events);
    }
    // Kept as soon as the load was announced, whether or not the board took the image.
    if (result.announcedCrc) m_nLastSentCrc = result.announcedCrc;

    if (zoomActive) m_bZoomActive = 1;
    RedrawWindow();
    return result.passed;
}

void CQuillonDlg::OnClickedButtonShowTargetImage()
{
    UpdateData(true);
    // The image is read first: the canvas, its history and the texts are erased for it only
    // once it has arrived whole. A board that is missing, silent or stops half-way leaves
    // the user's work as it was.
    DialogBoardEvents events(*this, IDC_BUTTON_SHOW_TARGET_IMAGE);
    const RamReadResult read = ReadImageFromBoard(events);
    if (!read.passed) return;
    EraseEntireScreen();

    PanelFrame frame;
    ConvertWireToFrame(read.image.data(), frame.data(), frame.size());
    m_panelBitmap.SetBitmapBits(frame.size(), frame.data());
    // The board's image is the first screen of the history the erase began, as a loaded
    // screen is: saved, sent, drawn over and rolled back like any other. (While the history
    // holds one screen, the repaint keeps what the canvas bitmap holds.)
    m_bmpCanvas.SetBitmapBits(frame.size(), frame.data());
    RedrawWindow();

    // The controls were read already.
    const RamCrcResult crc = RequestRamCrc(events);
    CheckReadBackCrc(m_nLastSentCrc, Crc8Of(read.image), crc, events);
}

void CQuillonDlg::OnClickedButtonRequestRamCrc()
{
    UpdateData(true);
    DialogBoardEvents events(*this, IDC_BUTTON_REQUEST_RAM_CRC);
    RequestRamCrc(events);
}
