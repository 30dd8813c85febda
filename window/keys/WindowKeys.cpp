/*
 * Holds the window's single key table. It answers which command a key press means at a given
 * focus, which shortcuts a command has, and what texts the shortcuts window shows. A press is
 * first reduced to Ctrl, Shift, Alt and Meta, with Return read as Enter. It is then matched, in
 * table order, against each entry whose place acts at the current focus. A symbol typed with Shift
 * gets a second try without Shift.
 */
#include "window/keys/WindowKeys.h"

#include <QKeyEvent>

namespace {

using C = WindowCommand;
using P = KeyPlace;

constexpr QKeyCombination Ctrl(Qt::Key key)
{
    return QKeyCombination(Qt::ControlModifier, key);
}
constexpr QKeyCombination Shift(Qt::Key key)
{
    return QKeyCombination(Qt::ShiftModifier, key);
}
constexpr QKeyCombination Plain(Qt::Key key)
{
    return QKeyCombination(key);
}

// Key slots an entry does not fill stay default-constructed and are skipped by Used. Enter appears
// in two entries, but their places, canvas and VCOM box, never act at the same focus, so a press
// matches at most one of them.
constexpr std::array<WindowKey, 16> kTable{{
    {C::LoadImage,
     P::Anywhere,
     {Ctrl(Qt::Key_O)},
     "Load Image: a document, bitmap, raw panel file or picture"},
    {C::SaveImage, P::Anywhere, {Ctrl(Qt::Key_S)}, "Save Image: the screen as a file"},
    {C::Quit,
     P::Anywhere,
     {Ctrl(Qt::Key_Q)},
     "Quit (asking first when screens have not been saved)"},
    {C::Undo,
     P::Anywhere,
     {Ctrl(Qt::Key_Z)},
     "Undo: roll back one screen (also in the zoom window)"},
    {C::Redo,
     P::Anywhere,
     {Ctrl(Qt::Key_Y), QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)},
     "Redo: bring back the screen last rolled back (also in the zoom window)"},
    {C::ScaleUp,
     P::Anywhere,
     {Ctrl(Qt::Key_Plus), Ctrl(Qt::Key_Equal)},
     "Show the canvas one scale larger"},
    {C::ScaleDown, P::Anywhere, {Ctrl(Qt::Key_Minus)}, "Show the canvas one scale smaller"},
    {C::ScaleOne, P::Anywhere, {Ctrl(Qt::Key_0)}, "Show the canvas at 1x"},
    {C::About, P::Anywhere, {Plain(Qt::Key_F1)}, "About Quillon"},
    {C::BoardLog, P::Anywhere, {Plain(Qt::Key_F2)}, "Show the board log"},
    {C::Items, P::Anywhere, {Plain(Qt::Key_F3)}, "Show the Items window"},
    {C::Nudge,
     P::Canvas,
     {Plain(Qt::Key_Left), Plain(Qt::Key_Right), Plain(Qt::Key_Up), Plain(Qt::Key_Down)},
     "Move what is placed, or the selected items, one pixel"},
    {C::NudgeFar,
     P::Canvas,
     {Shift(Qt::Key_Left), Shift(Qt::Key_Right), Shift(Qt::Key_Up), Shift(Qt::Key_Down)},
     "Move what is placed, or the selected items, ten pixels"},
    {C::CommitOrEdit,
     P::Canvas,
     {Plain(Qt::Key_Enter)},
     "Commit what is placed; with the Select tool, edit the selected item"},
    {C::WriteVcom, P::VcomBox, {Plain(Qt::Key_Enter)}, "Write VCOM Voltage to PMIC"},
    {C::Close,
     P::Anywhere,
     {Plain(Qt::Key_Escape)},
     "Close the window (asking first when screens have not been saved)"},
}};

bool Used(QKeyCombination key)
{
    // A default QKeyCombination has Qt::Key_unknown as its key, so this tells filled slots from
    // empty ones.
    return key.key() != Qt::Key_unknown;
}

std::optional<WindowCommand> Exactly(QKeyCombination key, FocusPlace focus)
{
    // The first matching entry in table order wins.
    for (const WindowKey& entry : kTable) {
        if (!KeyActsAt(entry.place, focus)) continue;
        for (QKeyCombination k : entry.keys)
            if (Used(k) && k == key) return entry.command;
    }
    return std::nullopt;
}

// A key whose character some keyboards type with Shift: + on most, = on some.
bool IsSymbol(Qt::Key key)
{
    // Covers printable ASCII from ! to ~ except digits and letters, so Ctrl+Shift+Z is never
    // retried as Ctrl+Z.
    return key >= Qt::Key_Exclam && key <= Qt::Key_AsciiTilde &&
           !(key >= Qt::Key_0 && key <= Qt::Key_9) && !(key >= Qt::Key_A && key <= Qt::Key_Z);
}

} // namespace

std::span<const WindowKey> WindowKeyTable()
{
    return kTable;
}

const WindowKey& KeyOf(WindowCommand command)
{
    for (const WindowKey& entry : kTable)
        if (entry.command == command) return entry;
    // Every command has its entry (the table's test checks it).
    return kTable.front();
}

QList<QKeySequence> ShortcutsOf(WindowCommand command)
{
    QList<QKeySequence> shortcuts;
    for (QKeyCombination k : KeyOf(command).keys)
        if (Used(k)) shortcuts.append(QKeySequence(k));
    return shortcuts;
}

QString KeysText(const WindowKey& key)
{
    QStringList names;
    for (QKeyCombination k : key.keys)
        if (Used(k)) names.append(QKeySequence(k).toString(QKeySequence::NativeText));
    return names.join(QStringLiteral(", "));
}

QString PlaceText(KeyPlace place)
{
    switch (place) {
    case KeyPlace::Anywhere:
        return QStringLiteral("anywhere, a text box too");
    case KeyPlace::OutsideTextBoxes:
        return QStringLiteral("anywhere but in a text box");
    case KeyPlace::Canvas:
        return QStringLiteral("on the canvas");
    case KeyPlace::VcomBox:
        return QStringLiteral("in the VCOM box");
    }
    // Reached only for a value outside the enumerators, which gets an empty text.
    return {};
}

std::optional<WindowCommand> CommandForKey(QKeyCombination key, FocusPlace focus)
{
    const Qt::KeyboardModifiers held =
        key.keyboardModifiers() &
        (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    Qt::Key pressed = key.key();
    if (pressed == Qt::Key_Return) pressed = Qt::Key_Enter;
    if (const auto command = Exactly(QKeyCombination(held, pressed), focus)) return command;
    // Ctrl+Shift with Key_Plus, from a keyboard where + needs Shift, finds no Ctrl+Shift+Plus
    // entry. It then matches Ctrl+Plus, which scales the canvas up.
    if ((held & Qt::ShiftModifier) && IsSymbol(pressed))
        return Exactly(QKeyCombination(held & ~Qt::ShiftModifier, pressed), focus);
    return std::nullopt;
}

std::optional<WindowCommand> CommandForKey(const QKeyEvent& key, FocusPlace focus)
{
    // Ctrl+Z as a terminal types it: its control character, whatever key reports it.
    if (key.text() == QStringLiteral("\x1a") && !(key.modifiers() & Qt::ShiftModifier))
        return CommandForKey(Ctrl(Qt::Key_Z), focus);
    return CommandForKey(key.keyCombination(), focus);
}

bool KeyActsAt(KeyPlace place, FocusPlace focus)
{
    switch (place) {
    case KeyPlace::Anywhere:
        return true;
    case KeyPlace::OutsideTextBoxes:
        // A text box is neither the canvas nor another place, so keys of this place are ignored
        // there.
        return focus == FocusPlace::Canvas || focus == FocusPlace::Other;
    case KeyPlace::Canvas:
        return focus == FocusPlace::Canvas;
    case KeyPlace::VcomBox:
        return focus == FocusPlace::VcomBox;
    }
    return false;
}
