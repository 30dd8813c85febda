/*
 * Plain constexpr ints shared by the dialog tables and the code that handles their commands. IDOK
 * and IDCANCEL come from Prompts.h, so message box results and dialog button ids form one set of
 * values.
 */
#pragma once
// Identifiers of the dialogs, controls, strings, icon and commands.
#include "platform/ui/Prompts.h" // IDOK, IDCANCEL

// Dialogs, the icon and strings.
constexpr int IDD_ABOUTBOX = 100;
// 101 belongs to no dialog table, so FindDialogTemplate(101) gives null.
constexpr int IDS_ABOUTBOX = 101;
// These dialog ids are the keys FindDialogTemplate searches for.
constexpr int IDD_QUILLON_DIALOG = 102;
constexpr int IDD_ZOOM_DIALOG = 104;
constexpr int IDD_REPLACE_OR_COMBINE = 105;
// The icon number that the application icon's header refers to.
constexpr int IDR_MAINFRAME = 128;

// A control without an id of its own (labels).
constexpr int IDC_STATIC = -1;

// Commands that are not controls.
constexpr int IDM_ABOUTBOX = 0x0010; // the About item of the window menu
// 1052 and 1068 fall in the range of the control numbers, but no row of the dialog tables uses
// them.
constexpr int ID_COMMIT_PREVIEW = 1052;
constexpr int ID_COMMIT_IMAGE = 1068;
constexpr int ID_EDIT_UNDO = 57643;
constexpr int ID_EDIT_REDO = 57644;

// Controls of the main dialog.
constexpr int IDC_BUTTON_LOAD_IMAGE = 1000;
constexpr int IDC_BUTTON_DRAW_OPEN_RECT = 1001;
constexpr int IDC_BUTTON_SAVE_IMAGE = 1002;
constexpr int IDC_BUTTON_DRAW_FILLED_RECT = 1003;
constexpr int IDC_BUTTON_DRAW_FILLED_ELLIPSE = 1004;
constexpr int IDC_BUTTON_DRAW_OPEN_ELLIPSE = 1005;
constexpr int IDC_BUTTON_DRAW_LINE = 1006;
constexpr int IDC_BUTTON_DRAW_ERASE = 1009;
constexpr int IDC_BUTTON_PING_TARGET = 1012;
constexpr int IDC_EDIT_STATUS = 1013;
constexpr int IDC_PROGRESS = 1016;
constexpr int IDC_EDIT_ICON_TEXT = 1019;
constexpr int IDC_EDIT_LOAD_CRC = 1020;
constexpr int IDC_BUTTON_REQUEST_RAM_CRC = 1021;
constexpr int IDC_EDIT_RAM_CRC = 1022;
constexpr int IDC_BUTTON_SHOW_TARGET_IMAGE = 1024;
constexpr int IDC_BUTTON_SEND_DISPLAY = 1025;
constexpr int IDC_BUTTON_CLEAR_DISPLAY = 1037;
constexpr int IDC_BUTTON_GLOBAL_UPDATE = 1038;
constexpr int IDC_BUTTON_LOCAL_UPDATE = 1039;
constexpr int IDC_EDIT_CLEAR_STATUS = 1040;
constexpr int IDC_EDIT_GLOBAL_UPDATE_STATUS = 1041;
constexpr int IDC_EDIT_LOCAL_UPDATE_STATUS = 1042;
constexpr int IDC_EDIT_VCOM = 1043;
constexpr int IDC_BUTTON_WRITE_VCOM = 1044;
constexpr int IDC_EDIT_VCOM_STATUS = 1045;
// The page radios are consecutive, so a page index is id - IDC_RADIO_PAGE1; for Page 3 that is
// 1048 - 1046 = 2.
constexpr int IDC_RADIO_PAGE1 = 1046;
constexpr int IDC_RADIO_PAGE2 = 1047;
constexpr int IDC_RADIO_PAGE3 = 1048;
constexpr int IDC_BUTTON_EE_TO_RAM = 1049;
constexpr int IDC_BUTTON_RAM_TO_EE = 1050;
constexpr int IDC_EDIT_PAGE_STATUS = 1051;
// The six mode radios, 1054, 1057, 1058, 1076, 1082 and 1107, are not consecutive, so the group
// cannot be walked as a range of ids.
constexpr int IDC_RADIO_PDF417 = 1054;
constexpr int IDC_RADIO_QRCODE = 1057;
constexpr int IDC_RADIO_ITOF = 1058;
constexpr int IDC_BUTTON_ACTIVATE_ZOOM = 1059;
constexpr int IDC_EDIT_ZOOM_COORDS = 1064;
// The main table gives the X spins CS_HORZ and the Y spins no flags, so the X arrows point left
// and right.
constexpr int IDC_SPIN_ZOOM_X = 1065;
constexpr int IDC_SPIN_ZOOM_Y = 1066;
constexpr int IDC_BUTTON_EDIT_ZOOM_SEG = 1069;
constexpr int IDC_BUTTON_DRAW_PIXEL_TOGGLER = 1070;
constexpr int IDC_BUTTON_WRITE_FONT = 1071;
constexpr int IDC_BUTTON_SEND_TEXT = 1072;
constexpr int IDC_EDIT_FONT_STATUS = 1074;
constexpr int IDC_BUTTON_COMMIT = 1075;
constexpr int IDC_RADIO_TEXT = 1076;
constexpr int IDC_BUTTON_SAVE_ICON = 1077;
constexpr int IDC_EDIT_BARCODE_TEXT = 1078;
constexpr int IDC_EDIT_COORDS = 1079;
constexpr int IDC_SPIN_COORDS_Y = 1080;
constexpr int IDC_SPIN_COORDS_X = 1081;
constexpr int IDC_RADIO_IMAGES = 1082;
constexpr int IDC_BUTTON_BACKLIGHT = 1083;
constexpr int IDC_BUTTON_WRITE_PMIC_REG = 1087;
constexpr int IDC_EDIT_PMIC_REG = 1088;
constexpr int IDC_EDIT_PMIC_VALUE = 1089;
constexpr int IDC_BUTTON_READ_PMIC_REG = 1091;
constexpr int IDC_EDIT_ICON_NUMBER = 1094;
constexpr int IDC_BUTTON_GET_TARGET_ICON = 1096;
constexpr int IDC_STATIC_ICON_POSITION = 1097;
constexpr int IDC_BUTTON_ROLL_BACK = 1102;
constexpr int IDC_STATIC_SCREEN_COUNT = 1103;
constexpr int IDC_BUTTON_ICON_ON = 1104;
constexpr int IDC_BUTTON_ICON_OFF = 1105;
constexpr int IDC_BUTTON_TEXT_FONT = 1106;
constexpr int IDC_RADIO_SYMBOL = 1107;
constexpr int IDC_COMBO_SYMBOLOGY = 1108;
constexpr int IDC_BUTTON_SYMBOL_OPTIONS = 1109;
constexpr int IDC_STATIC_CHECK_DIGITS = 1110;
constexpr int IDC_BUTTON_SELECT = 1111;

// Controls of the replace-or-combine question.
constexpr int IDC_BUTTON_REPLACE = 1099;
// Ids are only distinct within one dialog's table: this one repeats IDC_BUTTON_LOAD_IMAGE's 1000.
constexpr int IDC_BUTTON_COMBINE = 1000;
