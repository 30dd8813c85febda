// The random user at the board: its buttons and fields, and the faults it is told to have.
#include "soak/SoakDriver.h"

#include "board/BoardProtocol.h"
#include "boardsim/SimBoard.h"
#include "platform/clock/VirtualClock.h"
#include "res/ResourceIds.h"
#include "window/shell/CQuillonDlg.h"

#include <QAbstractButton>
#include <QString>
#include <QTest>

namespace {

// These are the buttons the random user clicks through ClickId, so a hidden or disabled one is
// counted as unreachable instead of being clicked.
constexpr int kBoardButtons[] = {
    IDC_BUTTON_PING_TARGET,     IDC_BUTTON_SEND_DISPLAY,    IDC_BUTTON_SHOW_TARGET_IMAGE,
    IDC_BUTTON_REQUEST_RAM_CRC, IDC_BUTTON_CLEAR_DISPLAY,   IDC_BUTTON_GLOBAL_UPDATE,
    IDC_BUTTON_LOCAL_UPDATE,    IDC_BUTTON_EE_TO_RAM,       IDC_BUTTON_RAM_TO_EE,
    IDC_BUTTON_WRITE_VCOM,      IDC_BUTTON_WRITE_PMIC_REG,  IDC_BUTTON_READ_PMIC_REG,
    IDC_BUTTON_BACKLIGHT,       IDC_BUTTON_WRITE_FONT,      IDC_BUTTON_SEND_TEXT,
    IDC_BUTTON_SAVE_ICON,       IDC_BUTTON_GET_TARGET_ICON, IDC_BUTTON_ICON_ON,
    IDC_BUTTON_ICON_OFF,
};
// Besides the plain opcodes, the list holds the two copy opcodes and the values 2 and 4 above each
// of them.
constexpr std::uint8_t kOpcodes[] = {
    CMD_REQUEST_RAM,   CMD_CLEAR,         CMD_GLOBAL_UPDATE, CMD_LOCAL_UPDATE,  CMD_BACKLIGHT_ON,
    CMD_BACKLIGHT_OFF, CMD_PING,          CMD_RAM_LOAD,      CMD_RAM_CRC,       CMD_PMIC_WRITE,
    CMD_VCOM_WRITE,    CMD_PMIC_READ,     CMD_FONT_GLYPH,    CMD_TEXT_UPDATE,   CMD_ICON_SHOW,
    CMD_ICON_STORE,    CMD_ICON_FETCH,    CMD_RAM_TO_EE,     CMD_RAM_TO_EE + 2, CMD_RAM_TO_EE + 4,
    CMD_EE_TO_RAM,     CMD_EE_TO_RAM + 2, CMD_EE_TO_RAM + 4,
};
// None is one of the picks, so a draw can also set no fault on an opcode.
constexpr SimFault kFaults[] = {
    SimFault::None,         SimFault::NoReply,     SimFault::WrongEcho,    SimFault::ShortReply,
    SimFault::SplitReply,   SimFault::LateReply,   SimFault::GarbledReply, SimFault::CompletionFail,
    SimFault::NoCompletion, SimFault::StreamStops, SimFault::LinkGone,
};

} // namespace

// ---- The board -----------------------------------------------------------------------------

void SoakDriver::BoardButton()
{
    const int id = Pick(kBoardButtons);
    // The label is noted only when the control is a button. ClickId runs either way and records a
    // missing control itself.
    if (auto* button = qobject_cast<QAbstractButton*>(Item(id)))
        Note(" \"" + button->text().toStdString() + "\"");
    // One click in three is followed by a wait of 0 to 3000 ms on the virtual clock.
    ClickId(id);
    // Bytes the board sends late arrive while the user looks; the next command discards them.
    if (OneIn(3)) m_clock.SleepMs(Uniform(0, 3000));
}

void SoakDriver::BoardFields()
{
    // Uniform(0, 5) gives six values, and both 4 and 5 fall to the default, so a page radio is
    // chosen two times in six.
    switch (Uniform(0, 5)) {
    case 0: {
        // Besides ordinary values, these include an empty text, words that are not numbers, a
        // comma used as the decimal sign and very large magnitudes.
        static const char* const vcom[] = {"-2.93", "-5",   "0",   "-5.01", "0.5",       "abc",
                                           "",      "-1e9", "nan", "-2,5",  "-3.3333333"};
        TypeInto(IDC_EDIT_VCOM, QString::fromUtf8(Pick(vcom)));
        // Return is pressed half the time, so the value is sometimes only typed and sometimes
        // confirmed.
        if (OneIn(2)) QTest::keyClick(Item(IDC_EDIT_VCOM), Qt::Key_Return);
        break;
    }
    case 1:
        // A third of the time this types up to six characters of random text. Otherwise it types
        // hex for a value from -5 to 300, which gives texts such as "-5" or "12c".
        TypeInto(IDC_EDIT_PMIC_REG,
                 OneIn(3) ? RandomText().left(6) : QString::number(Uniform(-5, 300), 16));
        break;
    case 2:
        TypeInto(IDC_EDIT_PMIC_VALUE,
                 OneIn(3) ? RandomText().left(6) : QString::number(Uniform(-5, 300), 16));
        break;
    case 3: {
        // The slot texts include a negative value, an empty text, a letter, a number too long for
        // int and a trailing space.
        static const char* const iconSlots[] = {"0",  "1",  "19", "20", "45",          "89",
                                                "90", "-1", "",   "x",  "99999999999", "7 "};
        TypeInto(IDC_EDIT_ICON_NUMBER, QString::fromUtf8(Pick(iconSlots)));
        break;
    }
    default: {
        static const int pages[] = {IDC_RADIO_PAGE1, IDC_RADIO_PAGE2, IDC_RADIO_PAGE3};
        ClickId(Pick(pages));
        break;
    }
    }
}

void SoakDriver::BoardFault()
{
    // Clearing and reconnecting each come up one time in six; in the other four of six, a fault is
    // set.
    switch (Uniform(0, 5)) {
    case 0:
        Note(" cleared");
        m_board.ClearFaults();
        break;
    case 1:
        Note(" link back");
        m_board.Reconnect();
        break;
    default: {
        const std::uint8_t opcode = Pick(kOpcodes);
        const SimFault fault = Pick(kFaults);
        // The uint8_t opcode is promoted to int by std::to_string, so the log shows it in decimal.
        Note(" opcode " + std::to_string(opcode) + ": " + SimFaultName(fault));
        m_board.SetFault(opcode, fault);
        break;
    }
    }
}
