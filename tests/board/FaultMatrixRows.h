// The fault matrix's rows: every exchange with the reply faults it survives. Whether a command
// passes follows from how it waits (one look at 200 ms, a poll budget, or the icon's 750 ms)
// and from which reply bytes it judges; the same on every link driver.
#pragma once

#include "board/BoardExchanges.h"
#include "board/BoardProtocol.h"
#include "boardsim/SimBoard.h"

#include <array>
#include <functional>
#include <ostream>
#include <vector>

namespace faultmatrix {

inline const SimFault kFaults[] = {
    SimFault::NoReply,   SimFault::WrongEcho,    SimFault::ShortReply, SimFault::SplitReply,
    SimFault::LateReply, SimFault::GarbledReply, SimFault::LinkGone};

struct Row
{
    const char* name;
    std::uint8_t opcode;
    std::function<bool(BoardEvents&)> run;
    // Passes under NoReply, WrongEcho, ShortReply, SplitReply, LateReply, GarbledReply, LinkGone.
    std::array<bool, 7> passes;
};

// Test names and failure messages show the row by its name.
inline void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

// The icon the fetch row reads back; store it in slot 2 before that row runs.
inline const std::vector<std::uint8_t> kFetchedIcon = {0x02, 0x0A, 0, 0, 0, 0, 32, 0, 32, 0};

inline std::vector<Row> Rows()
{
    constexpr std::array<bool, 7> kOneLook = {false, false, false, false, false, true, false};
    return {
        {"RAM CRC", CMD_RAM_CRC, [](BoardEvents& e) { return RequestRamCrc(e).passed; }, kOneLook},
        {"ping",
         CMD_PING,
         [](BoardEvents& e) { return PingBoard(e).passed; },
         {false, false, true, true, true, true, false}},
        {"clear", CMD_CLEAR, [](BoardEvents& e) { return ClearDisplay(e).passed; }, kOneLook},
        {"EE>RAM", 0xA0, [](BoardEvents& e) { return CopyEepromToRam(0, e).passed; }, kOneLook},
        {"RAM>EE", 0x90, [](BoardEvents& e) { return CopyRamToEeprom(0, e).passed; }, kOneLook},
        {"VCOM", CMD_VCOM_WRITE, [](BoardEvents& e) { return WriteVcom(-2.0f, e).passed; },
         kOneLook},
        {"PMIC write", CMD_PMIC_WRITE,
         [](BoardEvents& e) {
             int value = 0;
             return WritePmicRegister(1, "5", value, e).passed;
         },
         kOneLook},
        {"PMIC read",
         CMD_PMIC_READ,
         [](BoardEvents& e) {
             int reg = 0;
             return ReadPmicRegisters("1", reg, e).passed;
         },
         {false, false, true, true, false, true, false}},
        {"text",
         CMD_TEXT_UPDATE,
         [](BoardEvents& e) { return SendTextUpdate(0, 0, "t", e).passed; },
         {false, false, false, true, true, true, false}},
        {"icon store", CMD_ICON_STORE,
         [](BoardEvents& e) { return StoreIcon(1, nullptr, 0, std::nullopt, e).passed; }, kOneLook},
        // The fetch judges the echo; a garbled header is an invalid rectangle.
        {"icon fetch",
         CMD_ICON_FETCH,
         [](BoardEvents& e) { return FetchIcon(2, e).passed; },
         {false, false, false, true, true, false, false}},
    };
}

} // namespace faultmatrix
