/*
 * Describes every dialog as a compile-time table: one constexpr array of control rows per dialog,
 * and kDialogs tying each dialog id to its caption, size, font, window style and rows. Each row
 * gives a control's id, kind, text, four layout numbers and style flags. In the main table only
 * the first AutoRadio of each run, PDF417 and Page 1, carries CS_GROUP and CS_TABSTOP, and the
 * others carry no flags. Nothing here changes at run time; FindDialogTemplate is the only way out
 * of the file and returns pointers into these static tables.
 */
#include "res/DialogTemplates.h"

#include "res/ResourceIds.h"

#include <array>

namespace {

using K = ControlKind;

// Every push button, bitmap button and combo row takes its tab stop from kButton, so changing this
// changes them all at once; single rows add CS_GROUP or CS_HIDDEN on top.
constexpr unsigned kButton = CS_TABSTOP;
// Input fields get a tab stop plus CS_AUTOHSCROLL. Only the VCOM field adds CS_MULTILINE and
// CS_WANTRETURN to it.
constexpr unsigned kEdit = CS_TABSTOP | CS_AUTOHSCROLL;
// Used by the status, clear, global and local update, page, RAM CRC, VCOM and load CRC edits. The
// font status edit takes plain kEdit instead.
constexpr unsigned kStatusEdit = kEdit | CS_READONLY;

// One control a line, as a table reads.
// clang-format off
constexpr std::array kAboutControls{
    ControlTemplate{IDC_STATIC, K::Icon, "", 14, 14, 0, 0, 0},
    ControlTemplate{IDC_STATIC, K::Text, "Quillon, Version 1.0", 42, 14, 114, 8, CS_NOPREFIX},
    ControlTemplate{IDOK, K::DefPushButton, "OK", 113, 41, 50, 14, CS_GROUP | kButton},
};

// The main window: the canvas takes the top-left 320 x 240 pixels, the controls stand to
// its right and below it.
constexpr std::array kMainControls{
    ControlTemplate{IDC_BUTTON_DRAW_OPEN_RECT, K::BitmapButton, "DRAWOPENRECT", 215, 1, 16, 14, kButton},
    ControlTemplate{IDC_BUTTON_DRAW_FILLED_RECT, K::BitmapButton, "DRAWFILLEDRECT", 215, 17, 16, 14, kButton},
    ControlTemplate{IDC_BUTTON_DRAW_OPEN_ELLIPSE, K::BitmapButton, "DRAWOPENELLIPSE", 216, 34, 16, 14, kButton},
    ControlTemplate{IDC_BUTTON_DRAW_FILLED_ELLIPSE, K::BitmapButton, "DRAWFILLEDELLIPSE", 216, 51, 16, 14, kButton},
    ControlTemplate{IDC_BUTTON_DRAW_LINE, K::BitmapButton, "DRAWLINE", 216, 68, 16, 14, kButton},
    ControlTemplate{IDC_BUTTON_DRAW_PIXEL_TOGGLER, K::BitmapButton, "DRAWPIXELTOGGLER", 216, 85, 16, 14, kButton},
    ControlTemplate{IDC_BUTTON_DRAW_ERASE, K::BitmapButton, "DRAWERASE", 216, 102, 16, 14, kButton},
    ControlTemplate{IDC_BUTTON_PING_TARGET, K::PushButton, "Ping Target", 235, 6, 42, 14, kButton},
    ControlTemplate{IDC_EDIT_STATUS, K::Edit, "", 282, 6, 69, 14, kStatusEdit},
    ControlTemplate{IDC_BUTTON_SAVE_IMAGE, K::PushButton, "Save Image", 235, 21, 46, 14, kButton},
    ControlTemplate{IDC_BUTTON_LOAD_IMAGE, K::PushButton, "Load Image", 285, 21, 46, 14, kButton},
    ControlTemplate{IDC_BUTTON_SEND_DISPLAY, K::PushButton, "Send Display to Target", 235, 35, 82, 14, kButton},
    ControlTemplate{IDC_PROGRESS, K::ProgressBar, "", 235, 51, 125, 8, 0},
    ControlTemplate{IDC_BUTTON_SHOW_TARGET_IMAGE, K::PushButton, "Show Target Image", 235, 60, 82, 14, kButton},
    ControlTemplate{IDC_BUTTON_ACTIVATE_ZOOM, K::PushButton, "Activate Zoom", 235, 80, 61, 14, kButton},
    ControlTemplate{IDC_BUTTON_EDIT_ZOOM_SEG, K::PushButton, "Edit Zoom Seg", 299, 80, 58, 14, kButton},
    ControlTemplate{IDC_STATIC, K::Text, "Zoom Coords", 243, 94, 43, 8, 0},
    ControlTemplate{IDC_EDIT_ZOOM_COORDS, K::Edit, "", 239, 102, 40, 14, kEdit},
    ControlTemplate{IDC_SPIN_ZOOM_X, K::UpDown, "", 283, 102, 15, 14, CS_HORZ},
    ControlTemplate{IDC_SPIN_ZOOM_Y, K::UpDown, "", 302, 102, 11, 14, 0},
    ControlTemplate{IDC_BUTTON_CLEAR_DISPLAY, K::PushButton, "Clear Display", 216, 127, 72, 14, kButton},
    ControlTemplate{IDC_BUTTON_GLOBAL_UPDATE, K::PushButton, "Global Update", 216, 144, 72, 14, kButton},
    ControlTemplate{IDC_BUTTON_LOCAL_UPDATE, K::PushButton, "Local Update", 216, 160, 72, 14, kButton},
    ControlTemplate{IDC_EDIT_CLEAR_STATUS, K::Edit, "", 289, 127, 71, 14, kStatusEdit},
    ControlTemplate{IDC_EDIT_GLOBAL_UPDATE_STATUS, K::Edit, "", 289, 143, 71, 14, kStatusEdit},
    ControlTemplate{IDC_EDIT_LOCAL_UPDATE_STATUS, K::Edit, "", 289, 160, 71, 14, kStatusEdit},
    ControlTemplate{IDC_STATIC_SCREEN_COUNT, K::Text, "Static", 181, 149, 19, 8, 0},
    ControlTemplate{IDC_RADIO_PDF417, K::AutoRadio, "PDF417", 8, 156, 41, 10, CS_GROUP | CS_TABSTOP},
    ControlTemplate{IDC_RADIO_QRCODE, K::AutoRadio, "QRcode", 8, 165, 41, 10, 0},
    ControlTemplate{IDC_RADIO_ITOF, K::AutoRadio, "ITOF", 8, 174, 32, 10, 0},
    ControlTemplate{IDC_RADIO_TEXT, K::AutoRadio, "Text", 8, 184, 31, 10, 0},
    ControlTemplate{IDC_RADIO_IMAGES, K::AutoRadio, "Images", 8, 194, 39, 10, 0},
    ControlTemplate{IDC_RADIO_SYMBOL, K::AutoRadio, "Symbol", 8, 204, 38, 10, 0},
    ControlTemplate{IDC_COMBO_SYMBOLOGY, K::ComboBox, "", 47, 204, 79, 13, kButton | CS_HIDDEN},
    ControlTemplate{IDC_EDIT_COORDS, K::Edit, "", 57, 158, 40, 14, CS_GROUP | kEdit},
    ControlTemplate{IDC_SPIN_COORDS_Y, K::UpDown, "", 103, 159, 10, 14, 0},
    ControlTemplate{IDC_SPIN_COORDS_X, K::UpDown, "", 121, 159, 17, 14, CS_HORZ},
    ControlTemplate{IDC_BUTTON_COMMIT, K::PushButton, "Commit", 143, 158, 33, 14, kButton},
    ControlTemplate{IDC_BUTTON_ROLL_BACK, K::PushButton, "RollBack", 180, 158, 32, 14, kButton},
    ControlTemplate{IDC_EDIT_BARCODE_TEXT, K::Edit, "", 58, 175, 154, 14, kEdit},
    ControlTemplate{IDC_BUTTON_SEND_TEXT, K::PushButton, "Send Text to Target for Update", 57, 190, 115, 14, kButton},
    ControlTemplate{IDC_BUTTON_TEXT_FONT, K::PushButton, "Font...", 176, 190, 36, 14, kButton | CS_HIDDEN},
    ControlTemplate{IDC_STATIC_CHECK_DIGITS, K::Text, "", 235, 178, 72, 8, CS_HIDDEN},
    ControlTemplate{IDC_BUTTON_SYMBOL_OPTIONS, K::PushButton, "Options...", 235, 190, 40, 14, kButton | CS_HIDDEN},
    ControlTemplate{IDC_RADIO_PAGE1, K::AutoRadio, "Page 1", 129, 205, 38, 10, CS_GROUP | CS_TABSTOP},
    ControlTemplate{IDC_RADIO_PAGE2, K::AutoRadio, "Page 2", 129, 215, 38, 10, 0},
    ControlTemplate{IDC_RADIO_PAGE3, K::AutoRadio, "Page 3", 129, 225, 38, 10, 0},
    ControlTemplate{IDC_BUTTON_EE_TO_RAM, K::PushButton, "EE > RAM", 167, 208, 37, 14, CS_GROUP | kButton},
    ControlTemplate{IDC_BUTTON_RAM_TO_EE, K::PushButton, "RAM > EE", 207, 208, 37, 14, kButton},
    ControlTemplate{IDC_EDIT_PAGE_STATUS, K::Edit, "", 247, 208, 84, 14, kStatusEdit},
    ControlTemplate{IDC_BUTTON_REQUEST_RAM_CRC, K::PushButton, "Request RAM CRC", 7, 223, 72, 14, kButton},
    ControlTemplate{IDC_EDIT_RAM_CRC, K::Edit, "", 83, 223, 40, 14, kStatusEdit},
    ControlTemplate{IDC_BUTTON_WRITE_FONT, K::PushButton, "Write Font to Target", 167, 224, 77, 14, kButton},
    ControlTemplate{IDC_EDIT_FONT_STATUS, K::Edit, "", 247, 224, 92, 14, kEdit},
    ControlTemplate{IDC_STATIC, K::Text, "VCOM:", 7, 246, 23, 8, 0},
    ControlTemplate{IDC_EDIT_VCOM, K::Edit, "", 33, 241, 40, 14, kEdit | CS_MULTILINE | CS_WANTRETURN},
    ControlTemplate{IDC_STATIC, K::Text, "V", 75, 246, 8, 8, 0},
    ControlTemplate{IDC_BUTTON_WRITE_VCOM, K::PushButton, "Write VCOM Voltage to PMIC", 82, 241, 97, 14, kButton},
    ControlTemplate{IDC_EDIT_VCOM_STATUS, K::Edit, "", 181, 241, 88, 14, kStatusEdit},
    ControlTemplate{IDC_BUTTON_BACKLIGHT, K::PushButton, "Turn Backlight On", 276, 241, 72, 14, kButton},
    ControlTemplate{IDC_BUTTON_READ_PMIC_REG, K::PushButton, "Read PMIC Reg", 7, 259, 61, 14, kButton},
    ControlTemplate{IDC_EDIT_PMIC_REG, K::Edit, "", 72, 259, 25, 14, kEdit},
    ControlTemplate{IDC_EDIT_PMIC_VALUE, K::Edit, "", 101, 259, 40, 14, kEdit},
    ControlTemplate{IDC_BUTTON_WRITE_PMIC_REG, K::PushButton, "Write PMIC Reg", 144, 259, 62, 14, kButton},
    ControlTemplate{IDC_BUTTON_SAVE_ICON, K::PushButton, "Save PC Icon to Target", 209, 259, 82, 14, kButton},
    ControlTemplate{IDC_BUTTON_GET_TARGET_ICON, K::PushButton, "Get Target Icon", 301, 259, 59, 14, kButton},
    ControlTemplate{IDC_EDIT_ICON_NUMBER, K::Edit, "", 271, 275, 15, 14, kEdit},
    ControlTemplate{IDC_BUTTON_ICON_ON, K::PushButton, "Icon On", 289, 275, 34, 14, kButton},
    ControlTemplate{IDC_BUTTON_ICON_OFF, K::PushButton, "Icon Off", 327, 275, 34, 14, kButton},
    ControlTemplate{IDC_STATIC_ICON_POSITION, K::Text, "Static", 258, 293, 35, 8, 0},
    ControlTemplate{IDC_EDIT_ICON_TEXT, K::Edit, "", 156, 274, 16, 14, kEdit | CS_HIDDEN},
    ControlTemplate{IDC_EDIT_LOAD_CRC, K::Edit, "", 18, 283, 40, 14, kStatusEdit | CS_HIDDEN},
};

// Only the Done Editing button at IDOK is shown; the Cancel row at IDCANCEL carries CS_HIDDEN.
constexpr std::array kZoomControls{
    ControlTemplate{IDOK, K::PushButton, "Done Editing", 181, 7, 50, 14, kButton},
    ControlTemplate{IDCANCEL, K::PushButton, "Cancel", 182, 26, 50, 14, kButton | CS_HIDDEN},
};

// Replace is the only DefPushButton here. Combine's id 1000 equals Load Image's in the main table,
// and the two rows never share a table.
constexpr std::array kReplaceOrCombineControls{
    ControlTemplate{IDC_STATIC, K::Text, "Would you like to replace contents of screen or combine with this file?", 7, 15, 167, 15, 0},
    ControlTemplate{IDC_BUTTON_REPLACE, K::DefPushButton, "Replace", 4, 36, 50, 14, kButton},
    ControlTemplate{IDC_BUTTON_COMBINE, K::PushButton, "Combine", 58, 37, 50, 14, kButton},
    ControlTemplate{IDCANCEL, K::PushButton, "Cancel", 112, 37, 50, 14, kButton},
};

// clang-format on

constexpr unsigned kModal = DS_POPUP | DS_CAPTION | DS_SYSMENU | DS_MODALFRAME;

// Each entry gives the id, caption, two size numbers, font face and size, window style and control
// rows. kModal serves the About box and the question. The main window adds DS_VISIBLE and
// DS_MINIMIZEBOX to it, and the zoom window leaves out DS_MODALFRAME. The four ids all differ, so
// the order of the entries does not change what a lookup finds.
constexpr std::array kDialogs{
    DialogTemplate{IDD_ABOUTBOX, "About Quillon", 170, 62, "MS Shell Dlg", 8, kModal,
                   kAboutControls},
    DialogTemplate{IDD_QUILLON_DIALOG, "Quillon", 367, 305, "MS Shell Dlg", 8,
                   DS_POPUP | DS_VISIBLE | DS_CAPTION | DS_SYSMENU | DS_MINIMIZEBOX | DS_MODALFRAME,
                   kMainControls},
    DialogTemplate{IDD_ZOOM_DIALOG, "Edit Zoomed Segment", 320, 200, "MS Shell Dlg", 8,
                   DS_POPUP | DS_CAPTION | DS_SYSMENU, kZoomControls},
    DialogTemplate{IDD_REPLACE_OR_COMBINE, "Replace or Combine?", 181, 58, "MS Shell Dlg", 8,
                   kModal, kReplaceOrCombineControls},
};

} // namespace

// A linear scan over four entries. Ids 100, 102, 104 and 105 find a table; anything else, 101 or
// 103 for example, gives null, so callers must check the result before using it. A found pointer
// refers into kDialogs, which has static storage, so it stays valid for the whole run.
const DialogTemplate* FindDialogTemplate(int id)
{
    for (const DialogTemplate& d : kDialogs)
        if (d.id == id) return &d;
    return nullptr;
}
