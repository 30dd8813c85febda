#include "board/BoardExchanges.h"

#include "board/BoardLink.h"
#include "board/BoardProtocol.h"
#include "board/CommandSteps.h"
#include "board/HexText.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace {

std::string RegisterValueText(std::uint8_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d, 0x%02X", value, value);
    return text;
}

} // namespace

int VcomCode(float volts)
{
    // The nearest code: a typed -3.10 is read as a float a little under 3.1 in magnitude, and
    // truncating that would send one step (10 mV) less than typed.
    return static_cast<int>(std::lround(std::fabs(static_cast<double>(volts)) * 100.0));
}

VcomResult WriteVcom(float volts, BoardEvents& events)
{
    BoardCommand command(events, BoardText::VcomStatus);
    BoardLink& link = command.Link();
    VcomResult result;
    // Written so that a value that is not a number is out of range too.
    if (!(volts >= -5.0f && volts <= 0.0f)) return result;
    result.inRange = true;
    const int n = VcomCode(volts);
    result.code = n;
    char text[32];
    std::snprintf(text, sizeof text, "%dd 0x%X - ", n, n);
    result.text = text;
    events.SetText(BoardText::VcomStatus, result.text);
    events.Show();
    if (!command.Open()) return result;
    result.opened = true;
    const int len =
        link.FramePacket({PACKET_START, 0x06, CMD_VCOM_WRITE, static_cast<std::uint8_t>(n >> 8),
                          static_cast<std::uint8_t>(n & 0xFF)});
    if (link.SendPacket(len) == kReplyGood) {
        result.text += "Pass";
        result.passed = true;
    } else {
        result.text = "PMIC VCOM write failed";
    }
    events.SetText(BoardText::VcomStatus, result.text);
    events.Show();
    return result;
}

bool ParseTypedPmicRegister(const std::string& text, int& reg)
{
    unsigned value = 0;
    if (!ScanHex(text, 2, value)) return false;
    reg = static_cast<int>(value);
    return true;
}

bool ParsePmicRegister(const std::string& text, int& reg)
{
    unsigned value = 0;
    if (!ScanHex(text, 0, value)) return false;
    reg = static_cast<int>(value);
    return true;
}

bool ParsePmicValue(const std::string& text, int& value)
{
    std::string_view rest = text;
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back())))
        rest.remove_suffix(1);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front())))
        rest.remove_prefix(1);
    // The box shows a register read as "decimal, 0xhex"; typed back in that form (or with
    // the "0x" the box offers), the value is the number after the "0x", never the decimal
    // part read as hexadecimal.
    for (std::size_t i = 0; i + 1 < rest.size(); ++i) {
        if (rest[i] == '0' && (rest[i + 1] == 'x' || rest[i + 1] == 'X')) {
            rest.remove_prefix(i + 2);
            break;
        }
    }
    if (!rest.empty() && (rest[0] == 'x' || rest[0] == 'X')) rest.remove_prefix(1);
    unsigned parsed = 0;
    if (!ScanHex(rest, 0, parsed)) return false;
    value = static_cast<int>(parsed);
    return true;
}

BoardResult WritePmicRegister(int reg, const std::string& valueText, int& value,
                              BoardEvents& events)
{
    BoardCommand command(events);
    BoardLink& link = command.Link();
    BoardResult result;
    // A register holds one byte: a larger value would lose its high digits without a word.
    int parsed = value;
    if (ParsePmicValue(valueText, parsed) && static_cast<unsigned>(parsed) > 0xFF) {
        events.Message("Please enter a value from 00 to FF (hexadecimal).");
        return result;
    }
    events.SetText(BoardText::Status, " ");
    events.Show();
    if (!command.Open()) {
        if (command.Busy()) return result;
        result.text = "Fail";
        events.SetText(BoardText::Status, result.text);
        events.Show();
        return result;
    }
    result.opened = true;
    value = parsed;
    const int len =
        link.FramePacket({PACKET_START, 0x06, CMD_PMIC_WRITE, static_cast<std::uint8_t>(reg & 0xFF),
                          static_cast<std::uint8_t>(value & 0xFF)});
    result.passed = link.SendPacket(len) == kReplyGood;
    result.text = result.passed ? "Write OK" : "Write failed";
    events.SetText(BoardText::Status, result.text);
    return result;
}

PmicReadResult ReadPmicRegisters(const std::string& regText, int& reg, BoardEvents& events)
{
    constexpr DWORD kReplyBytes = 21;
    constexpr int kMaxRegisters = 17;

    BoardCommand command(events);

    BoardLink& link = command.Link();
    PmicReadResult result;
    ParsePmicRegister(regText, reg);
    events.SetText(BoardText::Status, "Reading PMIC Registers");
    events.Show();
    if (!command.Open()) {
        if (command.Busy()) return result;
        result.text = "Fail";
        events.SetText(BoardText::Status, result.text);
        events.Show();
        return result;
    }
    result.opened = true;

    link.WritePacket(link.FramePacket({PACKET_START, 0x04, CMD_PMIC_READ}));
    link.PollForBytes(kReplyBytes, 1 + 100, 0);
    // Read whatever the count; values are taken only from bytes that arrived.
    const int got = static_cast<int>(link.ReadReply(kReplyBytes));
    const bool echoed = got >= 3 && link.Reply()[2] == CMD_PMIC_READ + 1;
    int first;
    int count;
    if (echoed) {
        first = 3;
        count = link.Reply()[1] - 4;
        result.passed = true;
    } else {
        // A reply that does not echo is read one position later, as if one byte had been
        // lost in front of it.
        first = 4;
        count = got >= 2 ? link.Reply()[1] : 0;
        result.text = "uh-oh";
        events.SetText(BoardText::Status, result.text);
        result.valueText = "    ";
        events.SetText(BoardText::PmicValue, *result.valueText);
    }
    if (count > kMaxRegisters) count = kMaxRegisters;
    if (count > got - first) count = got - first;
    for (int i = 0; i < count; ++i) result.registers.push_back(link.Reply()[first + i]);

    if (reg >= 0 && reg < static_cast<int>(result.registers.size())) {
        result.valueText = RegisterValueText(result.registers[reg]);
        events.SetText(BoardText::PmicValue, *result.valueText);
        events.Show();
    }
    if (echoed) {
        // (Built rather than assigned from a literal: g++ 12 at -O3 warns falsely on that.)
        result.text = std::string(1, ' ');
        events.SetText(BoardText::Status, result.text);
    }
    events.Show();
    return result;
}

BoardResult SwitchBacklight(bool on, BoardEvents& events)
{
    BoardCommand command(events);
    BoardLink& link = command.Link();
    BoardResult result;
    if (!command.Open()) return result;
    result.opened = true;
    result.passed =
        link.SendPacket(link.FramePacket(
            {PACKET_START, 0x04, on ? CMD_BACKLIGHT_ON : CMD_BACKLIGHT_OFF})) == kReplyGood;
    return result;
}
