// The board's icon buttons: "Save PC Icon to Target" stores an icon file in the slot of the
// slot number box, "Get Target Icon" fetches a slot's icon onto the canvas, ready to be
// placed and committed like a loaded document, and "Icon On" / "Icon Off" switch a slot's
// icon on the panel, followed by a local update.
#include "window/shell/CQuillonDlg.h"

#include "barcode/Placement.h"
#include "board/BoardExchanges.h"
#include "platform/files/FileBytes.h"
#include "platform/text/Coords.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Prompts.h"
#include "res/ResourceIds.h"
#include "segments/IconSlots.h"
#include "window/board/DialogBoardEvents.h"

namespace {

constexpr int kLastIconSlot = 89;

// The slot number box as the data exchange accepts it. The exchange has told the user
// already when it does not; nothing is then sent to a slot the board does not have.
bool SlotNumberAccepted(const CQuillonDlg& dlg)
{
    int slot = 0;
    return ParseExchangeInt(dlg.GetDlgItemText(IDC_EDIT_ICON_NUMBER), slot) && slot >= 0 &&
           slot <= kLastIconSlot;
}

void SwitchIconAndUpdate(CQuillonDlg& dlg, bool on)
{
    dlg.UpdateData(true);
    dlg.RedrawWindow();
    if (!SlotNumberAccepted(dlg)) return;
    DialogBoardEvents events(dlg, on ? IDC_BUTTON_ICON_ON : IDC_BUTTON_ICON_OFF);
    // An earlier outcome in the shared box must not read as this switch's.
    events.SetText(BoardText::Status, "");
    events.Show();
    const BoardResult switched = SwitchIcon(dlg.m_nIconNumber, on, events);
    if (!switched.opened) return;
    if (!switched.passed) {
        // Not taken: no update follows, whose "Display pass." would read as the icon's.
        events.SetText(BoardText::Status, "Icon switch failed");
        events.Show();
        return;
    }
    // The panel shows the change only after an update; the controls were read already.
    LocalUpdate(events);
}

} // namespace

void CQuillonDlg::OnClickedButtonSaveIcon()
{
    UpdateData(true);
    if (!SlotNumberAccepted(*this)) return;
    // The shared status box may hold an earlier "Icon download OK": it must not stand for
    // this store, which may end before anything is sent.
    DialogBoardEvents events(*this, IDC_BUTTON_SAVE_ICON);
    events.SetText(BoardText::Status, "");
    events.Show();

    FileDialogRequest request;
    request.open = true;
    request.defaultExt = "zel";
    request.filters = {{"ZEL Files (*.zel)", "*.zel"}};
    const std::optional<std::string> path = GetPrompts().AskFile(request);
    if (!path) return;
    // An icon file is at most 138 bytes; anything longer, or a file that cannot be read, is
    // not sent.
    const FileBytes file = ReadFileBytes(*path, kIconFileMax);
    if (file.status != LoadStatus::Loaded) {
        events.SetText(BoardText::Status, "Not an icon file");
        events.Show();
        return;
    }

    std::optional<IconPosition> position;
    if (const std::optional<Point> at = IconPositionOverride(m_strIconPosition))
        position = IconPosition{at->x, at->y};
    StoreIcon(m_nIconNumber, file.bytes.data(), file.bytes.size(), position, events);
}

void CQuillonDlg::OnClickedButtonGetTargetIcon()
{
    UpdateData(true);
    RedrawWindow();
    if (!SlotNumberAccepted(*this)) return;

    DialogBoardEvents events(*this, IDC_BUTTON_GET_TARGET_ICON);
    const FetchedIcon icon = FetchIcon(m_nIconNumber, events);
    // No reply: "Icon fetch failed" and nothing else. A rectangle larger than an icon has
    // been refused with "Invalid Icon Location"; a document still waiting to be placed keeps
    // its size.
    if (!icon.received || !icon.valid) return;
    m_nLoadedWidth = icon.width;
    m_nLoadedHeight = icon.height;

    // The icon's rows go into the top-left corner of a copy of the canvas, which becomes
    // the panel bitmap; the repaint shows that corner at the icon's position.
    PanelFrame frame;
    m_bmpCanvas.GetBitmapBits(kPanelFrameBytes, frame.data());
    CopyIconIntoFrame(icon, frame.data());
    m_rcLoadedSegment = Rect{icon.x0, icon.y0, icon.x1, icon.y1};
    m_strCoords = FormatCoords(icon.x0, icon.y0);
    m_nMode = kModeImages;
    m_bSegmentLoaded = 1;
    m_panelBitmap.SetBitmapBits(kPanelFrameBytes, frame.data());
    m_waitingItem = PanelBitmapItem();

    UpdateData(false);
    RedrawWindow();
}

void CQuillonDlg::OnClickedButtonIconOn()
{
    SwitchIconAndUpdate(*this, true);
}

void CQuillonDlg::OnClickedButtonIconOff()
{
    SwitchIconAndUpdate(*this, false);
}
