#include "cli/CliMain.h"

#include "board/BoardLog.h"
#include "cli/ArgReader.h"
#include "cli/CliReport.h"
#include "cli/CommandRun.h"
#include "cli/Commands.h"

#include <array>
#include <utility>

namespace {

constexpr const char* kUsage =
    R"(Usage: quillon-cli [--link auto|ftdi|tty:PATH|sim] [--serial SERIAL] [--json] [--quiet]
                  [--log] COMMAND ...

Board commands:
  boards                         the boards attached: driver, description, serial, device
  ping                           the board's version
  send FILE [--update global|local] [--strict] [PICTURE OPTIONS]
                                 a document (.zel), raw panel file (.bin) or picture into
                                 display RAM, checked with the board's RAM CRC
  read OUT                       display RAM to OUT (.png, .pbm, .zel or .bin), CRC checked
  crc                            the board's CRC of display RAM
  clear                          clear the panel
  update global|local            refresh the panel from display RAM
  ee2ram PAGE | ram2ee PAGE      copy EEPROM page PAGE (1 to 3) to display RAM, or back
  vcom VOLTS                     write the VCOM voltage, -5.00 to 0.00
  pmic read | pmic write REG VALUE
                                 the power chip's registers (hexadecimal)
  backlight on|off               switch the backlight
  font                           download the built-in font
  text X,Y TEXT                  the board draws TEXT in its font at X,Y
  icon store SLOT FILE [--at X,Y] | icon fetch SLOT OUT | icon on SLOT | icon off SLOT
                                 the icon slots 0 to 89

Screens without a board:
  render -o OUT [--base FILE [PICTURE OPTIONS]] [--strict] LAYER...
                                 compose a screen as the window commits it; OUT .zel, .png,
                                 .pbm or .bin
    LAYER: --pdf417 TEXT | --qr TEXT | --itf DIGITS | --text TEXT, each with [--at X,Y]
           --image FILE [--at X,Y] [PICTURE OPTIONS]
           --rect | --fill-rect | --ellipse | --fill-ellipse | --line X1,Y1,X2,Y2
           each with [--opaque]: its box and quiet zone whitened first
    A layer the panel's edge cuts is noted; with --strict it is an error (exit 2) and
    nothing is written or sent.

Picture options:
  --fit fit|fill|stretch|original      (fit)
  --dither threshold|bayer|floyd-steinberg|atkinson|auto
                                       (auto: threshold for black-and-white pictures,
                                       floyd-steinberg for others)
  --threshold T (0..255, 128)  --brightness B (-100..100, 0)  --contrast C (-100..100, 0)
  --invert

Options:
  --link LINK      auto, ftdi, tty:PATH or sim (default: QUILLON_LINK, then the setting
                   Link/Device, then auto)
  --serial SERIAL  the board with this USB serial number
  --json           print one JSON object instead of result lines
  --quiet, -q      print no result lines and no progress
  --log            print every exchange with the board on the error stream afterwards:
                   time, command, bytes sent and received, duration, status text
  --help, -h       print this text
  --version        print the version

Exit codes: 0 done; 1 the board refused or did not answer; 2 usage error or an input file
that cannot be used (nothing was sent); 3 the board cannot be found or opened; 130 Ctrl+C.
)";

constexpr std::array<std::pair<std::string_view, CommandFunction>, 16> kCommands{{
    {"boards", RunBoards},
    {"ping", RunPing},
    {"send", RunSend},
    {"read", RunRead},
    {"crc", RunCrc},
    {"clear", RunClear},
    {"update", RunUpdate},
    {"ee2ram", RunEeToRam},
    {"ram2ee", RunRamToEe},
    {"vcom", RunVcom},
    {"pmic", RunPmic},
    {"backlight", RunBacklight},
    {"font", RunFont},
    {"text", RunText},
    {"icon", RunIcon},
    {"render", RunRender},
}};

// --help or -h before the command or just after it ("quillon-cli send --help"); elsewhere
// it may be a value ("--text -h").
bool AsksForHelp(const std::vector<std::string>& words)
{
    const auto isHelp = [](const std::string& w) { return w == "--help" || w == "-h"; };
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (isHelp(words[i])) return true;
        if (words[i] == "--link" || words[i] == "--serial") {
            ++i;
        } else if (words[i].empty() || words[i][0] != '-') {
            return words[i] == "help" || (i + 1 < words.size() && isHelp(words[i + 1]));
        }
    }
    return false;
}

} // namespace

CommandFunction FindCommand(std::string_view name)
{
    for (const auto& [n, run] : kCommands)
        if (n == name) return run;
    return nullptr;
}

const char* CliUsageText()
{
    return kUsage;
}

int RunCli(const std::vector<std::string>& words, CliContext& context)
{
    if (AsksForHelp(words)) {
        context.out << kUsage;
        return kExitOk;
    }
    if (words.size() == 1 && words[0] == "--version") {
        context.out << "quillon-cli " << QUILLON_VERSION << '\n';
        return kExitOk;
    }

    // Every exchange is recorded; --log prints them after the result.
    BoardLog log;
    ScopedBoardLog tap(log);
    ArgReader args(words);
    GlobalOptions options;
    CliReport report;
    CommandRun run(context, options, args, report);
    int code = kExitOk;
    while (args.AtOption()) {
        const CommandRun::Option taken = run.TakeGlobalOption();
        if (taken == CommandRun::Option::Taken) continue;
        if (taken == CommandRun::Option::Other) report.Usage("unknown option " + args.OptionName());
        break;
    }
    if (report.Exit() == kExitOk) {
        const std::string name = args.TakeWord();
        report.SetCommand(name);
        if (name.empty()) {
            report.Usage("no command given");
        } else if (const CommandFunction command = FindCommand(name)) {
            code = command(run);
        } else {
            report.Usage("unknown command '" + name + "'");
        }
    }
    if (report.Exit() != kExitOk) code = report.Exit();
    report.SetExit(code);
    report.Print(context.out, context.err, options.json, options.quiet);
    if (options.log)
        for (std::size_t i = 0; i < log.Size(); ++i) context.err << log.Line(i).Joined() << '\n';
    return code;
}
