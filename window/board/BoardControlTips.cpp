// Tooltips of the board boxes whose reading the window does not show by itself.
#include "window/board/BoardControlTips.h"

#include "res/ResourceIds.h"
#include "window/board/BoardWindow.h"

#include <QWidget>

#include <utility>

void AddBoardControlTips(BoardWindow& window)
{
    const std::pair<int, const char*> tips[] = {
        {IDC_EDIT_PMIC_REG, "PMIC register number, in hexadecimal (for example 0A)"},
        {IDC_STATIC_ICON_POSITION,
         "The icon layout's cell for the slot number: an icon stored in slots 1 to 20 is "
         "placed at this position instead of its file's own"},
    };
    for (const auto& [id, text] : tips)
        if (QWidget* control = window.GetDlgItem(id)) control->setToolTip(QString::fromUtf8(text));
}
