/*
 * Runs one command line in the process. Global options are taken first, then the command word is
 * looked up in a fixed table and run against a shared CommandRun, and its CliReport is printed
 * once at the end. Every board exchange of the run is tapped into a BoardLog, which is printed on
 * the error stream only with --log. Help and version requests skip the report and print only their
 * text. The exit code comes from the command, is replaced by any failure the report recorded, and
 * is finally changed by a failed write to standard output.
 */
#include "cli/CliMain.h"

#include "board/BoardLog.h"
#include "cli/ArgReader.h"
#include "cli/CliReport.h"
#include "cli/CommandHelp.h"
#include "cli/CommandRun.h"
#include "cli/Commands.h"
#include "cli/PicturesModule.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// Printed by --help, by "help" alone, and when a command word has no help of its own; CliUsageText
// also returns it.
constexpr const char* kUsage =
    R"(Usage: quillon-cli [--link auto|ftdi|tty:PATH|sim] [--serial SERIAL] [--wait SECONDS]
                  [--json] [--quiet] [--log] COMMAND ...

Board commands:
  boards                         the boards attached: driver, description, serial, device
  ping                           the board's version
  send FILE [--update global|local] [--strict] [PICTURE OPTIONS]
                                 a document (.zel), raw panel file (.bin) or picture into
                                 display RAM, checked with the board's RAM CRC
  send --design FILE [--set NAME=VALUE]... [--update global|local] [--strict]
                                 a design's screen, its variables filled
  send --design FILE --csv ROWS [--stop-on-error] [--update global|local] [--strict]
                                 the design once a row, dealt to the boards of repeated
                                 --serial or --link (or by a column board), served at once
  read OUT                       display RAM to OUT (.png, .pbm, .zel or .bin), CRC checked
  crc                            the board's CRC of display RAM
  clear                          clear the panel
  update global|local            refresh the panel from display RAM
  ee2ram PAGE | ram2ee PAGE      copy EEPROM page PAGE (1 to 3) to display RAM, or back
  vcom VOLTS                     write the VCOM voltage, -5.00 to 0.00
  pmic read | pmic write REG VALUE
                                 the power chip's registers (hexadecimal)
  backlight on|off               switch the backlight
  font [--family FAMILY [--size PX] [--bold] | --file FONT] [--save FONT] [--strict]
                                 download a font: the built-in one, an installed family
                                 converted (PX 6 to 200; default: capitals of 16 pixels)
                                 or a saved glyph font (.qgf); --save writes the font to
                                 FONT instead; --strict refuses a family that is not
                                 installed and glyphs the 32 x 23 cell cuts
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
  render --design FILE [--set NAME=VALUE]... [--csv ROWS [--stop-on-error]] -o OUT [LAYER...]
                                 a design (JSON) with its variables {NAME} filled; with
                                 --csv one OUT a row, named with {NAME}: -o 'label-{serial}.png'
  render ... --save-design FILE  the screen written as a design

A FILE or OUT of - is standard input or output; --format gives its type.

Picture options:
  --fit fit|fill|stretch|original      (fit)
  --dither threshold|bayer|floyd-steinberg|atkinson|auto
                                       (auto: threshold for black-and-white pictures,
                                       floyd-steinberg for others)
  --threshold T (0..255, 128)  --brightness B (-100..100, 0)  --contrast C (-100..100, 0)
  --invert
  --size panel|WxH|P%                  (panel: W x H fits in a box of that many pixels,
                                       P% is P percent of the picture's own size)
  --sharpen A (0..500 percent, 0)  --serpentine  --linear

Options:
  --link LINK      auto, ftdi, tty:PATH or sim (default: QUILLON_LINK, then the setting
                   Link/Device, then auto)
  --serial SERIAL  the board with this USB serial number (links auto and ftdi); send --csv
                   takes several --serial or several --link, one board each
  --wait SECONDS   wait that long for a board another program holds (default 0)
  --format TYPE    the type of a file named - or whose name's ending tells none:
                   zel, bin, bmp, png, pbm, jpg, ...
  --json           print one JSON object instead of result lines
  --quiet, -q      print no result lines, no progress and no warnings of the picture readers
  --log            print every exchange with the board on the error stream afterwards:
                   time, command, bytes sent and received, duration, status text
  --help, -h       print this text; after a command, that command's help
  --version        print the version

Exit codes: 0 done; 1 the board refused or did not answer, the board was busy, standard
output could not be written, or a row of --csv failed; 2 usage error or an input file that
cannot be used (nothing was sent or written); 3 the board cannot be found or opened; 130 Ctrl+C, 143 SIGTERM, 129 SIGHUP (the
exchange under way is finished first).
)";

// The commands that draw screens, read or write pictures or set text in installed fonts run in
// the picture module.
template <int (*CliPictures::*Command)(CommandRun&)> int InPictures(CommandRun& run)
{
    // Binds one member of the module's table into a plain CommandFunction, so the command table
    // below can name picture commands without the module being opened to build it.
    return RunPicturesCommand(run, Command);
}

// Names are matched exactly, and the array size must equal the number of entries. A name missing
// here is an unknown command, even if it has help text.
constexpr std::array<std::pair<std::string_view, CommandFunction>, 16> kCommands{{
    {"boards", RunBoards},
    {"ping", RunPing},
    {"send", InPictures<&CliPictures::send>},
    {"read", InPictures<&CliPictures::read>},
    {"crc", RunCrc},
    {"clear", RunClear},
    {"update", RunUpdate},
    {"ee2ram", RunEeToRam},
    {"ram2ee", RunRamToEe},
    {"vcom", RunVcom},
    {"pmic", RunPmic},
    {"backlight", RunBacklight},
    {"font", InPictures<&CliPictures::font>},
    {"text", RunText},
    {"icon", InPictures<&CliPictures::icon>},
    {"render", InPictures<&CliPictures::render>},
}};

// Standard output was written whole; else the error stream says so (unless it did already)
// and the code is 1. writeError is errno as the writes to standard output left it (the
// caller clears it before them).
int CheckOutput(CliContext& context, int code, int writeError, bool told = false)
{
    // A stream that is still good, or a failure the command already reported, leaves code
    // untouched. Otherwise a success becomes 1 and any other code is kept, so a usage error 2
    // stays 2.
    if (context.out || told) return code;
    // An errno of 0 means the stream failed without a system error, and the message then has no
    // reason after it.
    const std::string why =
        writeError != 0 ? std::string(": ") + std::strerror(writeError) : std::string();
    context.err << "quillon-cli: cannot write to standard output" << why << '\n';
    context.err.flush();
    return code == kExitOk ? kExitBoardFailed : code;
}

// Prints text as all the run prints (a help, the version): 0, or 1 when it could not be
// written.
int PrintOnly(CliContext& context, const std::string& text)
{
    // errno is cleared so that a value left by earlier calls is not blamed on this write.
    errno = 0;
    context.out << text;
    context.out.flush();
    return CheckOutput(context, kExitOk, errno);
}

std::string VersionText()
{
    return std::string("quillon-cli ") + QUILLON_VERSION + '\n';
}

} // namespace

CommandFunction FindCommand(std::string_view name)
{
    // A linear search over the 16 entries; it returns null for an unknown or empty name.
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
    ArgReader args(words);
    GlobalOptions options;
    CliReport report;
    // The command receives the same options, arguments and report, so whatever it records there is
    // what is printed below.
    CommandRun run(context, options, args, report);
    // Every exchange is recorded; --log prints them after the result.
    BoardLog log;
    // Declared before the command runs and kept until RunCli returns, so log still holds its lines
    // when --log prints them.
    ScopedBoardLog tap(run.link, log);
    // These are the options before the command word. Taken moves on to the next one, and Other is
    // a usage error that stops the loop. Any other answer also ends the loop and leaves the word
    // to be the command name.
    while (args.AtOption()) {
        const CommandRun::Option taken = run.TakeGlobalOption();
        if (taken == CommandRun::Option::Taken) continue;
        if (taken == CommandRun::Option::Other) report.Usage("unknown option " + args.OptionName());
        break;
    }
    // --help or --version before the command, after any option.
    if (options.Stopping()) return PrintOnly(context, options.help ? kUsage : VersionText());

    int code = kExitOk;
    std::string name;
    // A usage error among the global options skips the command entirely and leaves name empty.
    if (report.Exit() == kExitOk) {
        name = args.TakeWord();
        // "help" is not in the command table. An unknown or missing COMMAND after it falls back to
        // the full usage text.
        if (name == "help") {
            // "help" alone, or "help COMMAND".
            const std::string about = args.TakeWord();
            const char* help = CommandHelpText(about);
            return PrintOnly(context, help ? help : kUsage);
        }
        // Recorded before the checks below, so the JSON object names the word even when it is
        // empty or unknown.
        report.SetCommand(name);
        if (name.empty()) {
            report.Usage("no command given");
        } else if (const CommandFunction command = FindCommand(name)) {
            code = command(run);
        } else {
            report.Usage("unknown command '" + name + "'");
        }
    }
    // --help or --version among the command's words: the command did nothing, and its help
    // or the version is all that is printed.
    if (options.Stopping()) {
        const char* help = CommandHelpText(name);
        // --help takes precedence over --version, and without --help the version is printed. With
        // --help the command's own text is printed, or the full usage when the name has none, as
        // after an unknown command.
        return PrintOnly(context, !options.help ? VersionText() : help ? help : kUsage);
    }
    // A failure the report recorded outranks the code the command returned: a command that returns
    // 0 after Fail(3, ...) exits with 3.
    if (report.Exit() != kExitOk) code = report.Exit();
    report.SetExit(code);
    // A file written to standard output has it to itself.
    errno = 0;
    report.Print(context.out, context.err, options.json, options.quiet,
                 run.Standard().OutputTaken());
    // errno is sampled right after the report's writes, so the reason given for a broken standard
    // output comes from them.
    const int writeError = errno;
    if (options.log)
        for (std::size_t i = 0; i < log.Size(); ++i) context.err << log.Line(i).Joined() << '\n';
    // A command that already reported its own failure on standard output passes told, so the
    // message is not printed twice.
    return CheckOutput(context, code, writeError, run.Standard().OutputFailed());
}
