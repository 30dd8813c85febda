// The power-management buttons: the VCOM voltage, one PMIC register read or written through
// the register and value boxes, and the backlight toggle.
#include "board/BoardExchanges.h"
#include "platform/ui/Prompts.h"
#include "res/ResourceIds.h"
#include "window/board/DialogBoardEvents.h"
#include "window/board/PowerButtons.h"

#include <QLineEdit>
#include <QWidget>

namespace {

constexpr const char* kBacklightOnCaption = "Turn Backlight On";
constexpr const char* kBacklightOffCaption = "Turn Backlight Off";

// The register number box, read whole as the read takes it. A register number is one byte:
// a longer one is refused with a message rather than cut to a different register (with
// "1F3" the write and the read after it would name two registers, neither of them typed).
// reg is kept when the box holds no digit.
bool RegisterNumberAccepted(BoardWindow& window, const std::string& text, int& reg)
{
    int parsed = reg;
    if (ParsePmicRegister(text, parsed) && static_cast<unsigned>(parsed) > 0xFF) {
        window.GetPrompts().MessageBox(
            "Please enter a register number from 00 to FF (hexadecimal).");
        return false;
    }
    reg = parsed;
    return true;
}

} // namespace

void PowerButtons::OnClickedButtonWriteVcom()
{
    // A box that could not be read leaves the voltage field as it was, not as typed: that
    // value must not go to the board in place of the typed one.
    if (!m_window.UpdateData(true)) return;
    DialogBoardEvents events(m_window, m_boxes, IDC_BUTTON_WRITE_VCOM);
    // An out-of-range voltage is not sent; the range message came with reading the box.
    WriteVcom(m_fVcom, events);
}

void PowerButtons::OnChangeEditPmicReg()
{
    m_window.UpdateData(true);
    if (!m_strPmicReg.empty()) ParseTypedPmicRegister(m_strPmicReg, m_nPmicReg);
    // The value shown belonged to the register typed before.
    m_boxes.pmicValue.clear();
    m_window.UpdateData(false);
    m_window.RedrawWindow();
}

void PowerButtons::OnClickedButtonWritePmicReg()
{
    // As for VCOM: an unread value box must not send the value from before.
    if (!m_window.UpdateData(true)) return;
    // The register written is the one the read after the write shows.
    if (!RegisterNumberAccepted(m_window, m_strPmicReg, m_nPmicReg)) return;
    DialogBoardEvents events(m_window, m_boxes, IDC_BUTTON_WRITE_PMIC_REG);
    const std::string valueText = m_boxes.pmicValue;
    const BoardResult written = WritePmicRegister(m_nPmicReg, valueText, m_nPmicValue, events);
    if (!written.opened) return;
    // The register is read back at once: the value box shows what it holds now. A write that
    // failed must not look like one that went well, so its text comes back after the read.
    const std::string regText = m_strPmicReg;
    ReadPmicRegisters(regText, m_nPmicReg, events);
    if (!written.passed) {
        events.SetText(BoardText::Status, written.text);
        events.Show();
    }
}

void PowerButtons::OnClickedButtonReadPmicReg()
{
    // The register text as last read from its box is the one parsed; the controls are read
    // after it, before the link opens.
    const std::string regText = m_strPmicReg;
    m_window.UpdateData(true);
    int reg = m_nPmicReg;
    if (!RegisterNumberAccepted(m_window, regText, reg)) return;
    DialogBoardEvents events(m_window, m_boxes, IDC_BUTTON_READ_PMIC_REG);
    ReadPmicRegisters(regText, m_nPmicReg, events);
}

void PowerButtons::OnClickedButtonBacklight()
{
    // The caption is the backlight's believed state: it changes only when the board took the
    // switch. The status box says when it did not (only that box is written: the controls
    // are not read here, and writing every field would undo what was typed elsewhere).
    const bool on = m_window.GetDlgItemText(IDC_BUTTON_BACKLIGHT) == kBacklightOnCaption;
    DialogBoardEvents events(m_window, m_boxes, IDC_BUTTON_BACKLIGHT);
    const auto status = [&](const std::string& text) {
        events.SetText(BoardText::Status, text);
        m_window.SetDlgItemText(IDC_EDIT_STATUS, m_boxes.status);
        if (QWidget* box = m_window.GetDlgItem(IDC_EDIT_STATUS)) box->repaint();
    };
    // An earlier outcome in the shared box must not read as this command's.
    status("");
    const BoardResult result = SwitchBacklight(on, events);
    if (result.passed) {
        m_window.SetDlgItemText(IDC_BUTTON_BACKLIGHT,
                                on ? kBacklightOffCaption : kBacklightOnCaption);
        if (QWidget* button = m_window.GetDlgItem(IDC_BUTTON_BACKLIGHT)) button->repaint();
    } else if (result.opened) {
        status("Backlight request failed");
    }
}

void PowerButtons::OnSetFocusEditPmicValue()
{
    // Only this box is written: writing every field would throw away what the user has
    // typed into the other boxes and not yet had read.
    m_boxes.pmicValue = "0x       ";
    m_window.SetDlgItemText(IDC_EDIT_PMIC_VALUE, m_boxes.pmicValue);
    m_window.UpdateWindow();
    m_boxes.pmicValue = "0x";
    m_window.SetDlgItemText(IDC_EDIT_PMIC_VALUE, m_boxes.pmicValue);
    if (auto* edit = qobject_cast<QLineEdit*>(m_window.GetDlgItem(IDC_EDIT_PMIC_VALUE))) {
        edit->deselect();
        edit->setCursorPosition(static_cast<int>(m_boxes.pmicValue.size()));
    }
    m_window.UpdateWindow();
}
