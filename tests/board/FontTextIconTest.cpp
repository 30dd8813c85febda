/*
 * Checks font download, text drawing, icon store, fetch and show, and the messages every command
 * gives when the port cannot open, all against the simulated board. A generated font and generated
 * icon files supply known pixels, and PanelBlack reads single pixels of the board's panel back to
 * confirm what was drawn. Requests are compared byte for byte through Framed, and timings are read
 * from the link clock. Several checks rely on order: a font must be written before text is drawn,
 * an icon stored before it is fetched or shown, and a local update sent before a shown icon
 * reaches the panel.
 */
#include "board/BoardExchanges.h"
#include "board/BoardProtocol.h"
#include "board/BoardTestSupport.h"

#include <algorithm>

namespace {

// A stand-in font: glyph i is i + 1 pixels wide and 17 rows high, its first row full ink.
FontGlyphs TestFont()
{
    FontGlyphs glyphs{};
    for (int i = 0; i < kFontGlyphCount; ++i) {
        auto& g = glyphs[i];
        // The width grows with the glyph index and is capped at 32: glyph 33 would be 34 wide and
        // becomes 32.
        g[0] = static_cast<std::uint8_t>(std::min(i + 1, 32));
        g[1] = 17;
        // Four 0xFF bytes set the whole first row to ink; the later rows stay zero.
        g[4 + 0] = 0xFF, g[4 + 1] = 0xFF, g[4 + 2] = 0xFF, g[4 + 3] = 0xFF;
        // Stamps the glyph's own index into a late byte, so each glyph differs from every other
        // one.
        g[95] = static_cast<std::uint8_t>(i);
    }
    return glyphs;
}

// A 32 x 32 icon file at (x, y) whose top row is black and the rest white.
std::vector<std::uint8_t> IconFile(int x, int y)
{
    // The file is a two-byte header, then x0, y0, x1, y1 as 16-bit little-endian values, then 32
    // rows of 4 bytes: 138 bytes in all.
    std::vector<std::uint8_t> file = {0x02, 0x0A};
    for (int v : {x, y, x + 32, y + 32}) {
        file.push_back(static_cast<std::uint8_t>(v & 0xFF));
        // For example, x = 288 gives the bytes 0x20 and 0x01.
        file.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    for (int r = 0; r < 32; ++r)
        for (int b = 0; b < 4; ++b) file.push_back(r == 0 ? 0x00 : 0xFF);
    return file;
}

bool PanelBlack(const SimBoard& board, int x, int y)
{
    // A panel row is 40 bytes, and within a byte the pixels run from bit 7 down, with a 0 bit
    // meaning black. For example, x = 10 reads byte 1 of the row, shifted left by 2 so that its
    // bit 5 lands on 0x80.
    return !((board.Memory().panel[40 * y + x / 8] << (x % 8)) & 0x80);
}

} // namespace

TEST_F(SimBoardTest, FontDownloadSendsEveryGlyph)
{
    const FontGlyphs font = TestFont();
    const ClockMicros start = clock.NowMicros();
    const BoardResult result = WriteFont(font, events);

    EXPECT_TRUE(result.passed);
    EXPECT_EQ(result.text, "Pass");
    const auto& requests = board.Requests();
    // One request per glyph, 95 in all, with no final request after them.
    ASSERT_EQ(requests.size(), 95u);
    std::vector<std::uint8_t> first = {0xF5, 0x85, 0x60, 0x00};
    first.insert(first.end(), font[0].begin(), font[0].end());
    // The request is padded with zeros to 132 bytes before Framed adds its closing byte, which
    // matches the length byte 0x85 = 133.
    first.resize(132, 0x00);
    EXPECT_EQ(requests.front(), Framed(first));
    // Byte 3 carries the glyph index; the last is 0x5E = 94.
    EXPECT_EQ(requests.back()[3], 0x5E);
    EXPECT_TRUE(std::equal(font[94].begin(), font[94].end(), requests.back().begin() + 4));
    EXPECT_TRUE(board.Memory().glyphLoaded[94]);

    const auto texts = events.Texts(BoardText::FontStatus);
    // Each glyph gets one status text named by its character, from 32 + index (0 is the space, 33
    // is 'A', 94 is '~'), and one more text follows the last glyph.
    ASSERT_EQ(texts.size(), 96u);
    EXPECT_EQ(texts[0], "  Written to target.");
    EXPECT_EQ(texts[33], "A Written to target.");
    EXPECT_EQ(texts[94], "~ Written to target.");
    // 95 looks of 200 ms, plus 133 bytes a glyph on the wire.
    EXPECT_GT(MsSince(start), 95 * 200.0);
    // 95 glyphs of 133 bytes make 12635 bytes on the wire, which must fit within the 1200 ms above
    // the looks.
    EXPECT_LT(MsSince(start), 95 * 200.0 + 1200);
}

TEST_F(SimBoardTest, FontDownloadStopsAtTheFirstUnacknowledgedGlyph)
{
    board.SetFault(CMD_FONT_GLYPH, SimFault::WrongEcho);
    const BoardResult result = WriteFont(TestFont(), events);
    EXPECT_FALSE(result.passed);
    EXPECT_EQ(events.Shown(BoardText::FontStatus), "Font write failed");
    // Only the first glyph's request goes out, because the download stops at the first wrong echo.
    EXPECT_EQ(board.Requests().size(), 1u);
}

TEST_F(SimBoardTest, TextRequestBytes)
{
    struct Case
    {
        int x, y;
        std::string text;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {10, 20, "ABC", {0xF5, 0x0B, 0x62, 0x00, 0x0A, 0x00, 0x14, 0x41, 0x42, 0x43}},
        {-1, 5, "", {0xF5, 0x08, 0x62, 0xFF, 0xFF, 0x00, 0x05}},
        {0, 15, "x", {0xF5, 0x09, 0x62, 0x00, 0x00, 0x00, 0x0F, 0x78}},
    };
    for (const Case& c : cases) {
        const BoardResult result = SendTextUpdate(c.x, c.y, c.text, events);
        EXPECT_TRUE(result.passed);
        // On success the result text is 16 spaces.
        EXPECT_EQ(result.text, std::string(16, ' '));
        EXPECT_EQ(board.Requests().back(), Framed(c.bytes));
    }
}

TEST_F(SimBoardTest, TextIsDrawnInTheDownloadedFont)
{
    ASSERT_TRUE(WriteFont(TestFont(), events).passed);
    ASSERT_TRUE(SendTextUpdate(10, 20, "AB", events).passed);
    // 'A' is glyph 33: 32 pixels wide (capped), first row ink; 'B' follows 2 pixels later.
    EXPECT_TRUE(PanelBlack(board, 10, 20));
    // 'A' covers x = 10 through 41, which is 32 pixels.
    EXPECT_TRUE(PanelBlack(board, 41, 20));
    EXPECT_FALSE(PanelBlack(board, 42, 20));
    // The two pixels 42 and 43 stay white before 'B' starts at 44.
    EXPECT_TRUE(PanelBlack(board, 44, 20));
    // Only the glyph's first row has ink, so the row below stays white.
    EXPECT_FALSE(PanelBlack(board, 10, 21));
}

TEST_F(SimBoardTest, TextLengthLimit)
{
    const BoardResult longest = SendTextUpdate(0, 0, std::string(247, 'a'), events);
    EXPECT_TRUE(longest.passed);
    // 3 header bytes, 4 coordinate bytes, 247 characters and the closing byte make 255, the most
    // the length byte 0xFF can give.
    EXPECT_EQ(board.Requests().back().size(), 255u);
    EXPECT_EQ(board.Requests().back()[1], 0xFF);

    board.ForgetRequests();
    events.Clear();
    const BoardResult tooLong = SendTextUpdate(0, 0, std::string(248, 'a'), events);
    // One more character would need a length of 256, so the text is refused before the port opens
    // and no request is made.
    EXPECT_FALSE(tooLong.opened);
    EXPECT_EQ(events.Shown(BoardText::Status), "Text too long");
    EXPECT_TRUE(board.Requests().empty());
}

TEST_F(SimBoardTest, TextNotAcknowledged)
{
    for (SimFault fault : {SimFault::WrongEcho, SimFault::NoReply, SimFault::ShortReply}) {
        board.SetFault(CMD_TEXT_UPDATE, fault);
        const ClockMicros start = clock.NowMicros();
        EXPECT_EQ(SendTextUpdate(1, 2, "hi", events).text, "Text write failed")
            << SimFaultName(fault);
        // 100000 polls at most.
        EXPECT_LT(MsSince(start), 1101) << SimFaultName(fault);
    }
}

TEST_F(SimBoardTest, IconStoreRequests)
{
    const std::vector<std::uint8_t> icon = IconFile(288, 208);

    EXPECT_EQ(StoreIcon(7, icon.data(), 0, std::nullopt, events).text, "Icon download OK");
    // A size of zero sends only the slot, 7, and a 0x00 byte, with no file bytes.
    EXPECT_EQ(board.Requests().back(), Framed({0xF5, 0x06, 0x64, 0x07, 0x00}));

    EXPECT_TRUE(StoreIcon(7, icon.data(), icon.size(), std::nullopt, events).passed);
    // The length 144 is 5 request bytes, 138 file bytes and the closing byte.
    std::vector<std::uint8_t> expected = {0xF5, 144, 0x64, 0x07, 0x00};
    expected.insert(expected.end(), icon.begin(), icon.end());
    EXPECT_EQ(board.Requests().back(), Framed(expected));

    // A position moves the rectangle to (32, 0, 64, 32), and the text says where it went.
    EXPECT_EQ(StoreIcon(7, icon.data(), icon.size(), IconPosition{32, 0}, events).text,
              "Icon download OK at 32, 0");
    // Bytes 7 to 14 of the request are the file's rectangle: 5 request bytes come before the file
    // and 2 header bytes before the coordinates.
    const std::vector<std::uint8_t> rect(board.Requests().back().begin() + 7,
                                         board.Requests().back().begin() + 15);
    EXPECT_EQ(rect, (std::vector<std::uint8_t>{32, 0, 0, 0, 64, 0, 32, 0}));
    // The board stores the moved rectangle, so its copy of the file starts x0 at 32.
    EXPECT_EQ(board.Memory().icons[7].file[2], 32);
    // A position the file has already, or a file too short to carry one, changes nothing.
    const std::vector<std::uint8_t> atCell = IconFile(32, 0);
    // When the file is already at (32, 0) nothing moves, and the text leaves out the position.
    EXPECT_EQ(StoreIcon(7, atCell.data(), atCell.size(), IconPosition{32, 0}, events).text,
              "Icon download OK");
    EXPECT_EQ(StoreIcon(7, icon.data(), 0, IconPosition{32, 0}, events).text, "Icon download OK");
    EXPECT_EQ(board.Requests().back(), Framed({0xF5, 0x06, 0x64, 0x07, 0x00}));
}

TEST_F(SimBoardTest, IconStoreRefusesLargeFilesAndReportsFailure)
{
    // One byte more than the 138-byte icon file is refused before the port opens, and no message
    // box appears.
    const std::vector<std::uint8_t> big(139, 0xFF);
    const BoardResult refused = StoreIcon(1, big.data(), big.size(), std::nullopt, events);
    EXPECT_FALSE(refused.opened);
    EXPECT_EQ(refused.text, "Not an icon file");
    EXPECT_EQ(events.Shown(BoardText::Status), "Not an icon file");
    EXPECT_TRUE(events.Messages().empty());
    EXPECT_TRUE(board.Requests().empty());

    board.SetFault(CMD_ICON_STORE, SimFault::NoReply);
    const std::vector<std::uint8_t> icon = IconFile(0, 0);
    EXPECT_EQ(StoreIcon(1, icon.data(), icon.size(), std::nullopt, events).text,
              "Icon download Failed");
}

TEST_F(SimBoardTest, IconFetchGivesTheStoredIcon)
{
    const std::vector<std::uint8_t> icon = IconFile(0, 208);
    ASSERT_TRUE(StoreIcon(12, icon.data(), icon.size(), std::nullopt, events).passed);
    const ClockMicros start = clock.NowMicros();
    const FetchedIcon fetched = FetchIcon(12, events);
    // The fetch waits at least 750 ms for the reply.
    EXPECT_GE(MsSince(start), 750);
    EXPECT_EQ(board.Requests().back(), Framed({0xF5, 0x06, 0x65, 12, 0x00}));
    ASSERT_TRUE(fetched.received);
    ASSERT_TRUE(fetched.valid);
    EXPECT_EQ(fetched.x0, 0);
    EXPECT_EQ(fetched.y0, 208);
    EXPECT_EQ(fetched.width, 32);
    EXPECT_EQ(fetched.height, 32);

    std::vector<std::uint8_t> frame(9600, 0x5A);
    // The icon is copied to the top-left of the frame at 40 bytes a row, whatever its stored y0 of
    // 208.
    CopyIconIntoFrame(fetched, frame.data());
    EXPECT_EQ(frame[0], 0x00); // row 0 of the icon is black
    EXPECT_EQ(frame[3], 0x00);
    EXPECT_EQ(frame[4], 0x5A); // only 4 bytes a row
    EXPECT_EQ(frame[40 * 31 + 3], 0xFF);
    EXPECT_EQ(frame[40 * 32], 0x5A); // only 32 rows
}

TEST_F(SimBoardTest, IconFetchRefusesUnusableRectangles)
{
    struct Case
    {
        int x0, y0, x1, y1;
    };
    for (const Case& c :
         {Case{0, 0, 40, 32}, Case{0, 0, 32, 33}, Case{40, 0, 8, 32}, Case{0, 40, 32, 8}}) {
        std::vector<std::uint8_t> icon = IconFile(0, 0);
        const int values[] = {c.x0, c.y0, c.x1, c.y1};
        for (int i = 0; i < 4; ++i) {
            // Only the low byte of each coordinate is set, since every value here is below 256.
            icon[2 + 2 * i] = static_cast<std::uint8_t>(values[i]);
            icon[3 + 2 * i] = 0;
        }
        ASSERT_TRUE(StoreIcon(3, icon.data(), icon.size(), std::nullopt, events).passed);
        events.Clear();
        const FetchedIcon fetched = FetchIcon(3, events);
        EXPECT_TRUE(fetched.received);
        EXPECT_FALSE(fetched.valid);
        // The width is still reported as x1 - x0, which is -32 for the reversed case.
        EXPECT_EQ(fetched.width, c.x1 - c.x0);
        EXPECT_EQ(events.Messages(), std::vector<std::string>{"Invalid Icon Location"});
        std::vector<std::uint8_t> frame(9600, 0x5A);
        CopyIconIntoFrame(fetched, frame.data());
        // A rejected icon leaves every byte of the frame as it was.
        EXPECT_TRUE(std::all_of(frame.begin(), frame.end(), [](auto b) { return b == 0x5A; }));
    }
}

TEST_F(SimBoardTest, IconFetchWithoutFullReplySaysSo)
{
    for (SimFault fault : {SimFault::NoReply, SimFault::ShortReply, SimFault::LinkGone}) {
        // Reconnecting each round undoes a LinkGone left by the round before.
        board.Reconnect();
        board.SetFault(CMD_ICON_FETCH, fault);
        events.Clear();
        const FetchedIcon fetched = FetchIcon(0, events);
        EXPECT_FALSE(fetched.received) << SimFaultName(fault);
        EXPECT_FALSE(fetched.passed) << SimFaultName(fault);
        // The box is emptied first, then says what happened.
        EXPECT_EQ(events.Texts(BoardText::Status),
                  (std::vector<std::string>{"", "Icon fetch failed"}))
            << SimFaultName(fault);
        EXPECT_EQ(events.Shown(BoardText::Status), "Icon fetch failed") << SimFaultName(fault);
        EXPECT_TRUE(events.Messages().empty()) << SimFaultName(fault);
        clock.SleepMs(1000);
    }
}

TEST_F(SimBoardTest, IconOnAndOffWithLocalUpdate)
{
    const std::vector<std::uint8_t> icon = IconFile(64, 0);
    ASSERT_TRUE(StoreIcon(5, icon.data(), icon.size(), std::nullopt, events).passed);

    SwitchIcon(5, true, events);
    // Slot 5 with 0x01 switches the icon on; switching it off sends 0x00 in the same place.
    EXPECT_EQ(board.Requests().back(),
              Framed({0xF5, 0x0A, 0x63, 0x05, 0x01, 0xFF, 0x00, 0xFF, 0x00}));
    // The command only changes what the next update draws.
    EXPECT_FALSE(PanelBlack(board, 64, 0)); // shown only at the next update
    ASSERT_TRUE(LocalUpdate(events).passed);
    EXPECT_TRUE(PanelBlack(board, 64, 0));
    // The icon at x = 64 has its black top row through x = 95.
    EXPECT_TRUE(PanelBlack(board, 95, 0));
    EXPECT_FALSE(PanelBlack(board, 64, 1));

    SwitchIcon(5, false, events);
    EXPECT_EQ(board.Requests().back()[4], 0x00);
    ASSERT_TRUE(LocalUpdate(events).passed);
    EXPECT_FALSE(PanelBlack(board, 64, 0));
}

TEST_F(SimBoardTest, EveryCommandReportsAFailedOpenTwice)
{
    // With the board disconnected every command fails at open, including those whose other checks
    // would refuse first.
    board.Disconnect();
    int reg = 0, value = 0;
    const std::vector<std::uint8_t> icon = IconFile(0, 0);
    const FontGlyphs font = TestFont();
    const WireImage image{};
    const std::vector<std::pair<const char*, std::function<void()>>> commands = {
        {"send", [&] { SendImageToBoard(image.data(), events); }},
        {"read", [&] { ReadImageFromBoard(events); }},
        {"crc", [&] { RequestRamCrc(events); }},
        {"ping", [&] { PingBoard(events); }},
        {"clear", [&] { ClearDisplay(events); }},
        {"global", [&] { GlobalUpdate(events); }},
        {"local", [&] { LocalUpdate(events); }},
        {"ee>ram", [&] { CopyEepromToRam(0, events); }},
        {"ram>ee", [&] { CopyRamToEeprom(0, events); }},
        {"vcom", [&] { WriteVcom(-1.0f, events); }},
        {"pmic write", [&] { WritePmicRegister(1, "2", value, events); }},
        {"pmic read", [&] { ReadPmicRegisters("1", reg, events); }},
        {"backlight", [&] { SwitchBacklight(true, events); }},
        {"font", [&] { WriteFont(font, events); }},
        {"text", [&] { SendTextUpdate(0, 0, "a", events); }},
        {"icon store", [&] { StoreIcon(0, icon.data(), icon.size(), std::nullopt, events); }},
        {"icon fetch", [&] { FetchIcon(0, events); }},
        {"icon show", [&] { SwitchIcon(0, true, events); }},
    };
    for (const auto& [name, run] : commands) {
        events.Clear();
        run();
        // Each command reports the failed open with the same two messages, in this order.
        EXPECT_EQ(events.Messages(),
                  (std::vector<std::string>{"Error: Could not open port.", "Open failed."}))
            << name;
    }
    events.Clear();
    PingBoard(events);
    // Ping and PMIC read additionally set the status box to "Fail".
    EXPECT_EQ(events.Shown(BoardText::Status), "Fail");
    events.Clear();
    ReadPmicRegisters("1", reg, events);
    EXPECT_EQ(events.Shown(BoardText::Status), "Fail");
}
