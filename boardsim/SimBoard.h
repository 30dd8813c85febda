#pragma once
// The simulated e-paper controller board: it takes the bytes the program sends, each with
// the time it arrived, answers every board operation with the bytes, the delays and the
// wire time of the real board, keeps its memories and the panel image, and can be told to
// misbehave per opcode.
#include "boardsim/SimFault.h"
#include "boardsim/SimMemory.h"
#include "boardsim/SimOutbox.h"
#include "platform/clock/Clock.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class SimBoard
{
public:
    SimBoard();

    // A byte from the program that has fully arrived at the board at time `at`. Bytes come
    // in time order.
    void Receive(std::uint8_t byte, ClockMicros at);

    // The board's bytes toward the program.
    SimOutbox& Outbox() { return m_outbox; }

    // The link: it goes away with the LinkGone fault and comes back with Reconnect.
    bool Connected() const { return m_connected; }
    void Disconnect();
    void Reconnect();
    // One program at a time has the link open.
    bool LinkOpen() const { return m_linkOpen; }
    void SetLinkOpen(bool open) { m_linkOpen = open; }

    void SetFault(std::uint8_t opcode, SimFault fault);
    void ClearFaults() { m_faults.clear(); }

    // The completion byte of a long operation that went well (any value but 0x99).
    void SetSuccessCompletion(std::uint8_t value) { m_done = value; }

    // The version text of the ping reply (at most 5 characters fit).
    void SetVersion(const std::string& version) { m_version = version; }

    SimMemory& Memory() { return m_memory; }
    const SimMemory& Memory() const { return m_memory; }
    // Raised whenever the panel image changes, and whenever EEPROM, font or icons change.
    unsigned long PanelChanges() const { return m_panelChanges; }
    unsigned long StorageChanges() const { return m_storageChanges; }
    // Raised whenever anything the simulator's window shows changes: the panel image and the
    // backlight, the power-management registers (VCOM among them), the link coming and going.
    unsigned long ShownChanges() const { return m_shownChanges; }

    // Every well-formed packet received, checksum included, oldest first.
    const std::vector<std::vector<std::uint8_t>>& Requests() const { return m_requests; }
    // Image bytes taken into display RAM by the last load.
    int LoadedBytes() const { return m_loadPos; }
    void ForgetRequests() { m_requests.clear(); }

    // The board's log, kept once asked for: one line for every packet it took ("request F5
    // 04 50 F4"), every image load that ended ("image 19200 bytes", or "image 9600 bytes,
    // given up" when the stream stalled or the link went) and every completion byte it sent
    // ("completion 00"). TakeLog hands over the lines since the last call.
    void KeepLog(bool keep) { m_keepLog = keep; }
    std::vector<std::string> TakeLog();

private:
    enum class Mode
    {
        Packet,     // collecting a packet
        LoadStream, // taking the 19200 bytes of an image
    };

    SimFault FaultFor(std::uint8_t opcode) const;
    void Dispatch(const std::vector<std::uint8_t>& packet, ClockMicros at);
    // Sends a reply frame (length, echo, data, trailing checksum) with the fault applied.
    void Reply(std::uint8_t opcode, const std::vector<std::uint8_t>& data, ClockMicros at,
               SimFault fault);
    void SendAt(const std::vector<std::uint8_t>& bytes, ClockMicros at);
    void Completion(std::uint8_t value, ClockMicros at, SimFault fault);
    void TakeStreamByte(std::uint8_t byte, ClockMicros at);
    void PanelChanged()
    {
        ++m_panelChanges;
        ++m_shownChanges;
    }
    void StorageChanged() { ++m_storageChanges; }
    void Log(std::string line);
    // An image load that ends before its last byte.
    void GiveUpLoad();

    SimMemory m_memory;
    SimOutbox m_outbox;
    std::map<std::uint8_t, SimFault> m_faults;
    std::string m_version = "1.2.0";
    std::uint8_t m_done = 0x00;
    bool m_connected = true;
    bool m_linkOpen = false;

    Mode m_mode = Mode::Packet;
    std::vector<std::uint8_t> m_packet;
    ClockMicros m_lastByteAt = 0;

    // The image load in progress.
    std::uint8_t m_loadCrc = 0;
    int m_loadPos = 0;
    SimFault m_loadFault = SimFault::None;

    std::vector<std::vector<std::uint8_t>> m_requests;
    bool m_keepLog = false;
    std::vector<std::string> m_log;
    unsigned long m_panelChanges = 0;
    unsigned long m_storageChanges = 0;
    unsigned long m_shownChanges = 0;
};
