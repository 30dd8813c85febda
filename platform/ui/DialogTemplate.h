#pragma once
// Dialogs as data: the window and each control with its id, kind, text, place and size in
// dialog units, and style flags. The builder turns a table into widgets.
#include <span>

enum class ControlKind
{
    PushButton,
    DefPushButton, // the button Enter presses
    BitmapButton,  // drawn from pictures named by its text
    Edit,
    Text, // static text
    Icon, // the application icon, sized to the picture
    AutoRadio,
    ProgressBar,
    UpDown,
    ComboBox, // a drop-down list to choose from, not typed into
};

// Control styles.
constexpr unsigned CS_GROUP = 1u << 0;       // starts a group (of radio buttons)
constexpr unsigned CS_TABSTOP = 1u << 1;     // reached with Tab
constexpr unsigned CS_READONLY = 1u << 2;    // edit: shown, not typed into
constexpr unsigned CS_HIDDEN = 1u << 3;      // created but not shown
constexpr unsigned CS_AUTOHSCROLL = 1u << 4; // edit: text scrolls horizontally
constexpr unsigned CS_MULTILINE = 1u << 5;   // edit: multi-line
constexpr unsigned CS_WANTRETURN = 1u << 6;  // edit: keeps Enter instead of the dialog
constexpr unsigned CS_HORZ = 1u << 7;        // up-down: left and right arrows
constexpr unsigned CS_NOPREFIX = 1u << 8;    // static: '&' is shown as it is

// Window styles.
constexpr unsigned DS_POPUP = 1u << 0;
constexpr unsigned DS_VISIBLE = 1u << 1;
constexpr unsigned DS_CAPTION = 1u << 2;
constexpr unsigned DS_SYSMENU = 1u << 3;
constexpr unsigned DS_MINIMIZEBOX = 1u << 4;
constexpr unsigned DS_MODALFRAME = 1u << 5;

struct ControlTemplate
{
    int id;
    ControlKind kind;
    const char* text;
    int x, y, w, h; // dialog units
    unsigned style;
};

struct DialogTemplate
{
    int id;
    const char* caption;
    int width, height; // dialog units, client area
    const char* fontName;
    int fontPoints;
    unsigned style;
    std::span<const ControlTemplate> controls;
};

// The first control of that id in the dialog, or null.
const ControlTemplate* FindControlTemplate(const DialogTemplate& dialog, int id);

// Dialog units to pixels at the 8-point dialog font (base units 6 x 13 pixels).
constexpr int DialogUnitsToPixelsX(int x)
{
    return x * 6 / 4;
}
constexpr int DialogUnitsToPixelsY(int y)
{
    return y * 13 / 8;
}
