/*
 * Simulates the board byte by byte: Receive collects packets (start 0xF5, a length byte counting
 * the whole packet, opcode, arguments, XOR checksum), drops bad ones and hands good ones to
 * Dispatch. Dispatch applies the fault set for the opcode, changes SimMemory and queues the reply
 * in the outbox at the arrival time plus a delay. A load request switches Receive into stream mode
 * for 19200 raw bytes, after which a completion byte tells whether the RAM's CRC matches the one
 * announced. While disconnected, every incoming byte is ignored.
 */
#include "boardsim/SimBoard.h"

#include "boardsim/SimDrawing.h"
#include "boardsim/SimTiming.h"

#include <algorithm>
#include <cstdio>

// The board's protocol is spelled here on its own, not taken from board/: a constant or a
// checksum the program got wrong would otherwise be agreed with by the board it is tested on.
namespace {

// The board's own CRC-8 (polynomial 0x31, MSB first, initial 0), bit by bit.
std::uint8_t BoardCrc8(const std::uint8_t* data, std::size_t length)
{
    // Example: the single byte 0x01 is shifted up to 0x80 in seven steps, and the eighth shifts
    // out the top bit and XORs in 0x31, giving 0x31; empty input gives 0.
    std::uint8_t crc = 0;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint8_t>((crc & 0x80) ? (crc << 1) ^ 0x31 : crc << 1);
    }
    return crc;
}

std::uint8_t Checksum(const std::uint8_t* data, std::size_t length)
{
    // Example: F5 04 50 gives 0x55^0xF5=0xA0, ^0x04=0xA4, ^0x50=0xF4, the last byte of the ping
    // "F5 04 50 F4".
    std::uint8_t sum = 0x55;
    for (std::size_t i = 0; i < length; ++i) sum ^= data[i];
    return sum;
}

constexpr std::uint8_t kStart = 0xF5;
constexpr std::uint8_t kFail = 0x99;
constexpr int kImageBytes = 19200;

std::string HexBytes(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    for (const std::uint8_t b : bytes) {
        char hex[4];
        // The space goes only between bytes, so {F5, 04} gives "F5 04"; four chars hold space, two
        // digits and the terminator.
        std::snprintf(hex, sizeof hex, "%s%02X", text.empty() ? "" : " ", b);
        text += hex;
    }
    return text;
}

} // namespace

const char* SimFaultName(SimFault fault)
{
    switch (fault) {
    case SimFault::None:
        return "none";
    case SimFault::NoReply:
        return "no-reply";
    case SimFault::WrongEcho:
        return "wrong-echo";
    case SimFault::ShortReply:
        return "short-reply";
    case SimFault::SplitReply:
        return "split-reply";
    case SimFault::LateReply:
        return "late-reply";
    case SimFault::GarbledReply:
        return "garbled-reply";
    case SimFault::CompletionFail:
        return "completion-fail";
    case SimFault::NoCompletion:
        return "no-completion";
    case SimFault::StreamStops:
        return "stream-stops";
    case SimFault::LinkGone:
        return "link-gone";
    }
    // Reached only for a value outside the listed enumerators.
    return "?";
}

SimBoard::SimBoard() = default;

void SimBoard::SetFault(std::uint8_t opcode, SimFault fault)
{
    // None removes the entry, so FaultFor finds nothing and answers None.
    if (fault == SimFault::None)
        m_faults.erase(opcode);
    else
        m_faults[opcode] = fault;
}

SimFault SimBoard::FaultFor(std::uint8_t opcode) const
{
    auto it = m_faults.find(opcode);
    return it == m_faults.end() ? SimFault::None : it->second;
}

void SimBoard::Log(std::string line)
{
    if (m_keepLog) m_log.push_back(std::move(line));
}

std::vector<std::string> SimBoard::TakeLog()
{
    std::vector<std::string> lines;
    lines.swap(m_log);
    return lines;
}

void SimBoard::GiveUpLoad()
{
    if (m_mode != Mode::LoadStream) return;
    // The count shows where the stream stopped, e.g. 9600 when it halted halfway.
    Log("image " + std::to_string(m_loadPos) + " bytes, given up");
    m_mode = Mode::Packet;
}

void SimBoard::Disconnect()
{
    // Only a real change of state is counted as a shown change, here and in Reconnect.
    if (m_connected) ++m_shownChanges;
    m_connected = false;
    // Replies queued but not yet delivered are lost with the link.
    m_outbox.Clear();
    // Must come before the mode is reset: GiveUpLoad logs only while still in LoadStream.
    GiveUpLoad();
    m_mode = Mode::Packet;
    m_packet.clear();
}

void SimBoard::Reconnect()
{
    if (!m_connected) ++m_shownChanges;
    m_connected = true;
}

void SimBoard::Receive(std::uint8_t byte, ClockMicros at)
{
    if (!m_connected) return;
    // A gap longer than kSimIdleReset since the previous byte throws away any partial packet or
    // image.
    if (at - m_lastByteAt > kSimIdleReset) {
        // A packet or an image stream that stalled is given up.
        GiveUpLoad();
        m_mode = Mode::Packet;
        m_packet.clear();
    }
    m_lastByteAt = at;
    if (m_mode == Mode::LoadStream) {
        TakeStreamByte(byte, at);
        return;
    }
    if (m_packet.empty() && byte != kStart) return; // noise between packets
    m_packet.push_back(byte);
    if (m_packet.size() < 2) return;
    // The length byte covers start, length, opcode and checksum, so 4 is the least; shorter values
    // drop the packet at once.
    const std::size_t length = m_packet[1];
    if (length < 4) {
        m_packet.clear();
        return;
    }
    if (m_packet.size() < length) return;
    std::vector<std::uint8_t> packet;
    packet.swap(m_packet);
    // The packet now holds exactly length bytes; a bad checksum drops it silently, with no reply
    // and no record.
    if (Checksum(packet.data(), length - 1) != packet[length - 1]) return;
    Log("request " + HexBytes(packet));
    m_requests.push_back(packet);
    Dispatch(packet, at);
}

void SimBoard::SendAt(const std::vector<std::uint8_t>& bytes, ClockMicros at)
{
    m_outbox.Send(bytes.data(), bytes.size(), at);
}

void SimBoard::Reply(std::uint8_t opcode, const std::vector<std::uint8_t>& data, ClockMicros at,
                     SimFault fault)
{
    // Three header bytes plus data, then the checksum, makes data+4 bytes, matching the length
    // byte; a ping with "1.2.0" gives length 9.
    std::vector<std::uint8_t> frame(data.size() + 3);
    frame[0] = kStart;
    frame[1] = static_cast<std::uint8_t>(data.size() + 4);
    frame[2] = static_cast<std::uint8_t>(opcode + 1);
    std::copy(data.begin(), data.end(), frame.begin() + 3);
    // The echo stays the plain opcode instead of opcode plus one.
    if (fault == SimFault::WrongEcho) frame[2] = opcode;
    frame.push_back(Checksum(frame.data(), frame.size()));
    // The checksum is computed first, then everything after the echo, checksum included, is
    // inverted.
    if (fault == SimFault::GarbledReply) {
        for (std::size_t i = 3; i < frame.size(); ++i) frame[i] ^= 0xFF;
    }
    // ShortReply sends only start, length and echo; SplitReply sends those now and the rest
    // kSimLateDelay later.
    switch (fault) {
    case SimFault::ShortReply:
        frame.resize(3);
        SendAt(frame, at);
        break;
    case SimFault::SplitReply:
        SendAt({frame.begin(), frame.begin() + 3}, at);
        SendAt({frame.begin() + 3, frame.end()}, at + kSimLateDelay);
        break;
    case SimFault::LateReply:
        SendAt(frame, at + kSimLateDelay);
        break;
    default:
        SendAt(frame, at);
        break;
    }
}

void SimBoard::Completion(std::uint8_t value, ClockMicros at, SimFault fault)
{
    if (fault == SimFault::NoCompletion) return;
    // CompletionFail replaces even a good value with 0x99; NoCompletion has already returned
    // without log or byte.
    const std::uint8_t sent = fault == SimFault::CompletionFail ? kFail : value;
    Log("completion " + HexBytes({sent}));
    SendAt({sent}, at);
}

void SimBoard::TakeStreamByte(std::uint8_t byte, ClockMicros at)
{
    constexpr int kHalf = kImageBytes / 2;
    // Stream faults strike at the halfway mark, 9600 of 19200 bytes: LinkGone drops the link,
    // StreamStops ignores the rest so the load ends only when the idle reset gives it up.
    if (m_loadPos >= kHalf) {
        if (m_loadFault == SimFault::LinkGone) {
            Disconnect();
            return;
        }
        // The board stops taking the image; it waits until the stream is given up.
        if (m_loadFault == SimFault::StreamStops) return;
    }
    // With GarbledReply each byte is stored inverted, and the CRC check below judges the inverted
    // RAM.
    m_memory.ram[m_loadPos++] = m_loadFault == SimFault::GarbledReply ? byte ^ 0xFF : byte;
    if (m_loadPos < kImageBytes) return;
    m_mode = Mode::Packet;
    Log("image " + std::to_string(m_loadPos) + " bytes");
    const std::uint8_t crc = BoardCrc8(m_memory.ram.data(), m_memory.ram.size());
    // The completion comes kSimLoadCompletionDelay after the last byte arrived, with the load's
    // own fault applied.
    Completion(crc == m_loadCrc ? m_done : kFail, at + kSimLoadCompletionDelay, m_loadFault);
}

void SimBoard::Dispatch(const std::vector<std::uint8_t>& packet, ClockMicros at)
{
    const std::uint8_t opcode = packet[2];
    const std::size_t length = packet.size();
    const std::uint8_t* args = packet.data() + 3;
    // Arguments are what remains after start, length, opcode and checksum.
    const std::size_t argCount = length - 4;
    const SimFault fault = FaultFor(opcode);
    const ClockMicros reply = at + kSimReplyDelay;

    if (fault == SimFault::NoReply) return;
    // For a load, LinkGone waits until halfway through the stream; any other opcode loses the link
    // at once, with no reply.
    if (fault == SimFault::LinkGone && opcode != 0x52) {
        Disconnect();
        return;
    }

    switch (opcode) {
    case 0x50: { // ping
        std::vector<std::uint8_t> text(m_version.begin(), m_version.end());
        // Only the first five characters fit the reply.
        if (text.size() > 5) text.resize(5);
        Reply(opcode, text, reply, fault);
        break;
    }
    case 0x30: { // read display RAM: a 4-byte reply, then the image
        Reply(opcode, {}, reply, fault);
        // A short reply is not followed by the image.
        if (fault == SimFault::ShortReply) break;
        std::vector<std::uint8_t> image(m_memory.ram.begin(), m_memory.ram.end());
        if (fault == SimFault::GarbledReply)
            for (std::uint8_t& b : image) b ^= 0xFF;
        // StreamStops sends only the first half, 9600 bytes.
        if (fault == SimFault::StreamStops) image.resize(image.size() / 2);
        // The image is queued at the same time as the reply, behind it in the outbox.
        SendAt(image, reply);
        break;
    }
    case 0x40: // clear
        ClearPanel(m_memory);
        PanelChanged();
        Reply(opcode, {}, reply, fault);
        break;
    case 0x42: // global update
    case 0x44: // local update
        RefreshPanel(m_memory);
        PanelChanged();
        Reply(opcode, {}, reply, fault);
        break;
    case 0x49: // backlight on
    case 0x4B: // backlight off
        m_memory.backlight = opcode == 0x49;
        PanelChanged();
        Reply(opcode, {}, reply, fault);
        break;
    case 0x52: // load display RAM: the image follows the reply
        // A load request without exactly one argument gets no reply and does not enter stream
        // mode.
        if (argCount != 1) return;
        Reply(opcode, {}, reply, fault);
        m_mode = Mode::LoadStream;
        m_loadCrc = args[0];
        m_loadPos = 0;
        // The fault is kept for the stream because FaultFor is not consulted per stream byte.
        m_loadFault = fault;
        break;
    case 0x55: // display RAM checksum
        // One data byte: the CRC-8 over the whole display RAM.
        Reply(opcode, {BoardCrc8(m_memory.ram.data(), m_memory.ram.size())}, reply, fault);
        break;
    case 0x59: // PMIC register write
        if (argCount != 2 || args[0] >= kSimPmicRegisters) return;
        m_memory.pmic[args[0]] = args[1];
        ++m_shownChanges;
        Reply(opcode, {}, reply, fault);
        break;
    case 0x5B: { // VCOM write
        if (argCount != 2) return;
        // High byte first: 01 FF gives 511, the highest accepted; 02 00 gives 512 and is ignored.
        const int code = (args[0] << 8) | args[1];
        if (code > 511) return;
        m_memory.SetVcom(code);
        ++m_shownChanges;
        Reply(opcode, {}, reply, fault);
        break;
    }
    case 0x5C: // PMIC register read
        Reply(opcode, {m_memory.pmic.begin(), m_memory.pmic.end()}, reply, fault);
        break;
    case 0x60: // store glyph: index, 96 bytes, 32 bytes of padding
        // The padding after the glyph is checked for length but never stored.
        if (argCount != 1 + kSimGlyphBytes + 32 || args[0] >= kSimGlyphs) return;
        std::copy(args + 1, args + 1 + kSimGlyphBytes, m_memory.font[args[0]].begin());
        m_memory.glyphLoaded[args[0]] = true;
        StorageChanged();
        Reply(opcode, {}, reply, fault);
        break;
    case 0x62: { // text update: x, y (signed, high byte first), text
        if (argCount < 4) return;
        // The cast gives negative positions: FF F6 gives -10.
        const int x = static_cast<std::int16_t>((args[0] << 8) | args[1]);
        const int y = static_cast<std::int16_t>((args[2] << 8) | args[3]);
        DrawTextIntoRam(m_memory, x, y, args + 4, argCount - 4);
        RefreshPanel(m_memory);
        PanelChanged();
        Reply(opcode, {}, at + kSimTextDelay, fault);
        break;
    }
    case 0x63: // show or hide an icon; the panel follows at the next update
        if (argCount != 6 || args[0] >= kSimIconSlots) return;
        // Only the slot and the show flag are used; the other four arguments are ignored.
        m_memory.icons[args[0]].shown = args[1] != 0;
        Reply(opcode, {}, reply, fault);
        break;
    case 0x64: { // store an icon: slot, 0, the file
        // args[1] is skipped; the file beyond kSimIconBytes is cut off.
        if (argCount < 2 || args[0] >= kSimIconSlots) return;
        std::vector<std::uint8_t> file(args + 2, args + argCount);
        if (file.size() > kSimIconBytes) file.resize(kSimIconBytes);
        m_memory.icons[args[0]].file = std::move(file);
        StorageChanged();
        Reply(opcode, {}, reply, fault);
        break;
    }
    case 0x65: { // fetch an icon: its file, padded to 138 bytes
        if (argCount != 2 || args[0] >= kSimIconSlots) return;
        std::vector<std::uint8_t> file = m_memory.icons[args[0]].file;
        // Zeros pad the reply to the full icon size, so an empty slot answers with zeros only.
        file.resize(kSimIconBytes, 0x00);
        Reply(opcode, file, at + kSimIconFetchDelay, fault);
        break;
    }
    case 0x90:
    case 0x92:
    case 0x94: { // display RAM into an EEPROM page
        // 0x90, 0x92 and 0x94 give pages 0, 1 and 2; the same arithmetic serves the 0xA0 group
        // below.
        const int page = (opcode - 0x90) / 2;
        m_memory.eeprom[page] = m_memory.ram;
        StorageChanged();
        Reply(opcode, {}, reply, fault);
        // The reply comes first, then a completion carrying the success value unless a fault
        // changes or withholds it.
        Completion(m_done, at + kSimRamToEeCompletion, fault);
        break;
    }
    case 0xA0:
    case 0xA2:
    case 0xA4: { // an EEPROM page into display RAM
        const int page = (opcode - 0xA0) / 2;
        m_memory.ram = m_memory.eeprom[page];
        Reply(opcode, {}, reply, fault);
        Completion(m_done, at + kSimEeToRamCompletion, fault);
        break;
    }
    default: // unknown requests get no answer
        break;
    }
}
