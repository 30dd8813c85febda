// The window's key table: every command once, no key claimed twice where both would act, and
// real key events (as the keyboard, the keypad and a terminal's control characters report
// them) matched to the command the table names, with the focus in each kind of place.
#include "window/keys/WindowKeys.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

#include <set>

namespace {

// The highest command value. The checks below treat commands as numbered 0 through this one with
// no gaps, so a command added after it needs this constant moved.
constexpr WindowCommand kLastCommand = WindowCommand::Close;
// Each focus place the collision check tries. A new FocusPlace value is only covered once it is
// listed here.
constexpr FocusPlace kPlaces[] = {FocusPlace::Canvas, FocusPlace::VcomBox, FocusPlace::TextBox,
                                  FocusPlace::Other};

// Whether an entry is live with the focus in the given place, judged from the entry's KeyPlace
// alone.
bool Acts(const WindowKey& key, FocusPlace focus)
{
    return KeyActsAt(key.place, focus);
}

TEST(WindowKeysTest, EveryCommandHasOneEntryWithKeysAndWords)
{
    std::set<int> seen;
    for (const WindowKey& key : WindowKeyTable()) {
        // insert reports false for a command already seen, which flags a duplicate entry.
        EXPECT_TRUE(seen.insert(static_cast<int>(key.command)).second)
            << "command " << static_cast<int>(key.command) << " listed twice";
        EXPECT_FALSE(KeysText(key).isEmpty()) << key.does;
        // The "does" text must be longer than five characters, so empty or near-empty wording
        // fails.
        EXPECT_GT(std::string(key.does).size(), 5u);
    }
    // With duplicates already caught, Close + 1 distinct commands means each value from 0 through
    // Close appears.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kLastCommand) + 1);
    // KeyOf must hand back the entry of the command asked for. The check is a round trip on each
    // command number.
    for (int c = 0; c <= static_cast<int>(kLastCommand); ++c)
        EXPECT_EQ(static_cast<int>(KeyOf(static_cast<WindowCommand>(c)).command), c);
}

TEST(WindowKeysTest, NoKeyRunsTwoCommandsWhereBothWouldAct)
{
    const auto table = WindowKeyTable();
    // Each unordered pair of entries is checked once, since b starts after a. Only focus places
    // where both entries act are tried.
    for (std::size_t a = 0; a < table.size(); ++a)
        for (std::size_t b = a + 1; b < table.size(); ++b)
            for (FocusPlace focus : kPlaces) {
                if (!Acts(table[a], focus) || !Acts(table[b], focus)) continue;
                for (QKeyCombination ka : table[a].keys)
                    for (QKeyCombination kb : table[b].keys)
                        EXPECT_FALSE(ka.key() != Qt::Key_unknown && ka == kb)
                            << table[a].does << " / " << table[b].does;
            }
}

TEST(WindowKeysTest, KeysReadAsTheUserTypesThem)
{
    // Several keys are joined with ", " in table order, and the modifiers are written before the
    // key, as in "Ctrl+Shift+Z".
    EXPECT_EQ(KeysText(KeyOf(WindowCommand::Redo)), "Ctrl+Y, Ctrl+Shift+Z");
    EXPECT_EQ(KeysText(KeyOf(WindowCommand::ScaleUp)), "Ctrl++, Ctrl+=");
    EXPECT_EQ(KeysText(KeyOf(WindowCommand::ScaleDown)), "Ctrl+-");
    EXPECT_EQ(KeysText(KeyOf(WindowCommand::NudgeFar)),
              "Shift+Left, Shift+Right, Shift+Up, Shift+Down");
    EXPECT_EQ(KeysText(KeyOf(WindowCommand::CommitOrEdit)), "Enter");
    // One QKeySequence for each key of the entry, in the same order as KeysText lists them.
    const QList<QKeySequence> redo = ShortcutsOf(WindowCommand::Redo);
    ASSERT_EQ(redo.size(), 2);
    EXPECT_EQ(redo[0], QKeySequence(QStringLiteral("Ctrl+Y")));
    EXPECT_EQ(redo[1], QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    EXPECT_EQ(ShortcutsOf(WindowCommand::Items), QList{QKeySequence(Qt::Key_F3)});
}

// One key press as it would arrive: key code, modifiers, the text the event carries, the focus
// place, and the expected command, or nullopt when no command should run.
struct KeyCase
{
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    FocusPlace focus;
    std::optional<WindowCommand> command;
};

TEST(WindowKeysTest, PressedKeysRunTheirCommandsWhereTheyAct)
{
    using C = WindowCommand;
    using F = FocusPlace;
    // Default-constructed, so it holds no modifiers.
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    // Pairs that differ only in focus place show where a key acts. For example, Enter gives
    // WriteVcom in the VCOM box, nothing in another text box and CommitOrEdit on the canvas. The
    // keypad modifier never stops a match, and Shift is accepted on Key_Plus. Other extra
    // modifiers give nothing: Ctrl+Alt+Z, Ctrl+Shift+O and Ctrl+Shift+0 all do. The case with
    // Qt::Key_unknown and no modifiers still reaches Undo through its text alone.
    const KeyCase cases[] = {
        // Keys the window does not take (the clipboard and the items' keys) are none.
        {"Ctrl+Z in a text box", Qt::Key_Z, ctrl, "\x1a", F::TextBox, C::Undo},
        {"Ctrl+Z on a button", Qt::Key_Z, ctrl, "\x1a", F::Other, C::Undo},
        {"Ctrl+Z as its control character alone", Qt::Key_unknown, none, "\x1a", F::Canvas,
         C::Undo},
        {"Ctrl+Shift+Z", Qt::Key_Z, ctrlShift, "", F::TextBox, C::Redo},
        {"Ctrl+Y", Qt::Key_Y, ctrl, "\x19", F::VcomBox, C::Redo},
        {"Ctrl+Alt+Z", Qt::Key_Z, ctrl | Qt::AltModifier, "", F::Other, std::nullopt},
        {"F1", Qt::Key_F1, none, "", F::TextBox, C::About},
        {"F2", Qt::Key_F2, none, "", F::Canvas, C::BoardLog},
        {"Esc in a text box", Qt::Key_Escape, none, "\x1b", F::TextBox, C::Close},
        {"Enter in the VCOM box", Qt::Key_Return, none, "\r", F::VcomBox, C::WriteVcom},
        {"keypad Enter in the VCOM box", Qt::Key_Enter, keypad, "\r", F::VcomBox, C::WriteVcom},
        {"Enter in another text box", Qt::Key_Return, none, "\r", F::TextBox, std::nullopt},
        {"Enter on the canvas", Qt::Key_Return, none, "\r", F::Canvas, C::CommitOrEdit},
        {"Left on the canvas", Qt::Key_Left, none, "", F::Canvas, C::Nudge},
        {"keypad Down on the canvas", Qt::Key_Down, keypad, "", F::Canvas, C::Nudge},
        {"Shift+Up on the canvas", Qt::Key_Up, shift, "", F::Canvas, C::NudgeFar},
        {"Left in a text box", Qt::Key_Left, none, "", F::TextBox, std::nullopt},
        {"Ctrl+Left on the canvas", Qt::Key_Left, ctrl, "", F::Canvas, std::nullopt},
        {"Ctrl+O", Qt::Key_O, ctrl, "\x0f", F::TextBox, C::LoadImage},
        {"Ctrl+Shift+O", Qt::Key_O, ctrlShift, "", F::Other, std::nullopt},
        {"Ctrl+S", Qt::Key_S, ctrl, "\x13", F::Canvas, C::SaveImage},
        {"Ctrl+Q", Qt::Key_Q, ctrl, "\x11", F::Other, C::Quit},
        {"Ctrl+C in a text box", Qt::Key_C, ctrl, "\x03", F::TextBox, std::nullopt},
        {"Ctrl+C on the canvas", Qt::Key_C, ctrl, "\x03", F::Canvas, std::nullopt},
        {"Ctrl+V on a button", Qt::Key_V, ctrl, "\x16", F::Other, std::nullopt},
        {"Ctrl++ typed with Shift", Qt::Key_Plus, ctrlShift, "+", F::TextBox, C::ScaleUp},
        {"Ctrl and the keypad's +", Qt::Key_Plus, ctrl | keypad, "+", F::Canvas, C::ScaleUp},
        {"Ctrl+=", Qt::Key_Equal, ctrl, "=", F::Other, C::ScaleUp},
        {"Ctrl+-", Qt::Key_Minus, ctrl, "-", F::VcomBox, C::ScaleDown},
        {"Ctrl+0", Qt::Key_0, ctrl, "0", F::Canvas, C::ScaleOne},
        {"Ctrl+Shift+0", Qt::Key_0, ctrlShift, "", F::Canvas, std::nullopt},
        {"F3", Qt::Key_F3, none, "", F::VcomBox, C::Items},
        {"Delete in a text box", Qt::Key_Delete, none, "\x7f", F::TextBox, std::nullopt},
        {"Delete on the canvas", Qt::Key_Delete, none, "\x7f", F::Canvas, std::nullopt},
        {"Ctrl+D in a text box", Qt::Key_D, ctrl, "\x04", F::TextBox, std::nullopt},
        {"Ctrl+D on the canvas", Qt::Key_D, ctrl, "\x04", F::Canvas, std::nullopt},
        {"S on a button", Qt::Key_S, none, "s", F::Other, std::nullopt},
        {"S typed into a text box", Qt::Key_S, none, "s", F::TextBox, std::nullopt},
        {"Shift+S on the canvas", Qt::Key_S, shift, "S", F::Canvas, std::nullopt},
        {"a letter without a command", Qt::Key_Q, none, "q", F::Canvas, std::nullopt},
    };
    for (const KeyCase& c : cases) {
        // A fresh event for each case, carrying the case's text as the event's text.
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
        // Turns the optional into an int, with -1 for no command, so both sides compare as plain
        // numbers and a failure prints readable values.
        const auto number = [](std::optional<WindowCommand> command) {
            return command ? static_cast<int>(*command) : -1; // -1: none
        };
        // Streaming c.what makes a failure name its case.
        EXPECT_EQ(number(CommandForKey(event, c.focus)), number(c.command)) << c.what;
    }
}

} // namespace
