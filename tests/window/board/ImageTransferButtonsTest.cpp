// The image buttons from the window: what the canvas shows goes to the board's display RAM
// with its CRC while the progress bar moves, and the board's display RAM comes back onto the
// canvas, checked against the CRC of the image last sent.
#include "window/shell/BoardWindowFixture.h"

#include "drawing/FilledRectangle.h"
#include "drawing/ZelFile.h"
#include "window/shell/CanvasWidget.h"

#include <QImage>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

const std::string kFourteenBlanks(14, ' ');

WireImage Filled(std::uint8_t value)
{
    WireImage image;
    image.fill(value);
    return image;
}

std::uint8_t CrcOf(const WireImage& image)
{
    return Crc8Of(image.data(), image.size());
}

// A picture for the board's display RAM: a pattern of blocks, so that every part of the
// panel is told apart from white.
PanelFrame BoardPicture()
{
    PanelFrame f;
    f.fill(0xFF);
    for (int y = 0; y < kPanelHeight; ++y)
        for (int x = 0; x < kPanelWidth; ++x)
            if ((x / 16 + y / 12) % 3 == 0)
                f[static_cast<std::size_t>(y) * kPanelFrameStride + x / 8] &=
                    static_cast<std::uint8_t>(~(0x80 >> (x % 8)));
    return f;
}

WireImage WireOf(const PanelFrame& frame)
{
    WireImage wire;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        wire[2 * i] = ExpandNibble(frame[i] >> 4);
        wire[2 * i + 1] = ExpandNibble(frame[i] & 0x0F);
    }
    return wire;
}

std::vector<std::uint8_t> FileBytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A one-bit picture file read back as a frame (black where the pixel is dark).
PanelFrame PictureFileAsFrame(const std::string& path)
{
    const QImage image(QString::fromStdString(path));
    PanelFrame f;
    f.fill(0xFF);
    if (image.width() != kPanelWidth || image.height() != kPanelHeight) {
        ADD_FAILURE() << path << " is " << image.width() << " x " << image.height();
        return f;
    }
    for (int y = 0; y < kPanelHeight; ++y)
        for (int x = 0; x < kPanelWidth; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                f[static_cast<std::size_t>(y) * kPanelFrameStride + x / 8] &=
                    static_cast<std::uint8_t>(~(0x80 >> (x % 8)));
    return f;
}

} // namespace

TEST_F(BoardWindowFixture, AnAllWhiteCanvasIsSentAs0xAAWithItsCrc)
{
    EXPECT_FALSE(dlg->Display().LastSentCrc().has_value()) << "nothing sent yet";
    const WireImage white = Filled(0xAA);
    Click(IDC_BUTTON_SEND_DISPLAY);

    EXPECT_EQ(board.Memory().ram, white);
    EXPECT_EQ(board.LoadedBytes(), 19200);
    ASSERT_EQ(board.Requests().size(), 2u);
    EXPECT_EQ(board.Requests()[0], Framed({0xF5, 0x04, 0x50}));
    EXPECT_EQ(board.Requests()[1], Framed({0xF5, 0x05, 0x52, CrcOf(white)}));
    EXPECT_EQ(dlg->Display().LastSentCrc(), CrcOf(white));
    EXPECT_EQ(Text(IDC_EDIT_STATUS), kFourteenBlanks);
    EXPECT_TRUE(prompts.MessagesSoFar().empty());
    // The bar ends full.
    EXPECT_EQ(dlg->Boxes().progress->value(), dlg->Boxes().progress->maximum());
}

TEST_F(BoardWindowFixture, TheProgressBarMovesOnScreenDuringTheTransfer)
{
    Click(IDC_BUTTON_SEND_DISPLAY);

    // Writes: ping, announcement, then the 96 pieces.
    ASSERT_EQ(writes.size(), 2u + 96u);
    EXPECT_EQ(writes[2].painted.at(IDC_EDIT_STATUS), "start...");
    // Between one piece and the next the bar was painted again, at the position of the piece
    // before: the user sees it move while the window is blocked.
    std::vector<int> shown;
    for (std::size_t i = 3; i < writes.size(); ++i) {
        EXPECT_GT(writes[i].progressPaints, writes[i - 1].progressPaints) << "piece " << i - 2;
        shown.push_back(watcher.progress[static_cast<std::size_t>(writes[i].progressPaints) - 1]);
    }
    for (std::size_t k = 0; k < shown.size(); ++k)
        EXPECT_EQ(shown[k], static_cast<int>(k) * 200) << "piece " << k + 1;
    EXPECT_EQ(watcher.progress.back(), 19199);
}

TEST_F(BoardWindowFixture, WhatTheCanvasShowsIsSentWithoutTheZoomFrame)
{
    // A black 8 x 2 block at (8, 4): wire bytes 2 and 3 of rows 4 and 5 are black.
    dlg->Screens().StoreFigure(FigureBetween(FigureShape::FilledRectangle, {8, 4}, {16, 6}));
    dlg->RedrawWindow();
    Click(IDC_BUTTON_ACTIVATE_ZOOM);
    ASSERT_EQ(dlg->Zoom().m_bZoomActive, 1);

    Click(IDC_BUTTON_SEND_DISPLAY);

    WireImage expected = Filled(0xAA);
    for (int row : {4, 5})
        for (int b : {2, 3}) expected[static_cast<std::size_t>(row) * 80 + b] = 0x55;
    EXPECT_EQ(board.Memory().ram, expected);
    EXPECT_EQ(dlg->Display().LastSentCrc(), CrcOf(expected));
    ASSERT_FALSE(writes.empty());
    for (const AtWrite& w : writes) EXPECT_EQ(w.zoomActive, 0);
    EXPECT_EQ(dlg->Zoom().m_bZoomActive, 1) << "switched on again afterwards";
}

namespace {

struct SendFaultCase
{
    const char* name;
    std::uint8_t opcode;
    SimFault fault;
    const char* status;
    bool announced; // the CRC was announced, so it is kept as the last one sent
};

const SendFaultCase kSendFaults[] = {
    {"ping_no_reply", CMD_PING, SimFault::NoReply, "RAM Load Failed Ping", false},
    {"ping_wrong_echo", CMD_PING, SimFault::WrongEcho, "RAM Load Failed Ping", false},
    {"announcement_no_reply", CMD_RAM_LOAD, SimFault::NoReply, "RAM load Failed (2)", true},
    {"announcement_short_reply", CMD_RAM_LOAD, SimFault::ShortReply, "RAM load Failed (2)", true},
    {"link_gone_half_way", CMD_RAM_LOAD, SimFault::LinkGone, "RAM load Failed (3)", true},
    {"stream_stops", CMD_RAM_LOAD, SimFault::StreamStops, "RAM load Failed (4)", true},
    {"no_completion", CMD_RAM_LOAD, SimFault::NoCompletion, "RAM load Failed (4)", true},
    {"completion_99", CMD_RAM_LOAD, SimFault::CompletionFail, "RAM load Failed (5)", true},
};

void PrintTo(const SendFaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class SendFaults : public BoardWindowFixture, public ::testing::WithParamInterface<SendFaultCase>
{
};

} // namespace

TEST_P(SendFaults, ShowTheirStatusAndKeepTheAnnouncedCrc)
{
    const SendFaultCase& c = GetParam();
    board.SetFault(c.opcode, c.fault);
    Click(IDC_BUTTON_SEND_DISPLAY);
    EXPECT_EQ(Text(IDC_EDIT_STATUS), c.status);
    EXPECT_EQ(dlg->Display().LastSentCrc().has_value(), c.announced);
    EXPECT_TRUE(prompts.MessagesSoFar().empty());
    if (c.opcode == CMD_RAM_LOAD && c.fault == SimFault::NoReply) {
        EXPECT_EQ(board.LoadedBytes(), 0) << "no image bytes after an unanswered announcement";
    }
}

INSTANTIATE_TEST_SUITE_P(Window, SendFaults, ::testing::ValuesIn(kSendFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardWindowFixture, SendWithoutABoardShowsTheTwoBoxesOnly)
{
    SetText(IDC_EDIT_STATUS, "old");
    board.Disconnect();
    Click(IDC_BUTTON_SEND_DISPLAY);
    EXPECT_EQ(prompts.MessagesSoFar(), OpenFailedBoxes());
    EXPECT_EQ(Text(IDC_EDIT_STATUS), "old");
    EXPECT_FALSE(dlg->Display().LastSentCrc().has_value());
}

TEST_F(BoardWindowFixture, AReadBackOfBlackRamShowsABlackCanvasUntilErased)
{
    board.Memory().ram = Filled(0x55);
    SetText(IDC_EDIT_STATUS, "old");

    Click(IDC_BUTTON_SHOW_TARGET_IMAGE);

    EXPECT_TRUE(AllBytes(Shown(), 0x00));
    // Stored as the screen the canvas holds, not laid over it at every repaint.
    EXPECT_EQ(dlg->Files().m_bShowPanelBitmap, 0);
    PanelFrame canvas{};
    dlg->m_bmpCanvas.GetBitmapBits(canvas.size(), canvas.data());
    EXPECT_TRUE(AllBytes(canvas, 0x00));
    EXPECT_EQ(Text(IDC_EDIT_STATUS), "");
    // The read-back is followed by the board's RAM CRC.
    EXPECT_EQ(Text(IDC_EDIT_RAM_CRC), "0x95");
    ASSERT_EQ(board.Requests().size(), 2u);
    EXPECT_EQ(board.Requests()[0], Framed({0xF5, 0x04, 0x30}));
    EXPECT_EQ(board.Requests()[1], Framed({0xF5, 0x04, 0x55}));
    // Nothing was sent since the start, so there is nothing to compare with.
    EXPECT_TRUE(prompts.MessagesSoFar().empty());

    // It stays at every repaint, also after a figure is stored over it.
    dlg->RedrawWindow();
    EXPECT_TRUE(AllBytes(Shown(), 0x00));
    dlg->Screens().StoreFigure(FigureBetween(FigureShape::FilledRectangle, {0, 0}, {4, 4}));
    dlg->RedrawWindow();
    dlg->RedrawWindow();
    EXPECT_TRUE(AllBytes(Shown(), 0x00));

    prompts.QueueChoice(0); // "Yes" to erasing the screen the figure made
    Click(IDC_BUTTON_DRAW_ERASE);
    EXPECT_TRUE(AllBytes(Shown(), 0xFF));
}

TEST_F(BoardWindowFixture, ReadBackComparesWithTheCrcOfTheImageLastSent)
{
    const WireImage white = Filled(0xAA);
    const WireImage black = Filled(0x55);

    struct Case
    {
        const char* name;
        WireImage boardRam; // what the board holds when it is read back
        std::optional<SimFault> crcFault;
        std::vector<std::string> messages;
        const char* status; // the read-back's own status box afterwards
    };
    // The message names the two CRCs compared: the image last sent and the image read back.
    // A CRC request that fails is told as such, never as a board CRC of 00.
    const Case cases[] = {
        {"the_image_sent", white, {}, {}, ""},
        {"changed_on_the_board", black, {}, {"GUI = 1B, Target = 95"}, ""},
        {"crc_not_answered",
         black,
         SimFault::NoReply,
         {"GUI = 1B, Target = 95"},
         "RAM CRC request failed"},
        {"crc_not_answered_same_image", white, SimFault::NoReply, {}, "RAM CRC request failed"},
    };

    Click(IDC_BUTTON_SEND_DISPLAY); // the white canvas
    ASSERT_EQ(dlg->Display().LastSentCrc(), CrcOf(white));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settle();
        prompts.Clear();
        board.ClearFaults();
        board.Memory().ram = c.boardRam;
        if (c.crcFault) board.SetFault(CMD_RAM_CRC, *c.crcFault);
        Click(IDC_BUTTON_SHOW_TARGET_IMAGE);
        EXPECT_EQ(prompts.MessagesSoFar(), c.messages);
        EXPECT_EQ(Text(IDC_EDIT_STATUS), c.status);
        EXPECT_EQ(dlg->Display().LastSentCrc(), CrcOf(white)) << "a read-back sends nothing";
    }
    EXPECT_EQ(Text(IDC_EDIT_RAM_CRC), "RAM CRC request failed");
}

namespace {

// What the user has on the screen and would lose to an erase.
struct Work
{
    PanelFrame shown;
    std::vector<PanelFrame> screens;
    std::string screenCount, text, coords, caption;

    bool operator==(const Work&) const = default;
};

} // namespace

class ReadBackFixture : public BoardWindowFixture
{
protected:
    // A drag with the mouse on the canvas, as the user draws.
    void DragOnCanvas(QPoint from, QPoint to) const
    {
        QWidget* canvas = dlg->Canvas();
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(canvas, (from + to) / 2);
        QTest::mouseMove(canvas, to);
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, to);
    }
    void Press(int id) const { QTest::mouseClick(dlg->GetDlgItem(id), Qt::LeftButton); }
    Work Now() const
    {
        Work w;
        w.shown = Shown();
        for (int i = 0; i < dlg->Screens().m_history.Count(); ++i)
            w.screens.push_back(*dlg->Screens().m_history.At(i).pixels);
        w.screenCount = Text(IDC_STATIC_SCREEN_COUNT);
        w.text = Text(IDC_EDIT_BARCODE_TEXT);
        w.coords = Text(IDC_EDIT_COORDS);
        w.caption = dlg->GetWindowText();
        return w;
    }
};

TEST_F(ReadBackFixture, ABoardThatIgnoresTheReadLeavesTheDrawingAndTheScreenCount)
{
    Press(IDC_BUTTON_DRAW_FILLED_RECT);
    DragOnCanvas({20, 20}, {120, 90});
    ASSERT_EQ(dlg->Screens().Count(), 2);
    const PanelFrame drawn = Shown();
    ASSERT_FALSE(AllBytes(drawn, 0xFF));
    board.SetFault(CMD_REQUEST_RAM, SimFault::NoReply);

    Press(IDC_BUTTON_SHOW_TARGET_IMAGE);

    EXPECT_EQ(Text(IDC_EDIT_STATUS), "Request RAM failed");
    EXPECT_TRUE(Shown() == drawn);
    EXPECT_EQ(dlg->Screens().Count(), 2);
    EXPECT_EQ(Text(IDC_STATIC_SCREEN_COUNT), "2");
}

TEST_F(ReadBackFixture, AFailedReadBackLeavesTheWorkAsItWas)
{
    // A drawn rectangle, a picture file placed at typed coordinates, a text typed.
    Press(IDC_BUTTON_DRAW_FILLED_RECT);
    DragOnCanvas({10, 10}, {60, 40});
    QTemporaryDir dir;
    const std::string picture = dir.filePath("mark.bmp").toStdString();
    QImage mark(16, 16, QImage::Format_RGB32);
    mark.fill(Qt::black);
    ASSERT_TRUE(mark.save(QString::fromStdString(picture), "BMP"));
    prompts.QueueFile(picture);
    Press(IDC_BUTTON_LOAD_IMAGE);
    Type(IDC_EDIT_COORDS, "150, 100");
    Type(IDC_EDIT_BARCODE_TEXT, "KEEP");
    board.Memory().ram = Filled(0x55);
    const Work before = Now();
    ASSERT_NE(before.caption.find("mark.bmp"), std::string::npos);

    for (SimFault fault : {SimFault::NoReply, SimFault::WrongEcho, SimFault::ShortReply,
                           SimFault::StreamStops, SimFault::LinkGone}) {
        SCOPED_TRACE(SimFaultName(fault));
        Settle();
        board.Reconnect();
        board.ForgetRequests();
        board.SetFault(CMD_REQUEST_RAM, fault);
        SetText(IDC_EDIT_STATUS, "old");

        Press(IDC_BUTTON_SHOW_TARGET_IMAGE);

        EXPECT_EQ(Text(IDC_EDIT_STATUS), "Request RAM failed");
        EXPECT_TRUE(Now() == before);
        EXPECT_EQ(dlg->Files().m_bShowPanelBitmap, 0);
        ASSERT_EQ(board.Requests().size(), 1u) << "no CRC request after a failed read";
        EXPECT_TRUE(prompts.MessagesSoFar().empty());
    }
}

TEST_F(ReadBackFixture, ReadBackWithoutABoardShowsTheTwoBoxesAndKeepsTheCanvas)
{
    Press(IDC_BUTTON_DRAW_FILLED_RECT);
    DragOnCanvas({0, 0}, {8, 8});
    const Work before = Now();
    board.Disconnect();
    Press(IDC_BUTTON_SHOW_TARGET_IMAGE);
    EXPECT_EQ(prompts.MessagesSoFar(), OpenFailedBoxes());
    EXPECT_TRUE(Now() == before);
}

TEST_F(ReadBackFixture, ASendLeavesNoCopyOfTheScreenBehindAReadBack)
{
    // The board's white image read back is the screen under the text.
    board.Memory().ram = Filled(0xAA);
    Press(IDC_BUTTON_SHOW_TARGET_IMAGE);
    // A text placed at the top left and sent, then moved away before it is committed.
    Press(IDC_RADIO_TEXT);
    Type(IDC_EDIT_BARCODE_TEXT, "GHOST");
    Type(IDC_EDIT_COORDS, "0, 0");
    const PanelFrame withText = Shown();
    ASSERT_FALSE(AllBytes(withText, 0xFF));
    Press(IDC_BUTTON_SEND_DISPLAY);
    ASSERT_EQ(Text(IDC_EDIT_STATUS), std::string(14, ' '));

    Type(IDC_EDIT_COORDS, "100, 150");

    // Only the text at its new place: nothing is left where it was sent from.
    const PanelFrame moved = Shown();
    int inkAtTheOldPlace = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x)
            inkAtTheOldPlace += !((moved[y * 40 + x / 8] >> (7 - x % 8)) & 1);
    EXPECT_EQ(inkAtTheOldPlace, 0);
    EXPECT_FALSE(AllBytes(moved, 0xFF));
}

TEST_F(ReadBackFixture, TheReadBackIsTheFirstScreenOfTheNewHistoryAndSavesAsShown)
{
    // Work on the canvas, then the eraser (it asks; Yes).
    Press(IDC_BUTTON_DRAW_FILLED_RECT);
    DragOnCanvas({20, 20}, {120, 90});
    prompts.QueueChoice(0);
    Press(IDC_BUTTON_DRAW_ERASE);
    ASSERT_TRUE(AllBytes(Shown(), 0xFF));

    const PanelFrame picture = BoardPicture();
    board.Memory().ram = WireOf(picture);
    Press(IDC_BUTTON_SHOW_TARGET_IMAGE);
    ASSERT_TRUE(Shown() == picture);
    ASSERT_EQ(dlg->Screens().m_history.Count(), 1);
    EXPECT_TRUE(*dlg->Screens().m_history.At(0).pixels == picture);
    EXPECT_EQ(Text(IDC_STATIC_SCREEN_COUNT), "1");

    // Ctrl+Z takes it off; read back again, it is there once more.
    QWidget* box = Edit(IDC_EDIT_BARCODE_TEXT);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(AllBytes(Shown(), 0xFF));
    Press(IDC_BUTTON_SHOW_TARGET_IMAGE);
    ASSERT_TRUE(Shown() == picture);
    EXPECT_EQ(prompts.AskedSoFar().size(), 1u) << "only the eraser asked";

    // Saved as a document, a PNG and a PBM, each file holds what the canvas shows.
    QTemporaryDir dir;
    const auto save = [&](const char* name) {
        const std::string path = dir.filePath(name).toStdString();
        prompts.QueueFile(path);
        Press(IDC_BUTTON_SAVE_IMAGE);
        return path;
    };
    EXPECT_EQ(FileBytesOf(save("board.zel")), WriteZelFile(picture, std::nullopt));
    for (const char* name : {"board.png", "board.pbm"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(PictureFileAsFrame(save(name)) == picture);
    }
    // With zoom active, the 32 x 32 segment of it.
    Type(IDC_EDIT_ZOOM_COORDS, "40, 8");
    Press(IDC_BUTTON_ACTIVATE_ZOOM);
    ASSERT_EQ(dlg->Zoom().m_bZoomActive, 1);
    EXPECT_EQ(FileBytesOf(save("segment.zel")), WriteZelFile(picture, ZelSegment{40, 8, 32, 32}));
    Press(IDC_BUTTON_ACTIVATE_ZOOM);

    // An icon fetched over it leaves it in place around the icon, and commits with it.
    std::vector<std::uint8_t> icon{0x02, 0x0A, 200, 0, 100, 0, 232, 0, 132, 0};
    icon.resize(138, 0x00);
    board.Memory().icons[5].file = icon;
    Type(IDC_EDIT_ICON_NUMBER, "5");
    Press(IDC_BUTTON_GET_TARGET_ICON);
    Press(IDC_BUTTON_COMMIT);
    PanelFrame withIcon = picture;
    for (int y = 100; y < 132; ++y)
        for (int x = 200; x < 232; ++x)
            withIcon[static_cast<std::size_t>(y) * kPanelFrameStride + x / 8] &=
                static_cast<std::uint8_t>(~(0x80 >> (x % 8)));
    EXPECT_TRUE(Shown() == withIcon);
    ASSERT_EQ(dlg->Screens().m_history.Count(), 2);
    EXPECT_TRUE(*dlg->Screens().m_history.At(1).pixels == withIcon);
}
