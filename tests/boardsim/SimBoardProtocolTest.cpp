/*
 * Drives SimBoard directly, one time-stamped byte at a time, and reads what its outbox holds at
 * chosen times. The tests cover reply timing against the 200 ms wait, skipping noise and bad
 * checksums, and dropping a stalled packet. They also cover checking a loaded image against an
 * announced CRC, late completion bytes for long operations, silence on bad arguments, and the PMIC
 * registers behind VCOM.
 */
#include "boardsim/SimBoard.h"
#include "boardsim/SimTiming.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Appends an XOR checksum seeded with 0x55. The length byte given by the caller already counts
// this checksum.
std::vector<std::uint8_t> Packet(std::vector<std::uint8_t> bytes)
{
    std::uint8_t sum = 0x55;
    for (std::uint8_t b : bytes) sum ^= b;
    bytes.push_back(sum);
    return bytes;
}

// Feeds bytes as they would arrive at 115200 baud from `at`; returns when the last arrived.
ClockMicros Feed(SimBoard& board, const std::vector<std::uint8_t>& bytes, ClockMicros at)
{
    // Even the first byte is stamped one byte time after at.
    for (std::uint8_t b : bytes) board.Receive(b, at += kSimByteMicros);
    return at;
}

std::vector<std::uint8_t> TakeAll(SimBoard& board, ClockMicros now)
{
    std::vector<std::uint8_t> out(30000);
    // Take copies only the bytes that have arrived by now. The 30000-byte buffer is then cut down
    // to that count.
    out.resize(board.Outbox().Take(out.data(), out.size(), now));
    return out;
}

} // namespace

TEST(SimBoardProtocol, ReplyArrivesWellWithinTheLookAtWireSpeed)
{
    SimBoard board;
    const ClockMicros sent = Feed(board, Packet({0xF5, 0x04, 0x50}), 0);
    const ClockMicros first = *board.Outbox().NextArrival();
    // The first reply byte arrives the reply delay after the last request byte, plus one byte
    // time.
    EXPECT_EQ(first, sent + kSimReplyDelay + kSimByteMicros);
    EXPECT_LT(first + 8 * kSimByteMicros, sent + 200'000);
    // The reply has 9 bytes. The ninth is due 8 byte times after the first, so one microsecond
    // earlier only 8 have arrived.
    EXPECT_EQ(board.Outbox().Arrived(first + 8 * kSimByteMicros - 1), 8u);
    const auto reply = TakeAll(board, sent + 200'000);
    // The echo 0x51 is followed by the text "1.2.0".
    EXPECT_EQ(reply, Packet({0xF5, 0x09, 0x51, '1', '.', '2', '.', '0'}));
}

TEST(SimBoardProtocol, BadChecksumAndNoiseAreIgnored)
{
    SimBoard board;
    std::vector<std::uint8_t> bad = Packet({0xF5, 0x04, 0x40});
    // Flipping the checksum's low bit makes this packet invalid.
    bad.back() ^= 1;
    // 0x00 and 0x13 come before any start byte and are skipped.
    ClockMicros t = Feed(board, {0x00, 0x13}, 0);
    t = Feed(board, bad, t);
    EXPECT_FALSE(board.Outbox().NextArrival());
    t = Feed(board, Packet({0xF5, 0x04, 0x40}), t);
    EXPECT_EQ(TakeAll(board, t + 200'000), Packet({0xF5, 0x04, 0x41}));
}

TEST(SimBoardProtocol, StalledPacketIsDroppedAfterASecond)
{
    SimBoard board;
    // These bytes declare a length of 5 but only three are sent. The 2 s gap lets the board drop
    // them, so the next packet is parsed from its start.
    ClockMicros t = Feed(board, {0xF5, 0x05, 0x55}, 0);
    t = Feed(board, Packet({0xF5, 0x04, 0x40}), t + 2'000'000);
    EXPECT_EQ(TakeAll(board, t + 200'000), Packet({0xF5, 0x04, 0x41}));
}

TEST(SimBoardProtocol, LoadedImageCheckedAgainstTheAnnouncedCrc)
{
    for (bool honest : {true, false}) {
        SimBoard board;
        std::vector<std::uint8_t> image(19200, 0xAA);
        image[5] = 0x55;
        std::uint8_t crc = 0;
        // Computes a CRC-8 with polynomial 0x31 and initial value 0, most significant bit first,
        // independently of Crc8Of.
        for (std::uint8_t b : image) {
            crc ^= b;
            for (int i = 0; i < 8; ++i) crc = (crc & 0x80) ? (crc << 1) ^ 0x31 : crc << 1;
        }
        if (!honest) crc ^= 0x40;
        // Opcode 52 announces the CRC, and the board acknowledges with 53 before the image bytes
        // follow raw.
        ClockMicros t = Feed(board, Packet({0xF5, 0x05, 0x52, crc}), 0);
        EXPECT_EQ(TakeAll(board, t + 200'000), Packet({0xF5, 0x04, 0x53}));
        t = Feed(board, image, t + 200'000);
        // The verdict comes after the board checked the image, not with the last byte.
        EXPECT_EQ(board.Outbox().Arrived(t + 1000), 0u);
        const auto verdict = TakeAll(board, t + 1'000'000);
        ASSERT_EQ(verdict.size(), 1u);
        // The verdict byte is 0x00 when the CRC matches and 0x99 when it does not.
        EXPECT_EQ(verdict[0], honest ? 0x00 : 0x99);
        // Either way the bytes are in display RAM.
        EXPECT_EQ(board.Memory().ram[5], 0x55);
    }
}

TEST(SimBoardProtocol, CompletionOfLongOperationsComesAfterTheLook)
{
    SimBoard board;
    ClockMicros start = 0;
    for (std::uint8_t opcode : {0x90, 0x92, 0x94, 0xA0, 0xA2, 0xA4}) {
        // Requests are 10 s apart, so one operation's completion byte cannot mix into the next.
        start += 10'000'000;
        const ClockMicros t = Feed(board, Packet({0xF5, 0x04, opcode}), start);
        EXPECT_EQ(TakeAll(board, t + 200'000), Packet({0xF5, 0x04, std::uint8_t(opcode + 1)}));
        // By the end of the 200 ms wait only the echo has come. The completion byte follows before
        // 1 s.
        EXPECT_EQ(board.Outbox().Arrived(t + 200'000), 0u);
        EXPECT_EQ(TakeAll(board, t + 1'000'000).size(), 1u) << int(opcode);
    }
}

TEST(SimBoardProtocol, RequestsWithBadArgumentsGetNoAnswer)
{
    SimBoard board;
    ClockMicros t = 0;
    for (const auto& request : {Packet({0xF5, 0x06, 0x59, 17, 0x00}),   // no register 17
                                Packet({0xF5, 0x06, 0x5B, 0x02, 0x00}), // VCOM code 512
                                Packet({0xF5, 0x06, 0x65, 90, 0x00}),   // no slot 90
                                Packet({0xF5, 0x04, 0x77})})            // unknown opcode
        t = Feed(board, request, t + 2'000'000);
    EXPECT_TRUE(TakeAll(board, t + 1'000'000).empty());
    // Unanswered requests are still recorded.
    EXPECT_EQ(board.Requests().size(), 4u);
}

TEST(SimBoardProtocol, PmicRegistersHoldVcom)
{
    SimBoard board;
    EXPECT_EQ(board.Memory().Vcom(), 293);
    // 01 2C is code 300.
    ClockMicros t = Feed(board, Packet({0xF5, 0x06, 0x5B, 0x01, 0x2C}), 0);
    EXPECT_EQ(board.Memory().Vcom(), 300);
    t = Feed(board, Packet({0xF5, 0x04, 0x5C}), t + 100'000);
    const auto reply = TakeAll(board, t + 200'000);
    // The outbox holds the write's 4-byte acknowledgement, followed by the read's 21-byte reply.
    ASSERT_EQ(reply.size(), 4u + 21u);
    // The second reply: 21 bytes, registers from 0 up; VCOM low byte in register 3.
    EXPECT_EQ(reply[4 + 1], 21);
    EXPECT_EQ(reply[4 + 2], 0x5D);
    // The registers start after the reply's three header bytes, so register 3 is at offset 4 + 3 +
    // 3.
    EXPECT_EQ(reply[4 + 3 + 3], 0x2C);
    // 300 is 0x12C, so its high bit sits in bit 0 of register 4.
    EXPECT_EQ(reply[4 + 3 + 4] & 1, 1);
}
