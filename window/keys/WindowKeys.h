#pragma once
// Every key the main window takes, in one table: the menus' shortcuts, the keys the window
// looks at before its controls do, the canvas's keys, and what each does in words. The
// window's key handling, its menus and the "Keyboard Shortcuts" window are all made from it,
// so that a key is written down once.
//
// The same keys on every platform: a key is named by Qt's key and modifiers, never by a
// platform's standard shortcut.
#include <QKeyCombination>
#include <QKeySequence>
#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <span>

class QKeyEvent;

// What a key does: the window runs the same code as the button or menu entry of that name.
enum class WindowCommand
{
    LoadImage,    // Ctrl+O: "Load Image..."
    SaveImage,    // Ctrl+S: "Save Image..."
    Quit,         // Ctrl+Q
    Undo,         // Ctrl+Z: roll back one screen
    Redo,         // Ctrl+Y, Ctrl+Shift+Z
    ScaleUp,      // Ctrl++, Ctrl+=
    ScaleDown,    // Ctrl+-
    ScaleOne,     // Ctrl+0
    About,        // F1
    BoardLog,     // F2
    Items,        // F3
    Nudge,        // arrows
    NudgeFar,     // Shift+arrows
    CommitOrEdit, // Enter on the canvas
    WriteVcom,    // Enter in the VCOM box
    Close,        // Esc
};

// Where the focus must be for a key to act.
enum class KeyPlace
{
    Anywhere,         // anywhere in the window, a text box too: the window takes it first
    OutsideTextBoxes, // anywhere but in a text box, which keeps the key for its own editing
    Canvas,           // on the canvas
    VcomBox,          // in the VCOM box
};

// Where the focus is when a key is pressed.
enum class FocusPlace
{
    Canvas,
    VcomBox,
    TextBox, // any other box the user types into
    Other,   // a button, a radio button, the window itself
};

// Whether a key of place acts while the focus is at focus.
bool KeyActsAt(KeyPlace place, FocusPlace focus);

struct WindowKey
{
    WindowCommand command;
    KeyPlace place;
    // The keys that do it (alternatives, as Ctrl+Y and Ctrl+Shift+Z); unused ones are
    // Qt::Key_unknown.
    std::array<QKeyCombination, 4> keys;
    const char* does; // what it does, as the "Keyboard Shortcuts" window says it
};

// The table, in the order the "Keyboard Shortcuts" window lists it.
std::span<const WindowKey> WindowKeyTable();

// The entry of a command.
const WindowKey& KeyOf(WindowCommand command);

// A command's keys, for a menu entry's shortcuts (QAction::setShortcuts). A shortcut acts
// wherever the focus is in the window, unless a text box claims the key for its own editing;
// the canvas's keys and the VCOM box's Enter belong to the key handlers (CommandForKey),
// which know where the focus is.
QList<QKeySequence> ShortcutsOf(WindowCommand command);

// The keys of an entry as the user reads them: "Ctrl+Y, Ctrl+Shift+Z".
QString KeysText(const WindowKey& key);
// Where the focus must be, in words: "anywhere, a text box too", "on the canvas", ...
QString PlaceText(KeyPlace place);

// The command a pressed key runs with the focus at focus, if any. The keypad's keys count as
// the main keyboard's (its Enter as Enter, its arrows as arrows), a symbol typed with Shift
// counts without it when that is how the table names it (Ctrl++ on a keyboard where + needs
// Shift), and Ctrl+Z's control character counts as Ctrl+Z.
std::optional<WindowCommand> CommandForKey(const QKeyEvent& key, FocusPlace focus);
std::optional<WindowCommand> CommandForKey(QKeyCombination key, FocusPlace focus);
