/*
 * Holds each command's help text and assembles the full texts on first use. Every entry gets the
 * note on common options. send and render also get the picture options note, and every command
 * except boards and render gets the note on holding the board. CommandHelpText returns a pointer
 * into those assembled texts, or null for a name without help, which RunCli answers with the full
 * usage.
 */
#include "cli/CommandHelp.h"

#include <array>
#include <string>
#include <utility>

namespace {

// Appended for the commands that open a board, where --wait decides how long a held board is
// waited for.
constexpr const char* kBoardNote =
    "\nThe board is held for the whole command; a board another program holds is waited for\n"
    "--wait SECONDS (default 0), then the command ends with exit code 1 (board busy).\n";

// Appended to every command's help, always last.
constexpr const char* kCommonNote =
    "\nOptions of every command: --link, --serial, --wait, --format, --json, --quiet, --log\n"
    "(see quillon-cli --help).\n";

// Appended to send and render only; the full list of picture options is in the main usage text.
constexpr const char* kPictureNote =
    "\nPicture options: --fit fit|fill|stretch|original, --dither threshold|bayer|\n"
    "floyd-steinberg|atkinson|auto, --threshold T, --brightness B, --contrast C, --invert\n"
    "(see quillon-cli --help).\n";

// The names here match the command table's names one for one. A command added there without an
// entry here gets null, and so the full usage text.
constexpr std::array<std::pair<std::string_view, const char*>, 16> kHelp{{
    {"boards", "Usage: quillon-cli boards\n"
               "\n"
               "The boards attached, one a line: driver (ftdi or tty), USB description, serial\n"
               "number (- for none) and device, separated by tabs. Nothing is opened.\n"},
    {"ping", "Usage: quillon-cli ping\n"
             "\n"
             "The board's version, as v1.2.0.\n"},
    {"send", "Usage: quillon-cli send FILE [--update global|local] [--format TYPE]\n"
             "                        [PICTURE OPTIONS]\n"
             "       quillon-cli send --design FILE [--set NAME=VALUE]... [--update ...]\n"
             "       quillon-cli [--serial S]... [--link L]... send --design FILE --csv ROWS\n"
             "                        [--stop-on-error] [--update ...] [--strict]\n"
             "\n"
             "Sends a screen into the board's display RAM, as \"Send Display to Target\", and\n"
             "checks it with the board's RAM CRC. FILE is a picture document (.zel), a raw\n"
             "panel file (.bin), a Windows bitmap file (.bmp) or a picture (PNG, JPEG, GIF,\n"
             "PBM/PGM/PPM, WebP, TIFF, SVG); - reads it from standard input, and --format\n"
             "gives its type (zel, bin, bmp, png, ...) where its name does not. A file that\n"
             "holds less than its header promises is refused (exit code 2, nothing sent).\n"
             "\n"
             "  --update global|local  refresh the panel afterwards\n"
             "  --design FILE          send a design's screen instead of FILE\n"
             "  --set NAME=VALUE       the value of the design's variable {NAME}\n"
             "  --csv ROWS             send the design once a row of the CSV table ROWS, to\n"
             "                         the boards of repeated --serial or --link, served at\n"
             "                         once: rows dealt in turn, or by a column board that\n"
             "                         names each row's board; one JSON line a row (--json)\n"
             "  --stop-on-error        no row begins after one that failed\n"},
    {"read", "Usage: quillon-cli read OUT [--format png|pbm|zel|bin]\n"
             "\n"
             "Reads display RAM into OUT (.png, .pbm, .zel or .bin, by its ending or --format;\n"
             "- writes it to standard output). OUT is written only when the board's RAM CRC\n"
             "matches the image read.\n"},
    {"crc", "Usage: quillon-cli crc\n"
            "\n"
            "The board's CRC-8 of display RAM, as 0x5A (as send and read print a CRC).\n"},
    {"clear", "Usage: quillon-cli clear\n"
              "\n"
              "Clears the panel.\n"},
    {"update", "Usage: quillon-cli update global|local\n"
               "\n"
               "Refreshes the panel from display RAM.\n"},
    {"ee2ram", "Usage: quillon-cli ee2ram PAGE\n"
               "\n"
               "Copies EEPROM page PAGE (1, 2 or 3) into display RAM.\n"},
    {"ram2ee", "Usage: quillon-cli ram2ee PAGE\n"
               "\n"
               "Copies display RAM into EEPROM page PAGE (1, 2 or 3).\n"},
    {"vcom", "Usage: quillon-cli vcom VOLTS\n"
             "\n"
             "Writes the panel's VCOM voltage, from -5.00 to 0.00.\n"},
    {"pmic", "Usage: quillon-cli pmic read\n"
             "       quillon-cli pmic write REG VALUE\n"
             "\n"
             "Reads the power chip's registers, one a line (0x03 0x25), or writes one (REG and\n"
             "VALUE hexadecimal, 0 to FF, 0x allowed) and reads it back.\n"},
    {"backlight", "Usage: quillon-cli backlight on|off\n"
                  "\n"
                  "Switches the backlight.\n"},
    {"font", "Usage: quillon-cli font\n"
             "\n"
             "Downloads the built-in font (95 characters, about 20 seconds). Stopped by a\n"
             "signal, it ends between two characters and tells how many were sent.\n"},
    {"text", "Usage: quillon-cli text X,Y TEXT\n"
             "\n"
             "The board draws TEXT (printable ASCII, at most 247 characters) in its font at\n"
             "X,Y (0,0 to 319,239).\n"},
    {"icon", "Usage: quillon-cli icon store SLOT FILE [--at X,Y]\n"
             "       quillon-cli icon fetch SLOT OUT [--format zel|png|pbm]\n"
             "       quillon-cli icon on SLOT | icon off SLOT\n"
             "\n"
             "The icon slots 0 to 89. store sends an icon file (a picture document of at most\n"
             "138 bytes; - reads it from standard input), at X,Y with --at, else where the\n"
             "window would send it. fetch writes the slot's icon to OUT (.zel, .png or .pbm;\n"
             "- to standard output). on and off switch it, then the panel is updated.\n"},
    {"render", "Usage: quillon-cli render -o OUT [--base FILE [PICTURE OPTIONS]] LAYER...\n"
               "       quillon-cli render --design FILE [--set NAME=VALUE]... [--csv ROWS] -o OUT\n"
               "                          [LAYER...]\n"
               "       quillon-cli render ... --save-design FILE\n"
               "\n"
               "Composes a screen without a board, as the window commits it, and writes it to\n"
               "OUT (.zel, .png, .pbm or .bin; - writes it to standard output, its type given\n"
               "with --format). It starts from FILE or a white screen; - reads FILE from\n"
               "standard input.\n"
               "\n"
               "Layers, drawn in the order given:\n"
               "  --pdf417 TEXT | --qr TEXT | --itf DIGITS | --text TEXT, each with [--at X,Y]\n"
               "  --image FILE [--at X,Y] [PICTURE OPTIONS]\n"
               "  --rect | --fill-rect | --ellipse | --fill-ellipse | --line X1,Y1,X2,Y2\n"
               "\n"
               "Designs (JSON files of items, see the manual page):\n"
               "  --design FILE          start from a design's base and items (layers go over\n"
               "                         them); - reads it from standard input\n"
               "  --set NAME=VALUE       the value of the variable {NAME}\n"
               "  --csv ROWS             one output a row of ROWS (- for standard input), the\n"
               "                         header naming the variables; OUT names each file\n"
               "                         with {NAME}, as in -o 'label-{serial}.png'\n"
               "  --stop-on-error        stop at the first row that fails\n"
               "  --save-design FILE     write the screen as a design (a layer whose text\n"
               "                         holds {NAME} becomes a template); -o is then optional\n"
               "With --csv a failed row is told and the others go on; the exit code is then 1.\n"
               "A bad design or table, a variable without a column or two rows naming one file\n"
               "end the command with exit code 2 before anything is written.\n"},
}};

} // namespace

const char* CommandHelpText(std::string_view command)
{
    // Built once, on the first call; initializing a function-local static is thread-safe since
    // C++11. The strings live to the end of the program, so the returned pointers stay valid.
    static const std::array<std::string, kHelp.size()> texts = [] {
        std::array<std::string, kHelp.size()> all;
        for (std::size_t i = 0; i < kHelp.size(); ++i) {
            const std::string_view name = kHelp[i].first;
            // Copied into a std::string so the notes can be appended while kHelp's own entries
            // stay unchanged.
            std::string text = kHelp[i].second;
            // For example, send gets its own text, then the picture note, the board note and the
            // common note; boards gets its text and the common note only.
            if (name == "send" || name == "render") text += kPictureNote;
            // boards opens nothing and render works without a board, so neither is told about
            // holding one.
            if (name != "boards" && name != "render") text += kBoardNote;
            text += kCommonNote;
            // Each finished text is moved into the same position as its kHelp entry, so texts[i]
            // belongs to kHelp[i].
            all[i] = std::move(text);
        }
        return all;
    }();
    // Lookup is by exact name in kHelp's order. "help" itself and the empty name find nothing.
    for (std::size_t i = 0; i < kHelp.size(); ++i)
        if (kHelp[i].first == command) return texts[i].c_str();
    // Null also covers a command word that is not known at all, so the caller decides what to
    // print instead.
    return nullptr;
}
