#pragma once
// What the board tests share: a window stand-in that records what an exchange shows, and a
// fixture that puts a simulated board behind the link on a virtual clock.
#include "board/BoardEvents.h"
#include "board/BoardExchanges.h"
#include "board/Crc8.h"
#include "board/ReadBackCheck.h"
#include "boardsim/SimBoard.h"
#include "boardsim/SimLink.h"
#include "panel/PanelFormats.h"
#include "platform/clock/VirtualClock.h"
#include "platform/link/Ftd2xx.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

class RecordingEvents : public BoardEvents
{
public:
    explicit RecordingEvents(LinkContext& link) : BoardEvents(link) {}

    struct Entry
    {
        std::string what; // "text", "show", "repaint", "range", "progress", "message"
        BoardText field = BoardText::Status;
        std::string text;
        int value = 0;
    };

    void SetText(BoardText field, const std::string& text) override
    {
        m_entries.push_back({"text", field, text, 0});
    }
    void Show() override { m_entries.push_back({"show", BoardText::Status, "", 0}); }
    void Repaint() override { m_entries.push_back({"repaint", BoardText::Status, "", 0}); }
    void SetProgressRange(int low, int high) override
    {
        m_entries.push_back({"range", BoardText::Status, "", high - low});
    }
    void SetProgress(int position) override
    {
        m_entries.push_back({"progress", BoardText::Status, "", position});
    }
    void Message(const std::string& text) override
    {
        m_entries.push_back({"message", BoardText::Status, text, 0});
    }

    // Texts set into one field, in order.
    std::vector<std::string> Texts(BoardText field) const
    {
        std::vector<std::string> texts;
        for (const Entry& e : m_entries)
            if (e.what == "text" && e.field == field) texts.push_back(e.text);
        return texts;
    }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const Entry& e : m_entries)
            if (e.what == "message") texts.push_back(e.text);
        return texts;
    }
    int Count(const std::string& what) const
    {
        int n = 0;
        for (const Entry& e : m_entries) n += e.what == what;
        return n;
    }
    // The text a field showed last: its last text before the last Show.
    std::string Shown(BoardText field) const
    {
        std::string current, shown;
        for (const Entry& e : m_entries) {
            if (e.what == "text" && e.field == field) current = e.text;
            if (e.what == "show") shown = current;
        }
        return shown;
    }
    const std::vector<Entry>& Entries() const { return m_entries; }
    void Clear() { m_entries.clear(); }

private:
    std::vector<Entry> m_entries;
};

// A simulated board behind the link, on a virtual clock; every command must leave the link
// closed.
class SimBoardTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        EXPECT_EQ(boardLink.OpenHandleCount(), 0) << "the link was left open";
    }

    // Milliseconds of virtual time since the mark.
    double MsSince(ClockMicros mark) { return (clock.NowMicros() - mark) / 1000.0; }

    VirtualClock clock{1'000'000};
    ScopedClock useClock{clock};
    SimBoard board;
    LinkContext boardLink; // the board's link object, which every exchange of the test uses
    ScopedSimLink link{boardLink, board};
    RecordingEvents events{boardLink};
};

// The packet bytes for a request: bytes before the checksum, then the checksum.
inline std::vector<std::uint8_t> Framed(std::vector<std::uint8_t> bytes)
{
    std::uint8_t sum = 0x55;
    for (std::uint8_t b : bytes) sum ^= b;
    bytes.push_back(sum);
    return bytes;
}

// The whole way of an image over the link: sent, read back equal, and the board's RAM CRC
// shown as expected (worked out beside the test, not by the program's CRC), which the
// read-back check then finds the same CRC everywhere.
inline void ExpectImageRoundTrip(const WireImage& image, const std::string& crcText,
                                 RecordingEvents& events)
{
    const RamLoadResult sent = SendImageToBoard(image.data(), events);
    ASSERT_TRUE(sent.passed) << sent.text;

    const RamReadResult read = ReadImageFromBoard(events);
    ASSERT_TRUE(read.passed) << read.text;
    EXPECT_EQ(read.image, image);

    const RamCrcResult crc = RequestRamCrc(events);
    EXPECT_EQ(crc.text, crcText);
    const ReadBackVerdict verdict = JudgeReadBack(sent.announcedCrc, read.image, crc);
    EXPECT_EQ(verdict.sent, ReadBackVerdict::Against::Same);
    EXPECT_EQ(verdict.ram, ReadBackVerdict::Against::Same);
    EXPECT_TRUE(events.Messages().empty());
}
