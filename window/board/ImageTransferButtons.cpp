// The image buttons: "Send Display to Target" sends what the canvas shows into the board's
// display RAM, "Show Target Image" reads the display RAM back onto the canvas, and "Request
// RAM CRC" asks the board for the checksum of its display RAM.
#include "board/BoardExchanges.h"
#include "board/ReadBackCheck.h"
#include "panel/EinkBitMap.h"
#include "panel/ScreenCapture.h"
#include "res/ResourceIds.h"
#include "window/board/DialogBoardEvents.h"
#include "window/board/DisplayButtons.h"
#include "window/board/ReadBackShown.h"

void DisplayButtons::OnClickedButtonSendDisplay()
{
    SendDisplay();
}

void DisplayButtons::OnSendAndUpdate()
{
    if (SendDisplay()) OnClickedButtonGlobalUpdate();
}

bool DisplayButtons::SendDisplay()
{
    // Before anything else: a value the window refuses is told before the link opens.
    m_window.UpdateData(true);

    // The zoom segment's dotted frame is shown over the canvas, not part of it.
    const bool zoomActive = m_window.ZoomActive();
    if (zoomActive) {
        m_window.SetZoomActive(false);
        m_window.RedrawWindow();
    }
    // A repaint still waiting would leave the window behind what the canvas holds.
    m_window.UpdateWindow();

    // Captured on its own and converted to the board's byte order.
    EinkBitMap capture;
    capture.m_panelFrame = CaptureScreen(m_window.CanvasAsShown());
    capture.ConvertFrameToWire();

    RamLoadResult result;
    {
        DialogBoardEvents events(m_window, m_boxes, IDC_BUTTON_SEND_DISPLAY);
        result = SendImageToBoard(capture.m_wireImage.data(), events);
    }
    // Kept as soon as the load was announced, whether or not the board took the image.
    if (result.announcedCrc) m_nLastSentCrc = result.announcedCrc;

    if (zoomActive) m_window.SetZoomActive(true);
    m_window.RedrawWindow();
    return result.passed;
}

void DisplayButtons::OnClickedButtonShowTargetImage()
{
    m_window.UpdateData(true);
    // The image is read first: the canvas, its history and the texts are erased for it only
    // once it has arrived whole. A board that is missing, silent or stops half-way leaves
    // the user's work as it was.
    DialogBoardEvents events(m_window, m_boxes, IDC_BUTTON_SHOW_TARGET_IMAGE);
    const RamReadResult read = ReadImageFromBoard(events);
    if (!read.passed) return;

    // The board's image is the first screen of the history the erase begins, as a loaded
    // screen is: saved, sent, drawn over and rolled back like any other.
    PanelFrame frame;
    ConvertWireToFrame(read.image.data(), frame.data(), frame.size());
    m_window.ShowReadBack(frame);

    // The controls were read already.
    const RamCrcResult crc = RequestRamCrc(events);
    ShowReadBack(JudgeReadBack(m_nLastSentCrc, read.image, crc), events);
}

void DisplayButtons::OnClickedButtonRequestRamCrc()
{
    m_window.UpdateData(true);
    DialogBoardEvents events(m_window, m_boxes, IDC_BUTTON_REQUEST_RAM_CRC);
    RequestRamCrc(events);
}
