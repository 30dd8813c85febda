#pragma once
// The power-management buttons: the VCOM voltage, one PMIC register read or written through
// the register and value boxes, and the backlight toggle.
#include "window/board/BoardBoxes.h"
#include "window/board/BoardWindow.h"

#include <string>

class PowerButtons
{
public:
    PowerButtons(BoardWindow& window, BoardBoxes& boxes) : m_window(window), m_boxes(boxes) {}
    PowerButtons(const PowerButtons&) = delete;
    PowerButtons& operator=(const PowerButtons&) = delete;

    void OnClickedButtonWriteVcom();
    void OnClickedButtonWritePmicReg();
    void OnClickedButtonReadPmicReg();
    void OnChangeEditPmicReg();
    // The value box taking the focus: it shows "0x" with the caret after it.
    void OnSetFocusEditPmicValue();
    void OnClickedButtonBacklight();

    // Bound by the data exchange: VCOM volts, the register number as typed.
    float m_fVcom = -2.93f;
    std::string m_strPmicReg;
    // The register number and the value as last parsed.
    int m_nPmicReg = 0;
    int m_nPmicValue = 0;

private:
    BoardWindow& m_window;
    BoardBoxes& m_boxes;
};
