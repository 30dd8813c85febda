#pragma once
// Every board command the dialog's buttons run, one function each.
//
// How a handler uses them:
// - The handler reads its controls into its fields, then calls the exchange with the
//   inputs (texts, numbers, the image or file bytes) and its BoardEvents, made with the link
//   object (LinkContext) of the board the command is for: the exchange opens that link and
//   no other, so that front ends can serve several boards at once, each on its own thread.
// - The exchange opens the link, talks to the board and closes the link again. On the way
//   it reports, in the order the command defines, every moment the dialog shows something:
//   the status texts it sets (SetText), when the fields are written to the controls and
//   the window repainted (Show), progress, plain repaints and message boxes, "Open failed."
//   included. The handler only forwards these to the dialog.
// - The exchange returns its outcome as well. The handler then does what needs the window:
//   it stores values in its fields (the announced CRC, a parsed register number, the caption
//   of the backlight button), shows a read-back image or places a fetched icon, and runs
//   follow-up commands the button includes (the read-back's RAM CRC request, the register
//   read after a register write, the local update after an icon is switched).
// - A board that another program holds (platform/link/DeviceLock.h) is not opened: the
//   exchange sends nothing and shows "Board busy" in the box it writes its result to
//   (BoardEvents::Busy), with no message box; its result is not opened. The front end holds
//   the board for the whole command with a DeviceLockScope on its link object, so that a font
//   download or a send with its CRC check is never interleaved with another program's packets.
// - Nothing throws; every failure is an outcome and a status text.
#include "board/BoardEvents.h"
#include "panel/PanelFormats.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct BoardResult
{
    bool opened = false; // false: the link could not be opened (the message boxes were shown)
    bool passed = false; // the command's success path
    std::string text;    // the last text the command put into its status field
};

// ---- Image transfer to and from the board's display RAM ----

struct RamLoadResult : BoardResult
{
    // The CRC-8 the load was announced with, once the command got that far; the dialog
    // keeps it as the CRC of the last image sent.
    std::optional<std::uint8_t> announcedCrc;
};

// "Send Display to Target" after the capture: pings, announces the load with the CRC-8 of
// the 19200 wire bytes of image, streams 96 pieces of 200 bytes and waits for the completion
// byte. Status texts go to BoardText::Status.
RamLoadResult SendImageToBoard(const std::uint8_t* image, BoardEvents& events);

struct RamReadResult : BoardResult
{
    // The board's display RAM; only when passed, that is once all 19200 bytes arrived.
    WireImage image{};
};

// "Show Target Image": reads the board's display RAM and returns it once it has arrived
// whole. On success the handler erases the canvas, stores the image as the first screen of
// the new history, repaints, runs RequestRamCrc and then judges the read with JudgeReadBack
// (board/ReadBackCheck.h); on failure it leaves the user's work alone.
RamReadResult ReadImageFromBoard(BoardEvents& events);

struct RamCrcResult : BoardResult
{
    std::optional<std::uint8_t> crc; // the board's CRC of its display RAM, when it answered
};

// "Request RAM CRC": the board's CRC of its display RAM, shown as RamCrcText in
// BoardText::RamCrc, or "RAM CRC request failed".
RamCrcResult RequestRamCrc(BoardEvents& events);
// The RAM CRC as the status box shows it: "0x%X".
std::string RamCrcText(std::uint8_t crc);

// The text of two CRCs that differ: "GUI = %02X, Target = %02X".
std::string CrcMismatchText(std::uint8_t gui, std::uint8_t target);

// ---- Ping, display updates, EEPROM pages ----

// "Ping Target": "v" and the board's version text, "Ping failed", or "Fail" when the link
// could not be opened (BoardText::Status).
BoardResult PingBoard(BoardEvents& events);

// "Clear Display", "Global Update", "Local Update": "CLS pass." / "CLS request failed",
// "Display pass." / "Display request failed" in their own status fields.
BoardResult ClearDisplay(BoardEvents& events);
BoardResult GlobalUpdate(BoardEvents& events);
BoardResult LocalUpdate(BoardEvents& events);

// "EE > RAM" and "RAM > EE" for page 0, 1 or 2 (the dialog's "Page 1" to "Page 3");
// BoardText::PageStatus. Any other page sends nothing and fails. Both judge the completion
// byte: "... Passed", "...Failed(2)" for 0x99, "...Failed(3)" when none came in time.
BoardResult CopyEepromToRam(int page, BoardEvents& events);
BoardResult CopyRamToEeprom(int page, BoardEvents& events);

// ---- Power management and backlight ----

// The VCOM code for a voltage: its magnitude in steps of 0.01 V, rounded to the nearest step
// (half away from zero), so that every voltage typed with two decimals gives its own code
// (-2.93 gives 293, -0.29 gives 29).
int VcomCode(float volts);

struct VcomResult : BoardResult
{
    bool inRange = false; // false: below -5.0, above 0.0 or not a number; nothing was sent
    int code = 0;
};

// "Write VCOM Voltage to PMIC": "%dd 0x%X - " then "Pass" appended, or "PMIC VCOM write
// failed" (BoardText::VcomStatus).
VcomResult WriteVcom(float volts, BoardEvents& events);

// The register number typed into the register box: at most two hexadecimal digits. False
// (and reg unchanged) when no digit can be read.
bool ParseTypedPmicRegister(const std::string& text, int& reg);
// The register number as a read takes it: all hexadecimal digits ("1F3" is 0x1F3). The
// window refuses a number over FF before it reads or writes.
bool ParsePmicRegister(const std::string& text, int& reg);
// The value box as a write takes it: the number after its first "0x" when it has one (so
// "16, 0x20", the form a read shows, is 0x20), otherwise the box with blanks around it and
// an "x" prefix ignored; hexadecimal. False (and value unchanged) when no digit can be read.
bool ParsePmicValue(const std::string& text, int& value);

// "Write PMIC Reg": parses valueText into value (the dialog's field, kept when nothing can
// be read) and writes the low byte of reg and the value. A value over FF is refused with a
// message naming the range, before anything is shown or sent (opened false, value kept).
// The handler reads the register back next; "Write OK" gives way to that read's texts,
// "Write failed" is shown again after it.
BoardResult WritePmicRegister(int reg, const std::string& valueText, int& value,
                              BoardEvents& events);

struct PmicReadResult : BoardResult
{
    std::vector<std::uint8_t> registers;  // the values received, register 0 first
    std::optional<std::string> valueText; // set when the register is among them
};

// "Read PMIC Reg": parses regText into reg first (kept when nothing can be read), reads the
// registers and shows the one asked for as "%02d, 0x%02X" in BoardText::PmicValue.
PmicReadResult ReadPmicRegisters(const std::string& regText, int& reg, BoardEvents& events);

// The backlight button: sends on or off; passed when the board acknowledged it. The caption
// is the handler's: it changes only then, and the status box says "Backlight request failed"
// otherwise.
BoardResult SwitchBacklight(bool on, BoardEvents& events);

// ---- Font, text and icons ----

constexpr int kFontGlyphCount = 95; // characters 32 to 126
constexpr int kGlyphBytes = 96;
using FontGlyphs = std::array<std::array<std::uint8_t, kGlyphBytes>, kFontGlyphCount>;

// "Write Font to Target": one packet per glyph, the link opened and closed for each;
// "%c Written to target." after each glyph, then "Pass" or "Font write failed"
// (BoardText::FontStatus).
BoardResult WriteFont(const FontGlyphs& glyphs, BoardEvents& events);

// The longest text a packet can carry.
constexpr std::size_t kMaxTextBytes = 247;

// "Send Text to Target for Update" at the parsed coordinates: sixteen blanks or "Text write
// failed" (BoardText::Status). A longer text than a packet can carry is refused with "Text
// too long" before the link is opened.
BoardResult SendTextUpdate(int x, int y, const std::string& text, BoardEvents& events);

// An icon file is a segment document of at most 138 bytes.
constexpr std::size_t kIconFileMax = 138;

struct IconPosition
{
    int x = 0;
    int y = 0;
};

// "Save PC Icon to Target": sends the file's bytes to slot (its low byte). With a position
// the file's rectangle becomes (x, y, x + 32, y + 32); the handler passes one when the icon
// position text holds more than one character. A file over 138 bytes is refused with "Not
// an icon file" (opened false). "Icon download OK" or "Icon download Failed"; "Icon
// download OK at x, y" when the position changed where the icon lands. The handler empties
// the status box before it asks for the file.
BoardResult StoreIcon(int slot, const std::uint8_t* file, std::size_t size,
                      std::optional<IconPosition> position, BoardEvents& events);

struct FetchedIcon : BoardResult
{
    bool received = false; // the 142-byte reply arrived, echoing the fetch
    bool valid = false;    // its rectangle is at most 32 x 32 and not inverted
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int width = 0;  // x1 - x0, for the dialog's loaded width (set even when invalid)
    int height = 0; // y1 - y0
    std::array<std::uint8_t, 128> rows{};
};

// "Get Target Icon": empties the status box, then fetches slot's icon. No reply, less than
// the 142 bytes or a reply without the fetch's echo shows "Icon fetch failed"; an invalid
// rectangle shows "Invalid Icon Location". A valid icon is placed by the handler with
// CopyIconIntoFrame and the loaded-document fields.
FetchedIcon FetchIcon(int slot, BoardEvents& events);

// Copies a valid fetched icon's rows into the top-left corner of a 9600-byte PanelFrame:
// width / 8 bytes of each of its rows.
void CopyIconIntoFrame(const FetchedIcon& icon, std::uint8_t* frame);

// "Icon On" / "Icon Off": switches slot's icon; passed when the board acknowledged it. The
// window's handler runs LocalUpdate afterwards only then, and says "Icon switch failed" in
// BoardText::Status otherwise.
BoardResult SwitchIcon(int slot, bool on, BoardEvents& events);
