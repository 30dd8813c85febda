// "font" with a font of the user's choosing: an installed family converted for the board, a
// saved glyph font, and the inputs that must stop it before the board is reached.
#include "cli/CliReport.h"
#include "cli/CliTestSupport.h"
#include "text/BoardFont.h"
#include "text/GlyphFontFile.h"

namespace {

// Returns true only when every glyph slot up to kFontGlyphCount is marked loaded on the board and
// holds exactly the expected bitmap; one missing or different glyph makes it false.
bool BoardHolds(const SimBoard& board, const FontGlyphs& glyphs)
{
    for (int i = 0; i < kFontGlyphCount; ++i)
        if (!board.Memory().glyphLoaded[i] || board.Memory().font[i] != glyphs[i]) return false;
    return true;
}

} // namespace

TEST_F(CliTest, FontFromAnInstalledFamilyAndFromItsFile)
{
    CliRun run = Cli({"--json", "font", "--family", "DejaVu Sans", "--size", "20", "--bold"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.json["font"].toString(), "DejaVu Sans 20 px bold");
    EXPECT_EQ(run.json["glyphs"].toInt(), 95);
    // The expected glyphs come from the same converter the command uses, so the board's memory is
    // compared with its output rather than with fixed bitmaps.
    const BoardFont expected = ConvertToBoardFont(FontChoice::Installed("DejaVu Sans", 20, true));
    EXPECT_TRUE(BoardHolds(board, expected.glyphs));

    // Without a size: the size whose capitals are 16 rows, which keeps every glyph whole.
    run = Cli({"--json", "font", "--family", "Liberation Sans"});
    ASSERT_EQ(run.code, 0) << run.err;
    FontChoice liberation = FontChoice::Installed("Liberation Sans", 0);
    // The expected size is worked out with the same helper, so the check holds whatever pixel size
    // gives 16-row capitals for this family.
    liberation.pixelSize = SizeForCapHeight(liberation, 16);
    EXPECT_EQ(run.json["font"].toString().toStdString(), FontChoiceText(liberation));
    // An empty "cut" means no glyph lost rows at that size.
    EXPECT_EQ(run.json["cut"].toString(), "");

    // Saved instead of sent, then sent from the file.
    const int opens = linkOpens;
    run =
        Cli({"font", "--family", "Liberation Serif", "--size", "21", "--save", Path("serif.qgf")});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "saved Liberation Serif 21 px to " + Path("serif.qgf") + "\n");
    // An unchanged count shows that --save never opened the link to the board.
    EXPECT_EQ(linkOpens, opens);
    // The file is read back here so that the second run's board contents can be compared with what
    // the file actually holds.
    const GlyphFontRead saved = LoadGlyphFontFile(Path("serif.qgf"));
    ASSERT_TRUE(saved.ok) << saved.message;
    run = Cli({"font", "--file", Path("serif.qgf")});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "Pass\n");
    EXPECT_TRUE(BoardHolds(board, saved.font.glyphs));
}

TEST_F(CliTest, FontNamesTheCutGlyphsBeforeSending)
{
    // Capitals of 20 rows leave no room for the descenders: named, then sent as asked.
    FontChoice big = FontChoice::Installed("DejaVu Sans", 0);
    // The size is derived rather than fixed, since the pixel size that gives 20-row capitals
    // depends on the family.
    big.pixelSize = SizeForCapHeight(big, 20);
    const std::string size = std::to_string(big.pixelSize);
    CliRun run = Cli({"font", "--family", "DejaVu Sans", "--size", size});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string cut = CutGlyphsMessage(ConvertToBoardFont(big).cutGlyphs);
    // This makes sure the size really cuts a glyph such as g, so the warning below is exercised.
    ASSERT_NE(cut.find(" g "), std::string::npos) << cut;
    // A position of 0 means the cut-glyph message opens the error output.
    EXPECT_EQ(run.err.find("quillon-cli: " + cut), 0u) << run.err;
    // The warning does not stop the download: a request is still recorded for each of the 95
    // glyphs.
    EXPECT_EQ(board.Requests().size(), 95u);

    // Under --strict they stop it: nothing is sent.
    board.ForgetRequests();
    const int opens = linkOpens;
    run = Cli({"font", "--family", "DejaVu Sans", "--size", size, "--strict"});
    EXPECT_EQ(run.code, kExitUsage);
    EXPECT_EQ(run.err, "quillon-cli: font: " + cut + "; nothing was sent\n");
    EXPECT_EQ(linkOpens, opens);
    EXPECT_TRUE(board.Requests().empty());
}

TEST_F(CliTest, FontRefusesBadInputBeforeTheBoard)
{
    // The file is only 16 bytes, far short of a whole font, so loading it must report the damage
    // before anything is sent.
    WriteFile(Path("damaged.qgf"),
              {'Q', 'U', 'I', 'L', 'L', 'G', 'L', 'F', 1, 0, 95, 0, 96, 0, 0, 0});
    const std::string missingFamily =
        "font family 'Nowhere Grotesk' is not installed; DejaVu Sans is used instead";
    struct Case
    {
        std::vector<std::string> words;
        std::string error;
    };
    const Case cases[] = {
        {{"font", "--family", "DejaVu Sans", "--size", "5"},
         "font: --size is 6 to 200 pixels, not '5'"},
        {{"font", "--family", "DejaVu Sans", "--size", "201"},
         "font: --size is 6 to 200 pixels, not '201'"},
        {{"font", "--size", "20"}, "font: --size and --bold need --family"},
        {{"font", "--file", Path("damaged.qgf"), "--bold"},
         "font: --file takes a saved font; --family, --size and --bold make one"},
        {{"font", "--file", Path("damaged.qgf")},
         "font: " + Path("damaged.qgf") + " is damaged: 16 bytes where 9140 belong"},
        {{"font", "--file", Path("none.qgf")}, "font: no such file: " + Path("none.qgf")},
        {{"font", "--family", "Nowhere Grotesk", "--strict"}, "font: " + missingFamily},
        {{"font", "--italic"}, "unknown option --italic for font"},
    };
    for (const Case& c : cases) {
        const CliRun run = Cli(c.words);
        EXPECT_EQ(run.code, kExitUsage) << c.error;
        // Only the first line of the error output is compared, so any later lines do not affect
        // the match.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "quillon-cli: " + c.error);
    }
    // Across all cases the link was never opened, so each one was refused before the board was
    // reached.
    EXPECT_EQ(linkOpens, 0);
    EXPECT_TRUE(board.Requests().empty());

    // Without --strict a missing family falls back, says so, and is sent.
    const CliRun run = Cli({"font", "--family", "Nowhere Grotesk", "--size", "20"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "quillon-cli: " + missingFamily + "\n");
    // The fallback is sent at the requested size 20, so the board must hold DejaVu Sans at 20
    // pixels.
    EXPECT_TRUE(
        BoardHolds(board, ConvertToBoardFont(FontChoice::Installed("DejaVu Sans", 20)).glyphs));
}
