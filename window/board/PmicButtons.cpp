// The power-management buttons: the VCOM voltage, one PMIC register read or written through
// the register and value boxes, and the backlight toggle.
#include "window/shell/CQuillonDlg.h"

#include "board/BoardExchanges.h"
#include "platform/ui/Prompts.h"
#include "res/ResourceIds.h"
#include "window/board/DialogBoardEvents.h"

#include <QWidget>

namespace {

constexpr const char* kBacklightOnCaption = "Turn Backlight On";
constexpr const char* kBacklightOffCaption = "Turn Backlight Off";

// The register number box, read whole as the read takes it. A register number is one byte:
// a longer one is refused with a message rather than cut to a different register (with
// "1F3" the write and the read after it would name two registers, neither of them typed).
// reg is kept when the box holds no digit.
bool RegisterNumberAccepted(CQuillonDlg& dlg, const std::string& text, int& reg)
{
    int parsed = reg;
    if (ParsePmicRegister(text, parsed) && static_cast<unsigned>(parsed) > 0xFF) {
        dlg.GetPrompts().MessageBox("Please enter a register number from 00 to FF (hexadecimal).");
        return false;
    }
    reg = parsed;
    return true;
}

} // namespace

void CQuillonDlg::OnClickedButtonWriteVcom()
{
    // A box that could not be read leaves the voltage field as it was, not as typed: that
    // value must not go to the board in place of the typed one.
    if (!UpdateData(true)) return;
    DialogBoardEvents events(*this, IDC_BUTTON_WRITE_VCOM);
    // An out-of-range voltage is not sent; the range message came with reading the box.
    WriteVcom(m_fVcom, events);
}

void CQuillonDlg::OnChangeEditPmicReg()
{
    UpdateData(true);
    if (!m_strPmicReg.empty()) ParseTypedPmicRegister(m_strPmicReg, m_nPmicReg);
    // The value shown belonged to the register typed before.
    m_strPmicValue.clear();
    UpdateData(false);
    RedrawWindow();
}

void CQuillonDlg::OnClickedButtonWritePmicReg()
{
    // As for VCOM: an unread value box must not send the value from before.
    if (!UpdateData(true)) return;
    // The register written is the one the read after the write shows.
    if (!RegisterNumberAccepted(*this, m_strPmicReg, m_nPmicReg)) return;
    DialogBoardEvents events(*this, IDC_BUTTON_WRITE_PMIC_REG);
    const std::string valueText = m_strPmicValue;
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

void CQuillonDlg::OnClickedButtonReadPmicReg()
{
    // The register text as last read from its box is the one parsed; the controls are read
    // after it, before the link opens.
    const std::string regText = m_strPmicReg;
    UpdateData(true);
    int reg = m_nPmicReg;
    if (!RegisterNumberAccepted(*this, regText, reg)) return;
    DialogBoardEvents events(*this, IDC_BUTTON_READ_PMIC_REG);
    ReadPmicRegisters(regText, m_nPmicReg, events);
}

void CQuillonDlg::OnClickedButtonBacklight()
{
    // The caption is the backlight's believed state: it changes only when the board took the
    // switch. The status box says when it did not (only that box is written: the controls
    // are not read here, and writing every field would undo what was typed elsewhere).
    const bool on = GetDlgItemText(IDC_BUTTON_BACKLIGHT) == kBacklightOnCaption;
    DialogBoardEvents events(*this, IDC_BUTTON_BACKLIGHT);
    const auto status = [&](const std::string& text) {
        events.SetText(BoardText::Status, text);
        SetDlgItemText(IDC_EDIT_STATUS, m_strStatus);
        if (QWidget* box = GetDlgItem(IDC_EDIT_STATUS)) box->repaint();
    };
    // An earlier outcome in the shared box must not read as this command's.
    status("");
    const BoardResult result = SwitchBacklight(on, events);
    if (result.passed) {
        SetDlgItemText(IDC_BUTTON_BACKLIGHT, on ? kBacklightOffCaption : kBacklightOnCaption);
        if (QWidget* button = GetDlgItem(IDC_BUTTON_BACKLIGHT)) button->repaint();
    } else if (result.opened) {
        status("Backlight request failed");
    }
}
