#pragma once
// The board's font, text and icon buttons, and the icon slot number box: "Write Font to
// Target", "Send Text to Target for Update", "Save PC Icon to Target", "Get Target Icon",
// "Icon On" and "Icon Off".
#include "board/BoardExchanges.h"
#include "window/board/BoardBoxes.h"
#include "window/board/BoardWindow.h"

#include <string>

class FontIconButtons
{
public:
    FontIconButtons(BoardWindow& window, BoardBoxes& boxes) : m_window(window), m_boxes(boxes) {}
    FontIconButtons(const FontIconButtons&) = delete;
    FontIconButtons& operator=(const FontIconButtons&) = delete;

    void OnClickedButtonWriteFont();
    void OnClickedButtonSendText();
    void OnClickedButtonSaveIcon();
    void OnClickedButtonGetTargetIcon();
    void OnClickedButtonIconOn();
    void OnClickedButtonIconOff();
    // The slot number box changed: the slot's icon cell position from the settings.
    void OnChangeEditIconNumber();

    // Bound by the data exchange: the slot number, the position of the icon cell (static
    // 1097) and the hidden icon text.
    int m_nIconNumber = 0;
    std::string m_strIconPosition;
    std::string m_strIconText;

private:
    // Icon On / Icon Off: the switch, then a local update when the board took it.
    void SwitchIconAndUpdate(bool on);
    // The slot number box as the data exchange accepts it.
    bool SlotNumberAccepted() const;

    BoardWindow& m_window;
    BoardBoxes& m_boxes;
    FontGlyphs m_fontGlyphs{};
};
