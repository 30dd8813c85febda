// "vcom VOLTS", "pmic read", "pmic write REG VALUE" and "backlight on|off": the power chip
// and the backlight.
#include "cli/BoardAccess.h"
#include "cli/CliNumbers.h"
#include "cli/Commands.h"

namespace {

// The registers read, as lines and as data.
void ReportRegisters(CommandRun& run, const PmicReadResult& read)
{
    std::vector<std::string> values;
    for (std::size_t i = 0; i < read.registers.size(); ++i) {
        // Each line shows the register index and its value as hex bytes; the JSON array holds the
        // same values as decimal numbers, in index order.
        run.report.Line(HexByteText(static_cast<int>(i)) + ' ' + HexByteText(read.registers[i]));
        values.push_back(std::to_string(read.registers[i]));
    }
    run.report.Data().AddRaw("registers", JsonArray(values));
}

int RunPmicRead(CommandRun& run)
{
    BoardAccess board(run);
    if (const int code = board.Prepare()) return code;
    CliBoardEvents events(board.Link());
    int reg = 0;
    const PmicReadResult read = ReadPmicRegisters("0", reg, events);
    // The board's status text is reported before Judge, so it is shown even when the read is
    // judged a failure.
    run.report.Status(read.text);
    if (const int code = board.Judge(read, events)) return code;
    ReportRegisters(run, read);
    return kExitOk;
}

int RunPmicWrite(CommandRun& run, const std::string& regText, const std::string& valueText)
{
    int reg = 0;
    int value = 0;
    // Both words are validated before the board is prepared, so bad input never opens a link.
    if (!ParseHexByte(regText, reg))
        return run.report.Usage("pmic write: REG is hexadecimal, 0 to FF, not '" + regText + "'");
    if (!ParseHexByte(valueText, value))
        return run.report.Usage("pmic write: VALUE is hexadecimal, 0 to FF, not '" + valueText +
                                "'");
    // Register and value go into the data before the board is touched, so the JSON carries them
    // even when the write fails.
    run.report.Data().Add("register", reg).Add("value", value);

    BoardAccess board(run);
    if (const int code = board.Prepare()) return code;
    CliBoardEvents events(board.Link());
    int written = value;
    const BoardResult write = WritePmicRegister(reg, HexByteText(value), written, events);
    run.report.Status(write.text);
    // Only after a passed write is the interrupt checked; if StopAfterInterrupt stops the command,
    // it exits with the report's code and skips the read-back.
    if (write.passed && board.StopAfterInterrupt("the register was written; it was not read back"))
        return run.report.Exit();
    if (const int code = board.Judge(write, events)) return code;

    // As the window does, the registers are read at once after the write.
    CliBoardEvents readEvents(board.Link());
    int shown = reg;
    const PmicReadResult read = ReadPmicRegisters(HexByteText(reg), shown, readEvents);
    if (const int code = board.Judge(read, readEvents)) return code;
    std::string line = "register " + HexByteText(reg) + ": " + write.text;
    // The read-back value is added only when the register index lies within the values read, e.g.
    // register 0x05 needs at least six values.
    if (reg < static_cast<int>(read.registers.size())) {
        run.report.Data().Add("readBack", static_cast<int>(read.registers[reg]));
        line += ", reads " + HexByteText(read.registers[reg]);
    }
    run.report.Line(line);
    return kExitOk;
}

} // namespace

int RunVcom(CommandRun& run)
{
    std::vector<std::string> values;
    if (!run.TakeValues(1, 1, values)) return run.report.Exit();
    float volts = 0;
    // The negated range test also rejects NaN, since every comparison with NaN is false.
    if (!ParseDecimal(values[0], volts) || !(volts >= -5.0f && volts <= 0.0f))
        return run.report.Usage("vcom: VOLTS is from -5.00 to 0.00, not '" + values[0] + "'");

    BoardAccess board(run);
    if (const int code = board.Prepare()) return code;
    CliBoardEvents events(board.Link());
    const VcomResult result = WriteVcom(volts, events);
    run.report.Status(result.text);
    run.report.Data().Add("code", result.code);
    if (const int code = board.Judge(result, events)) return code;
    run.report.Line(result.text);
    return kExitOk;
}

int RunPmic(CommandRun& run)
{
    std::vector<std::string> values;
    // One to three words are taken; read must stand alone and write needs exactly REG and VALUE,
    // anything else is a usage error.
    if (!run.TakeValues(1, 3, values)) return run.report.Exit();
    if (values[0] == "read" && values.size() == 1) {
        // The command name is set before running, so messages and JSON name the subcommand.
        run.report.SetCommand("pmic read");
        return RunPmicRead(run);
    }
    if (values[0] == "write" && values.size() == 3) {
        run.report.SetCommand("pmic write");
        return RunPmicWrite(run, values[1], values[2]);
    }
    return run.report.Usage("pmic takes read, or write REG VALUE");
}

int RunBacklight(CommandRun& run)
{
    std::vector<std::string> values;
    if (!run.TakeValues(1, 1, values)) return run.report.Exit();
    if (values[0] != "on" && values[0] != "off")
        return run.report.Usage("backlight takes on or off, not '" + values[0] + "'");
    // The report names the command with its word, e.g. "backlight off".
    run.report.SetCommand("backlight " + values[0]);

    BoardAccess board(run);
    if (const int code = board.Prepare()) return code;
    CliBoardEvents events(board.Link());
    // The window does not judge the board's answer; the command line does.
    const BoardResult result = SwitchBacklight(values[0] == "on", events);
    if (const int code = board.Judge(result, events)) return code;
    run.report.Line("backlight " + values[0]);
    return kExitOk;
}
