// The main window's own handlers: the About item, closing, Enter and Esc, the status strip,
// and the notifications the window leaves alone.
#include "window/shell/CQuillonDlg.h"

#include "barcode/Placement.h"
#include "platform/link/Ftd2xx.h"
#include "platform/link/LinkSelect.h"
#include "platform/ui/Prompts.h"
#include "res/ResourceIds.h"
#include "window/shell/CAboutDlg.h"
#include "window/shell/StatusStrip.h"

#include <QTime>

#include <string>

namespace {

// The tool or placement mode as the strip names it.
const char* ChoiceName(int tool, int mode)
{
    // A placement mode other than kModeTool wins over the drawing tool, so the tool is named only
    // in tool mode.
    if (mode != kModeTool) {
        switch (mode) {
        case kModePdf417:
            return "Mode: PDF417";
        case kModeQrCode:
            return "Mode: QRcode";
        case kModeItf:
            return "Mode: ITOF";
        case kModeText:
            return "Mode: Text";
        case kModeImages:
            return "Mode: Images";
        case kModeSymbol:
            return "Mode: Symbol";
        default:
            // An unknown mode gives an empty name, which leaves the choice field blank.
            return "";
        }
    }
    switch (tool) {
    case IDC_BUTTON_DRAW_OPEN_RECT:
        return "Tool: empty rectangle";
    case IDC_BUTTON_DRAW_FILLED_RECT:
        return "Tool: filled rectangle";
    case IDC_BUTTON_DRAW_OPEN_ELLIPSE:
        return "Tool: empty ellipse";
    case IDC_BUTTON_DRAW_FILLED_ELLIPSE:
        return "Tool: filled ellipse";
    case IDC_BUTTON_DRAW_LINE:
        return "Tool: line";
    case IDC_BUTTON_DRAW_PIXEL_TOGGLER:
        return "Tool: pixel toggler";
    case IDC_BUTTON_SELECT:
        return "Tool: select";
    default:
        return "No tool";
    }
}

} // namespace

void CQuillonDlg::OnSysCommand(unsigned nID, std::uint32_t /*lParam*/)
{
    // The low four bits are masked off before the compare, so an ID that differs from IDM_ABOUTBOX
    // only in those bits still opens the box.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about(this);
        about.exec();
    }
}

QIcon CQuillonDlg::OnQueryDragIcon() const
{
    return m_hIcon;
}

void CQuillonDlg::OnClose()
{
    // When MayClose refuses, this returns without ending the dialog and the window stays open.
    if (!MayClose()) return;
    EndDialog(0);
}

// Left empty, so Enter that reaches IDOK does not end the dialog.
void CQuillonDlg::OnOK() {}

void CQuillonDlg::OnCancel()
{
    if (!MayClose()) return;
    EndDialog(IDCANCEL);
}

bool CQuillonDlg::MayClose()
{
    // The screen history lives only as long as the window: screens stored since the last
    // save would be lost without a word.
    const int unsaved = m_screens.UnsavedScreens();
    // With nothing unsaved (zero or less), the window closes without asking.
    if (unsaved <= 0) return true;
    QuestionRequest question;
    question.caption = "Quillon";
    // One unsaved screen gives the singular text; 3 gives "Close Quillon? 3 screens have not been
    // saved."
    question.text = unsaved == 1 ? "Close Quillon? 1 screen has not been saved."
                                 : "Close Quillon? " + std::to_string(unsaved) +
                                       " screens have not been saved.";
    question.buttons = {"&Yes", "&No"};
    // Both the default and the cancel button are "No" (index 1), so Enter or Esc keep the window.
    // Only answer 0, "Yes", lets it close.
    question.defaultButton = 1;
    question.cancelButton = 1;
    return GetPrompts().AskQuestion(question) == 0;
}

// These notifications are handled by doing nothing.
void CQuillonDlg::OnChangeEditVcomStatus() {}
void CQuillonDlg::OnChangeEditPmicValue() {}
void CQuillonDlg::OnUpdateEditVcom() {}
void CQuillonDlg::OnClickedRadioPage1() {}

void CQuillonDlg::ClientMouse(const MouseInput& input)
{
    // Only moves update the pointer field. A point counts as over the canvas when 0 <= x <
    // kCanvasWidth and 0 <= y < kCanvasHeight, so x == kCanvasWidth or x == -1 clears the field.
    // Every input, inside or not, still goes on to DispatchMouse.
    if (m_statusStrip && input.kind == MouseInput::Kind::Move) {
        const bool overCanvas = input.point.x >= 0 && input.point.x < kCanvasWidth &&
                                input.point.y >= 0 && input.point.y < kCanvasHeight;
        m_statusStrip->ShowPointer(overCanvas ? std::optional<Point>(input.point) : std::nullopt);
    }
    DispatchMouse(input, m_tools);
}

void CQuillonDlg::ClientLeave()
{
    // Clears the pointer field, as a move outside the canvas would.
    if (m_statusStrip) m_statusStrip->ShowPointer(std::nullopt);
}

void CQuillonDlg::ShowStatus()
{
    if (!m_statusStrip) return;
    m_statusStrip->ShowChoice(QString::fromUtf8(ChoiceName(m_tools.m_nTool, m_placement.m_nMode)));
    // An empty name means no link has been opened yet, so the strip shows the chosen link with
    // "(not opened yet)" instead.
    const std::string& link = m_link.LastOpenedName();
    m_statusStrip->ShowLink(link.empty()
                                ? QStringLiteral("Link: %1 (not opened yet)")
                                      .arg(QString::fromStdString(m_link.ChoiceText()))
                                : QStringLiteral("Link: %1").arg(QString::fromStdString(link)));
}

void CQuillonDlg::ShowLastBoardCommand(const std::string& command, const std::string& result)
{
    if (!m_statusStrip) return;
    // Command "Ping" with result "OK" at 14:03:07 shows "Ping: OK at 14:03:07"; an empty result
    // gives "Ping at 14:03:07".
    const QString time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    QString text = QString::fromStdString(command);
    if (!result.empty()) text += QStringLiteral(": ") + QString::fromStdString(result);
    m_statusStrip->ShowLastCommand(text + QStringLiteral(" at ") + time);
    // The command opened the link (or tried to): the strip names it now.
    ShowStatus();
}
