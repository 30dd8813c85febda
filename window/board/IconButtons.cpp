// The board's icon buttons: "Save PC Icon to Target" stores an icon file in the slot of the
// slot number box, "Get Target Icon" fetches a slot's icon onto the canvas, ready to be
// placed and committed like a loaded document, and "Icon On" / "Icon Off" switch a slot's
// icon on the panel, followed by a local update. The slot number box looks up the position of
// that slot's icon cell in the settings, which the icon store then gives the icon it sends.
#include "board/BoardExchanges.h"
#include "drawing/DocumentPlacement.h"
#include "platform/files/FileBytes.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/Coords.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Prompts.h"
#include "res/ResourceIds.h"
#include "segments/IconSlots.h"
#include "window/board/DialogBoardEvents.h"
#include "window/board/FontIconButtons.h"

bool FontIconButtons::SlotNumberAccepted() const
{
    // The exchange has told the user already when it does not accept the box; nothing is
    // then sent to a slot the board does not have.
    int slot = 0;
    return ParseExchangeInt(m_window.GetDlgItemText(IDC_EDIT_ICON_NUMBER), slot) &&
           slot >= kFirstIconSlot && slot <= kLastIconSlot;
}

void FontIconButtons::SwitchIconAndUpdate(bool on)
{
    m_window.UpdateData(true);
    m_window.RedrawWindow();
    if (!SlotNumberAccepted()) return;
    DialogBoardEvents events(m_window, m_boxes, on ? IDC_BUTTON_ICON_ON : IDC_BUTTON_ICON_OFF);
    // An earlier outcome in the shared box must not read as this switch's.
    events.SetText(BoardText::Status, "");
    events.Show();
    const BoardResult switched = SwitchIcon(m_nIconNumber, on, events);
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

void FontIconButtons::OnClickedButtonSaveIcon()
{
    m_window.UpdateData(true);
    if (!SlotNumberAccepted()) return;
    // The shared status box may hold an earlier "Icon download OK": it must not stand for
    // this store, which may end before anything is sent.
    DialogBoardEvents events(m_window, m_boxes, IDC_BUTTON_SAVE_ICON);
    events.SetText(BoardText::Status, "");
    events.Show();

    FileDialogRequest request;
    request.open = true;
    request.defaultExt = "zel";
    request.filters = {{"ZEL Files (*.zel)", "*.zel"}};
    const std::optional<std::string> path = m_window.GetPrompts().AskFile(request);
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

void FontIconButtons::OnClickedButtonGetTargetIcon()
{
    m_window.UpdateData(true);
    m_window.RedrawWindow();
    if (!SlotNumberAccepted()) return;

    DialogBoardEvents events(m_window, m_boxes, IDC_BUTTON_GET_TARGET_ICON);
    const FetchedIcon icon = FetchIcon(m_nIconNumber, events);
    // No reply: "Icon fetch failed" and nothing else. A rectangle larger than an icon has
    // been refused with "Invalid Icon Location"; a document still waiting to be placed keeps
    // its size.
    if (!icon.received || !icon.valid) return;
    // The icon's rows go into the top-left corner of a copy of the canvas, which waits to be
    // placed at the icon's position as a loaded document does.
    DocumentPlacement placement;
    placement.image = m_window.CanvasPicture();
    CopyIconIntoFrame(icon, placement.image.data());
    placement.rect = Rect{icon.x0, icon.y0, icon.x1, icon.y1};
    placement.width = icon.width;
    placement.height = icon.height;
    placement.origin = FormatCoords(icon.x0, icon.y0);
    m_window.PlaceFetchedIcon(placement);

    m_window.UpdateData(false);
    m_window.RedrawWindow();
}

void FontIconButtons::OnClickedButtonIconOn()
{
    SwitchIconAndUpdate(true);
}

void FontIconButtons::OnClickedButtonIconOff()
{
    SwitchIconAndUpdate(false);
}

void FontIconButtons::OnChangeEditIconNumber()
{
    // Only the number as typed is read: reading every control at each keystroke would
    // complain about a half-typed number and move the caret.
    const std::optional<std::string> key =
        IconPositionKey(m_window.GetDlgItemText(IDC_EDIT_ICON_NUMBER));
    m_strIconPosition =
        key ? m_window.GetSettings().GetProfileString(kIconLayoutSection, *key) : "";
    m_window.SetDlgItemText(IDC_STATIC_ICON_POSITION, m_strIconPosition);
}
