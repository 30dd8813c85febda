#pragma once
// The board buttons of the display: ping, the image sent to and read back from the board's
// display RAM and its CRC, clearing and refreshing the panel, and copying display RAM to and
// from the EEPROM pages chosen with the page radios. Each reads the controls first, so that a
// value the window refuses is told before the link opens.
#include "window/board/BoardBoxes.h"
#include "window/board/BoardWindow.h"

#include <cstdint>
#include <optional>

class DisplayButtons
{
public:
    DisplayButtons(BoardWindow& window, BoardBoxes& boxes) : m_window(window), m_boxes(boxes) {}
    DisplayButtons(const DisplayButtons&) = delete;
    DisplayButtons& operator=(const DisplayButtons&) = delete;

    void OnClickedButtonPingTarget();
    void OnClickedButtonSendDisplay();
    // The send behind "Send Display to Target"; true when the board took the image.
    bool SendDisplay();
    // "Send Display to Target", then "Global Update" if the image went across.
    void OnSendAndUpdate();
    void OnClickedButtonShowTargetImage();
    void OnClickedButtonRequestRamCrc();
    void OnClickedButtonClearDisplay();
    void OnClickedButtonGlobalUpdate();
    void OnClickedButtonLocalUpdate();
    void OnClickedButtonEeToRam();
    void OnClickedButtonRamToEe();

    // The CRC of the last image announced to the board (none before the first send).
    std::optional<std::uint8_t> LastSentCrc() const { return m_nLastSentCrc; }

    // The page radios ("Page 1" to "Page 3" as 0 to 2), bound by the data exchange.
    int m_nPage = 0;

private:
    BoardWindow& m_window;
    BoardBoxes& m_boxes;
    std::optional<std::uint8_t> m_nLastSentCrc;
};
