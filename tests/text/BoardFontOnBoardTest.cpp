// A font made for the board, written to the simulated board and drawn there by a text update,
// read back from the simulated panel by an OCR engine.
#include "board/BoardTestSupport.h"
#include "support/TextReader.h"
#include "text/BoardFont.h"

TEST_F(SimBoardTest, ConvertedFontDrawsReadableTextOnThePanel)
{
    for (const char* family : {"DejaVu Sans", "Liberation Serif"}) {
        FontChoice choice = FontChoice::Installed(family, 0);
        choice.pixelSize = SizeForCapHeight(choice, 16);
        const BoardFont font = ConvertToBoardFont(choice);
        ASSERT_TRUE(font.ok) << font.message;
        ASSERT_EQ(font.capHeight, 16);
        ASSERT_TRUE(font.cutGlyphs.empty()) << CutGlyphsMessage(font.cutGlyphs);

        events.Clear();
        ASSERT_TRUE(WriteFont(font.glyphs, events).passed);
        EXPECT_EQ(board.Memory().font[0], font.glyphs[0]);
        board.Memory().ram.fill(kWireWhite4); // a white screen to write on
        ASSERT_TRUE(SendTextUpdate(8, 20, "Quality jumps 36%", events).passed);
        ASSERT_TRUE(SendTextUpdate(8, 60, "Dept. (B) $29", events).passed);

        const OcrResult read = ReadTextWithTesseract(FramePicture(board.Memory().panel));
        ASSERT_TRUE(read.ran) << read.error;
        EXPECT_EQ(read.text, "Quality jumps 36%\nDept. (B) $29") << family;
    }
}
