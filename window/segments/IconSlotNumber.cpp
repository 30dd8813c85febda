// The icon slot number box: picking a slot looks up the position of that slot's icon cell
// in the settings, which the icon store then gives the icon it sends.
#include "window/shell/CQuillonDlg.h"

#include "platform/settings/SettingsStore.h"
#include "res/ResourceIds.h"
#include "segments/IconSlots.h"

void CQuillonDlg::OnChangeEditIconNumber()
{
    // Only the number as typed is read: reading every control at each keystroke would
    // complain about a half-typed number and move the caret.
    const std::optional<std::string> key = IconPositionKey(GetDlgItemText(IDC_EDIT_ICON_NUMBER));
    m_strIconPosition = key ? GetSettings().GetProfileString(kIconLayoutSection, *key) : "";
    SetDlgItemText(IDC_STATIC_ICON_POSITION, m_strIconPosition);
}
