// "Write Font to Target" and "Send Text to Target for Update" against the simulated board.
#include "window/shell/BoardWindowFixture.h"

#include "barcode/GlyphFont.h"
#include "barcode/GlyphText.h"
#include "text/BoardFont.h"
#include "window/board/BoardFontDialog.h"
#include "window/shell/StatusStrip.h"
#include "window/text/MultiLineTextDialog.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

// Records what the font and text buttons do on the window: every value the font status box takes,
// a hook run on each one, and the panel expected when text is drawn on the board.
class FontTextFixture : public BoardWindowFixture
{
protected:
    // Every text the font status box takes while a command runs.
    void WatchFontStatus()
    {
        // Every change of the box is caught, not just its final value, so the per-glyph statuses
        // of a download can be counted afterwards.
        QObject::connect(Edit(IDC_EDIT_FONT_STATUS), &QLineEdit::textChanged,
                         [this](const QString& text) {
                             fontTexts.push_back(text.toStdString());
                             // The hook runs after the push, so it sees the new text as
                             // fontTexts.back().
                             if (onFontText) onFontText(fontTexts.back());
                         });
    }

    // A cleared bit is black and the most significant bit is the leftmost pixel. For example, x =
    // 10 reads byte 1 of row y under the mask 0x80 >> 2 = 0x20.
    static bool PanelBlack(const PanelFrame& panel, int x, int y)
    {
        return !(panel[static_cast<std::size_t>(y) * kPanelFrameStride + x / 8] &
                 (0x80 >> (x % 8)));
    }
    // The panel showing text in the built-in font at (x, y) on white.
    static PanelFrame TextOnWhite(const std::string& text, int x, int y)
    {
        // Starts all white (0xFF) and clears one bit for each pixel the glyph layout reports,
        // using the same bit order as PanelBlack.
        PanelFrame frame;
        frame.fill(0xFF);
        LayOutGlyphText(text, x, y, [&frame](int px, int py) {
            frame[static_cast<std::size_t>(py) * kPanelFrameStride + px / 8] &=
                static_cast<std::uint8_t>(~(0x80 >> (px % 8)));
        });
        return frame;
    }

    std::vector<std::string> fontTexts;
    std::function<void(const std::string&)> onFontText;
};

} // namespace

// Checks the 95 printable characters, codes 32 to 126, one request each. Request i carries index i
// at byte 3 and GetGlyph(32 + i) from byte 4. Bytes 100 to 131 must be zero.
TEST_F(FontTextFixture, FontDownloadSendsEveryGlyphAsGetGlyphMakesIt)
{
    WatchFontStatus();
    const ClockMicros start = clock.NowMicros();
    Click(IDC_BUTTON_WRITE_FONT);

    const auto& requests = board.Requests();
    ASSERT_EQ(requests.size(), 95u);
    for (int i = 0; i < 95; ++i) {
        SCOPED_TRACE(i);
        const std::vector<std::uint8_t>& packet = requests[static_cast<std::size_t>(i)];
        ASSERT_EQ(packet.size(), 133u);
        EXPECT_EQ(packet[0], 0xF5);
        EXPECT_EQ(packet[1], 0x85);
        EXPECT_EQ(packet[2], 0x60);
        EXPECT_EQ(packet[3], i);
        const GlyphRecord glyph = GetGlyph(32 + i);
        EXPECT_TRUE(std::equal(glyph.bytes.begin(), glyph.bytes.end(), packet.begin() + 4));
        EXPECT_TRUE(std::all_of(packet.begin() + 100, packet.begin() + 132,
                                [](std::uint8_t b) { return b == 0; }));
        EXPECT_TRUE(std::equal(glyph.bytes.begin(), glyph.bytes.end(),
                               board.Memory().font[static_cast<std::size_t>(i)].begin()));
    }
    // A status for every character as it goes, then the result.
    ASSERT_EQ(fontTexts.size(), 96u);
    // Entry i belongs to character 32 + i: entry 0 is the space, entry 33 is 'A' (65 - 32), and
    // entry 94 is '~' (126 - 32). The 96th entry is the result.
    EXPECT_EQ(fontTexts[0], "  Written to target.");
    EXPECT_EQ(fontTexts[33], "A Written to target.");
    EXPECT_EQ(fontTexts[94], "~ Written to target.");
    EXPECT_EQ(fontTexts[95], "Pass");
    EXPECT_EQ(Text(IDC_EDIT_FONT_STATUS), "Pass");
    // At least the 200 ms look at each glyph's reply.
    EXPECT_GE(clock.NowMicros() - start, 95 * 200'000);
}

TEST_F(FontTextFixture, ARefusedGlyphStopsTheDownload)
{
    WatchFontStatus();
    // The board stops answering once J is through.
    onFontText = [this](const std::string& text) {
        // The fault is set from inside the status hook, just after J's status arrives, so the very
        // next glyph, K, gets no reply.
        if (text == "J Written to target.") board.SetFault(CMD_FONT_GLYPH, SimFault::NoReply);
    };
    Click(IDC_BUTTON_WRITE_FONT);
    // 'K' - 32 + 1 = 44 requests: the space through K, including the unanswered K.
    EXPECT_EQ(board.Requests().size(), static_cast<std::size_t>('K' - 32 + 1));
    EXPECT_EQ(Text(IDC_EDIT_FONT_STATUS), "Font write failed");
    EXPECT_EQ(fontTexts.back(), "Font write failed");
    EXPECT_FALSE(board.Memory().glyphLoaded['K' - 32]);
    // A failed font write is reported only in its status box; no message box comes up.
    EXPECT_TRUE(prompts.MessagesSoFar().empty());
}

TEST_F(FontTextFixture, TheBoardDrawsTheTextInTheDownloadedFont)
{
    SetText(IDC_EDIT_BARCODE_TEXT, "Quillon 1.0");
    SetText(IDC_EDIT_COORDS, "12, 30");
    // Without a font the board has nothing to draw with.
    Click(IDC_BUTTON_SEND_TEXT);
    // The status reads 16 blanks whether or not a font is loaded; only the board's panel tells the
    // two cases apart.
    EXPECT_EQ(Text(IDC_EDIT_STATUS), std::string(16, ' '));
    EXPECT_TRUE(AllBytes(board.Memory().panel, 0xFF));

    Click(IDC_BUTTON_WRITE_FONT);
    ASSERT_EQ(Text(IDC_EDIT_FONT_STATUS), "Pass");
    // Drops the 95 glyph requests so that only the text request is counted.
    board.ForgetRequests();
    Click(IDC_BUTTON_SEND_TEXT);
    ASSERT_EQ(board.Requests().size(), 1u);
    // The second byte is the text length plus 8 (11 + 8 here). Each coordinate goes as two bytes,
    // high byte first: 12 becomes 0x00 12.
    const std::vector<std::uint8_t> head = {0xF5, 11 + 8, 0x62, 0x00, 12, 0x00, 30, 'Q'};
    EXPECT_TRUE(std::equal(head.begin(), head.end(), board.Requests()[0].begin()));
    EXPECT_EQ(Text(IDC_EDIT_STATUS), std::string(16, ' '));
    // The board draws in the downloaded font, which here is the built-in one, so the result must
    // equal the local layout at (12, 30).
    EXPECT_EQ(board.Memory().panel, TextOnWhite("Quillon 1.0", 12, 30));
}

TEST_F(FontTextFixture, SeveralLinesGoAsOneAndTheStripSaysSo)
{
    Click(IDC_RADIO_TEXT);
    SetText(IDC_EDIT_COORDS, "10, 20");
    QLineEdit* box = Edit(IDC_EDIT_BARCODE_TEXT);
    box->setFocus();
    QTest::keyClicks(box, "AB");
    // Shift+Enter: the text on two lines, Ctrl+Enter for OK.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<MultiLineTextDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        QTest::keyClick(dialog->Editor(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(dialog->Editor(), Qt::Key_Return);
        QTest::keyClicks(dialog->Editor(), "C");
        QTest::keyClick(dialog->Editor(), Qt::Key_Return, Qt::ControlModifier);
    });
    QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
    ASSERT_EQ(dlg->Placement().TextOfMode(), "AB\nC");

    board.ForgetRequests();
    Click(IDC_BUTTON_SEND_TEXT);
    ASSERT_EQ(board.Requests().size(), 1u);
    // The line break goes out as a space, so "AB\nC" becomes four text bytes and a length of 4 + 8
    // = 0x0C.
    EXPECT_EQ(board.Requests()[0],
              Framed({0xF5, 0x0C, 0x62, 0x00, 0x0A, 0x00, 0x14, 'A', 'B', ' ', 'C'}));
    const std::string strip = dlg->Strip()->LastCommandText().toStdString();
    EXPECT_NE(strip.find("Send Text to Target for Update: sent, but several lines sent as one"),
              std::string::npos)
        << strip;
}

TEST_F(FontTextFixture, TheTextGoesAtTheCoordinatesAsTyped)
{
    struct Case
    {
        const char* coords;
        const char* text;
        std::vector<std::uint8_t> packet; // before the checksum
    };
    // A worked example: "-1, 5" becomes 0xFF 0xFF for x, and "300, 1000" becomes 0x01 0x2C and
    // 0x03 0xE8. Empty text still sends the 8-byte head.
    const Case cases[] = {
        {"10, 20", "ABC", {0xF5, 0x0B, 0x62, 0x00, 0x0A, 0x00, 0x14, 'A', 'B', 'C'}},
        {"15", "A", {0xF5, 0x09, 0x62, 0x00, 0x00, 0x00, 0x0F, 'A'}}, // no comma: x 0
        {"-1, 5", "A", {0xF5, 0x09, 0x62, 0xFF, 0xFF, 0x00, 0x05, 'A'}},
        {"300, 1000", "", {0xF5, 0x08, 0x62, 0x01, 0x2C, 0x03, 0xE8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coords);
        SetText(IDC_EDIT_BARCODE_TEXT, c.text);
        SetText(IDC_EDIT_COORDS, c.coords);
        board.ForgetRequests();
        Click(IDC_BUTTON_SEND_TEXT);
        ASSERT_EQ(board.Requests().size(), 1u);
        EXPECT_EQ(board.Requests()[0], Framed(c.packet));
        Settle();
    }
}

TEST_F(FontTextFixture, TheFontBoardFontChoseIsTheOneWritten)
{
    // "Board Font..." keeps its choice in the settings, as its OK does.
    BoardFontSetting chosen;
    chosen.source = BoardFontSource::Installed;
    chosen.family = "DejaVu Sans";
    chosen.size = 16;
    ASSERT_TRUE(SaveBoardFontSetting(*settings, chosen));
    // The expected glyphs are converted here with the same choice that was stored in the settings.
    const BoardFont expected = ConvertToBoardFont(FontChoice::Installed("DejaVu Sans", 16, false));
    ASSERT_TRUE(expected.ok) << expected.message;
    // If the installed font matched the built-in glyphs, this test could not tell which font was
    // written.
    ASSERT_NE(expected.glyphs, BuiltInBoardFont().glyphs);

    Click(IDC_BUTTON_WRITE_FONT);
    ASSERT_EQ(board.Requests().size(), 95u);
    for (int i = 0; i < 95; ++i)
        EXPECT_TRUE(std::equal(expected.glyphs[static_cast<std::size_t>(i)].begin(),
                               expected.glyphs[static_cast<std::size_t>(i)].end(),
                               board.Memory().font[static_cast<std::size_t>(i)].begin()))
            << "glyph " << i;
    EXPECT_EQ(Text(IDC_EDIT_FONT_STATUS), "Pass");

    // A glyph font file that is gone: said, and nothing sent.
    chosen.source = BoardFontSource::File;
    chosen.file = "/nowhere/board.qgf";
    ASSERT_TRUE(SaveBoardFontSetting(*settings, chosen));
    // The count is taken here because earlier requests stay recorded; the missing-file case must
    // add none.
    const std::size_t before = board.Requests().size();
    Click(IDC_BUTTON_WRITE_FONT);
    EXPECT_EQ(board.Requests().size(), before);
    ASSERT_EQ(prompts.MessagesSoFar().size(), 1u);
    EXPECT_NE(prompts.MessagesSoFar()[0].find("board.qgf"), std::string::npos)
        << prompts.MessagesSoFar()[0];
}

TEST_F(FontTextFixture, TheWindowMenuOpensBoardFont)
{
    QAction* item = nullptr;
    // The item is found by its caption in the window menu.
    for (QAction* action : dlg->WindowMenu()->actions())
        if (action->text() == "Board Font...") item = action;
    ASSERT_NE(item, nullptr);
    // The dialog is modal: it is found and closed once it shows.
    bool shown = false;
    // trigger() blocks while the modal dialog runs. The timer fires inside that loop, marks that
    // the dialog was seen and rejects it so that trigger() returns; if no dialog shows, shown
    // stays false.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<BoardFontDialog*>(QApplication::activeModalWidget())) {
            shown = true;
            dialog->reject();
        }
    });
    item->trigger();
    EXPECT_TRUE(shown);
}
