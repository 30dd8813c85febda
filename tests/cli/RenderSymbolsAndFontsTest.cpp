// render's symbols of every symbology with their options, and texts in installed fonts:
// what quillon-cli writes is read back by a real barcode reader (zxing-cpp) and a real OCR
// engine (tesseract); today's PDF417, QR Code and Interleaved 2 of 5 stay as they were;
// bad data and bad options write nothing.
#include "barcode/symbols/Symbology.h"
#include "cli/CliTestSupport.h"
#include "cli/RenderLayers.h"
#include "support/BarcodeReader.h"
#include "support/TextReader.h"

#include <QJsonArray>

#include <ZXing/BarcodeFormat.h>

#include <algorithm>
#include <filesystem>

namespace {

// Used to confirm that a refused command left no output file behind.
bool Exists(const std::string& path)
{
    return std::filesystem::exists(path);
}

// The part of a written panel around a symbol's box, magnified as a reader's camera close to
// the symbol sees it, in a white margin.
GreyImage CameraView(const PanelFrame& frame, const QJsonObject& box, int scale)
{
    // Twelve panel pixels on each side of the reported box keep part of the symbol's surroundings
    // in view.
    constexpr int kAround = 12; // panel pixels around the box
    constexpr int kMargin = 40;
    // The crop is clamped to the panel. For example, a box at x = 40 with width 50 gives left 28
    // and right 102, provided 102 stays within kPanelWidth.
    const int left = std::max(0, box["x"].toInt() - kAround);
    const int top = std::max(0, box["y"].toInt() - kAround);
    const int right = std::min(kPanelWidth, box["x"].toInt() + box["width"].toInt() + kAround);
    const int bottom = std::min(kPanelHeight, box["y"].toInt() + box["height"].toInt() + kAround);
    GreyImage image;
    // For that 74-pixel crop at scale 2, the width is 74 * 2 + 2 * 40 = 228. The margin is counted
    // on both sides.
    image.width = (right - left) * scale + 2 * kMargin;
    image.height = (bottom - top) * scale + 2 * kMargin;
    // The image starts all white, so the margin and any pixel not set black below stay white.
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 255);
    // Each image pixel maps back to a panel pixel by integer division, so one panel pixel becomes
    // a scale-by-scale black block offset by the margin.
    for (int y = 0; y < (bottom - top) * scale; ++y)
        for (int x = 0; x < (right - left) * scale; ++x)
            if (IsBlack(frame, left + x / scale, top + y / scale))
                image.pixels[static_cast<std::size_t>(kMargin + y) * image.width + kMargin + x] = 0;
    return image;
}

// One row of the table: a symbology with its options, the format the reader is asked to find, and
// the content it must decode.
struct SymbolCase
{
    const char* name;
    std::vector<std::string> words; // the layer and its options
    // Passed to ReadWithZxing, and also used to choose between the decoded bytes and the decoded
    // text.
    ZXing::BarcodeFormat format;
    std::string expected; // what the reader returns: check digits added, brackets gone
};

} // namespace

TEST_F(CliTest, EverySymbologyRendersAndReadsBackWithItsOptions)
{
    using F = ZXing::BarcodeFormat;
    // Each case adds options to one symbology. Expected values show what the reader returns; for
    // example, the twelve digits 590123412345 come back with check digit 7 appended.
    const SymbolCase cases[] = {
        {"code128", {"--code128", "Lot A-42/7"}, F::Code128, "Lot A-42/7"},
        {"code128_module1_hrt",
         {"--code128", "PART-9", "--module", "1", "--hrt"},
         F::Code128,
         "PART-9"},
        {"gs1_128",
         {"--gs1-128", "[01]09501101530003[17]250101", "--module", "1"},
         F::Code128,
         "010950110153000317250101"},
        {"ean13_check_added", {"--ean13", "590123412345"}, F::EAN13, "5901234123457"},
        {"ean8_turned", {"--ean8", "9638507", "--rotate", "90"}, F::EAN8, "96385074"},
        {"upca", {"--upca", "03600029145", "--no-hrt"}, F::UPCA, "036000291452"},
        {"upce", {"--upce", "0123456"}, F::UPCE, "01234565"},
        {"datamatrix_module2",
         {"--datamatrix", "SN 0042-7781 LOT 25A", "--module", "2"},
         F::DataMatrix,
         "SN 0042-7781 LOT 25A"},
        {"datamatrix_oblong", {"--datamatrix", "Serial 0815"}, F::DataMatrix, "Serial 0815"},
        {"gs1_datamatrix",
         {"--gs1-datamatrix", "[01]09501101530003[10]AB12"},
         F::DataMatrix,
         "010950110153000310AB12"},
        {"aztec_level",
         {"--aztec", "Ticket 12", "--ec", "3", "--rotate", "180"},
         F::Aztec,
         "Ticket 12"},
        {"code39_height",
         {"--code39", "ABC-39", "--height", "40", "--rotate", "270"},
         F::Code39,
         "ABC-39"},
        {"qr_level_version",
         {"--qr", "hello", "--ec", "l", "--least-version", "3", "--module", "2"},
         F::QRCode,
         "hello"},
        {"pdf417_columns",
         {"--pdf417", "Invoice 42", "--columns", "3", "--ec", "2"},
         F::PDF417,
         "Invoice 42"},
        {"itf_text", {"--itf", "12345678", "--hrt", "--module", "1"}, F::ITF, "12345678"},
    };
    // SCOPED_TRACE labels failures with the case's name. The name is also used for the output
    // file, so each case writes its own PNG.
    for (const SymbolCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = Path(std::string(c.name) + ".png");
        // --json goes before the render command so that run.json carries the layers array read
        // below.
        std::vector<std::string> words = {"--json", "render", "-o", out};
        words.insert(words.end(), c.words.begin(), c.words.end());
        // --at follows the layer's own options and places the one layer at 40,30.
        words.insert(words.end(), {"--at", "40,30"});
        const CliRun run = Cli(words);
        ASSERT_EQ(run.code, 0) << run.err;
        // Each case renders exactly one layer, so the first entry of layers is that symbol.
        const QJsonObject layer = run.json["layers"].toArray()[0].toObject();
        // A clipped symbol would be missing part of its modules from the panel, and the camera
        // view could not read it.
        EXPECT_FALSE(layer["clipped"].toBool()) << run.err;
        // One-pixel modules seen closer, as the readers need.
        const bool fine = std::search_n(c.words.begin(), c.words.end(), 1, "1") != c.words.end();
        // Passed to the reader for cases that rotate the symbol with --rotate.
        const bool turned = std::find(c.words.begin(), c.words.end(), "--rotate") != c.words.end();
        const ReadResult read = ReadWithZxing(
            CameraView(ScreenOfFile(out), layer["box"].toObject(), fine ? 3 : 2), c.format, turned);
        ASSERT_TRUE(read.found) << read.error;
        // For PDF417, QR Code and ITF the decoded bytes are compared; for every other format the
        // reader's text is compared.
        std::string content =
            read.format == F::PDF417 || read.format == F::QRCode || read.format == F::ITF
                ? read.bytes
                : read.text;
        // Drops any ASCII group separator (0x1d) from the decoded content, so the GS1 cases
        // compare against the plain digit string with no field separators.
        std::erase(content, '\x1d');
        EXPECT_EQ(content, c.expected);
    }
}

// Renders each older layer once bare and once with its defaults written out, and requires
// identical screens.
TEST_F(CliTest, TodaysSymbolsAreDrawnAlikeWithTheirDefaultOptionsSpelledOut)
{
    // With an option, --pdf417, --qr and --itf take the road of every symbology; at the
    // values they always had, the screen must not change by a pixel.
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
        {{"--pdf417", "Invoice 2024-0042"}, {"--module", "2", "--height", "8", "--columns", "4"}},
        {{"--qr", "https://example.org/p/0042"}, {"--module", "4", "--ec", "H"}},
        {{"--itf", "0012345678"}, {"--module", "2", "--height", "60"}},
    };
    for (const auto& [layer, options] : cases) {
        SCOPED_TRACE(layer[0]);
        // Three positions, including one partly off the panel's top-left, so placement and cutting
        // at the edge must also match.
        for (const char* at : {"30,40", "300,230", "-20,-5"}) {
            SCOPED_TRACE(at);
            std::vector<std::string> plain = {"render", "-o", Path("plain.png")};
            plain.insert(plain.end(), layer.begin(), layer.end());
            plain.insert(plain.end(), {"--at", at});
            std::vector<std::string> spelled = {"render", "-o", Path("spelled.png")};
            spelled.insert(spelled.end(), layer.begin(), layer.end());
            spelled.insert(spelled.end(), options.begin(), options.end());
            spelled.insert(spelled.end(), {"--at", at});
            // The bare run is done without --json; only its exit code and written file matter.
            ASSERT_EQ(Cli(plain).code, 0);
            const CliRun run = Cli(spelled);
            ASSERT_EQ(run.code, 0) << run.err;
            // Compares whole panel frames, so a single differing pixel fails the case.
            EXPECT_EQ(ScreenOfFile(Path("plain.png")), ScreenOfFile(Path("spelled.png")));
        }
    }
}

TEST_F(CliTest, TextInAnInstalledFontReadsBackAsTyped)
{
    struct Case
    {
        std::vector<std::string> words;
        std::string read; // what OCR must read
    };
    // The C++ literal "\\n" is a typed backslash and n, which render turns into a line break, so
    // OCR must read two lines.
    const Case cases[] = {
        {{"--text", "Order 42\\nShip today", "--font", "DejaVu Sans", "--size", "24"},
         "Order 42\nShip today"},
        {{"--text", "Fresh Bread", "--font", "Liberation Serif", "--size", "40", "--bold",
          "--align", "centre", "--width", "300"},
         "Fresh Bread"},
        {{"--text", "Store Dry", "--font", "DejaVu Sans", "--size", "20", "--italic"}, "Store Dry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read);
        std::vector<std::string> words = {"render", "-o", Path("text.png")};
        words.insert(words.end(), c.words.begin(), c.words.end());
        words.insert(words.end(), {"--at", "10,20"});
        const CliRun run = Cli(words);
        ASSERT_EQ(run.code, 0) << run.err;
        const PanelFrame screen = ScreenOfFile(Path("text.png"));
        // The rendered screen is turned into a picture and handed to tesseract.
        const OcrResult ocr = ReadTextWithTesseract(FramePicture(screen));
        // ran is false when tesseract could not run; error then explains why.
        ASSERT_TRUE(ocr.ran) << ocr.error;
        EXPECT_EQ(ocr.text, c.read);
    }

    // Centred in a 300-pixel box from x = 10: the ink's middle is the box's middle.
    ASSERT_EQ(
        Cli({"--json", "render", "-o", Path("centre.png"), "--text", "Mid", "--font", "DejaVu Sans",
             "--size", "30", "--align", "centre", "--width", "300", "--at", "10,20"})
            .code,
        0);
    const PanelFrame centred = ScreenOfFile(Path("centre.png"));
    // left starts past every column and right before every column, so the first black pixel sets
    // both.
    int left = kPanelWidth, right = -1;
    for (int y = 0; y < kPanelHeight; ++y)
        for (int x = 0; x < kPanelWidth; ++x)
            if (IsBlack(centred, x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // (left + right + 1) / 2 is the middle of the inclusive ink columns. For example, ink at
    // 140..179 gives 160, which equals 10 + 300 / 2. A tolerance of 3 pixels is allowed.
    EXPECT_NEAR((left + right + 1) / 2.0, 10 + 150, 3.0);
}

// Every bad command must exit with code 2, name the problem on stderr and leave no output file.
TEST_F(CliTest, BadSymbolDataAndBadStylesWriteNothing)
{
    struct Case
    {
        std::vector<std::string> words;
        std::string message;
    };
    // Each message is matched as a substring of stderr. 5901234123458 fails because the check
    // digit for 590123412345 is 7, not 8. The café case has non-ASCII bytes and no --font.
    const Case cases[] = {
        {{"--ean13", "5901234123458"}, "check digit"},
        {{"--ean13", "59012"}, "EAN-13"},
        {{"--code39", "lower case"}, "Code 39"},
        {{"--gs1-128", "0109501101530003"}, "--gs1-128"},
        {{"--qr", "x", "--columns", "3"}, "--columns applies to PDF417 only"},
        {{"--aztec", "x", "--ec", "9"}, "--ec takes 1 to 4 or auto for Aztec, not '9'"},
        {{"--code128", "x", "--module", "5"}, "--module takes a module width of 1 to 4"},
        {{"--code128", "x", "--rotate", "45"}, "--rotate takes 0, 90, 180 or 270"},
        {{"--qr", "x", "--hrt"}, "--hrt: QR Code has no text under bars"},
        {{"--datamatrix", "x", "--height", "30"}, "square modules"},
        {{"--text", "a", "--size", "20"}, "give --font FAMILY"},
        {{"--text", "a", "--font", "DejaVu Sans"}, "--font needs --size PX"},
        {{"--text", "a", "--font", "DejaVu Sans", "--size", "300"},
         "--size takes a size of 6 to 200 pixels"},
        {{"--text", "", "--font", "DejaVu Sans", "--size", "20"}, "empty"},
        {{"--text", "caf\xc3\xa9"}, "built-in font has printable ASCII characters only"},
        {{"--rect", "1,1,5,5", "--bold"}, "--bold follows a --text layer"},
        {{"--code128", "x", "--align", "left"}, "--align applies to a --text layer"},
        {{"--text", "a", "--module", "2"}, "--module follows a symbol layer"},
        {{"--code128", "x", "--module", "2", "--module", "3"}, "--module is given twice"},
        {{"--itf", "1234", "--font", "DejaVu Sans", "--size", "12"},
         "--font sets the text under the bars of --itf, which has none: give --hrt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> words = {"render", "-o", Path("bad.png")};
        words.insert(words.end(), c.words.begin(), c.words.end());
        const CliRun run = Cli(words);
        // Code 2 marks a refused command here. The row-sending tests use 1 for a failed row.
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // -o is given in every case, yet nothing may be written.
        EXPECT_FALSE(Exists(Path("bad.png")));
    }
}

// An unknown font family is warned about and replaced by default, and refused under --strict.
TEST_F(CliTest, AFamilyThatIsNotInstalledFallsBackWithItsNameAndStrictRefusesIt)
{
    const std::vector<std::string> layer = {"--text", "Hello", "--font", "No Such Family 42",
                                            "--size", "20"};
    std::vector<std::string> words = {"render", "-o", Path("fallback.png")};
    words.insert(words.end(), layer.begin(), layer.end());
    // Without --strict the fallback is only a warning: exit code 0, a message on stderr, and the
    // file is written.
    CliRun run = Cli(words);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("'No Such Family 42' is not installed; DejaVu Sans is used instead"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(Exists(Path("fallback.png")));

    // --strict comes after render and before -o. It turns the same warning into a refusal.
    words = {"render", "--strict", "-o", Path("strict.png")};
    words.insert(words.end(), layer.begin(), layer.end());
    run = Cli(words);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("No Such Family 42"), std::string::npos) << run.err;
    EXPECT_FALSE(Exists(Path("strict.png")));
}

TEST(TextEscapes, NewLinesAndBackslashes)
{
    // "\\\\n" is typed as backslash, backslash, n, and becomes a backslash followed by n, not a
    // line break. A trailing lone backslash and unknown escapes such as \t are kept as typed.
    const std::pair<std::string, std::string> cases[] = {
        {"a\\nb", "a\nb"},  {"C:\\\\temp", "C:\\temp"}, {"\\\\n", "\\n"},
        {"end\\", "end\\"}, {"\\t stays", "\\t stays"},
    };
    for (const auto& [typed, text] : cases) EXPECT_EQ(UnescapeText(typed), text) << typed;
}

TEST_F(CliTest, SymbolAndFontOptionsGoIntoADesignAndComeBack)
{
    // The layers use the variables {lot} and {weight} and carry symbol and font options, so the
    // saved design must keep all of them.
    const std::vector<std::string> layers = {"--code128",
                                             "LOT-{lot}",
                                             "--hrt",
                                             "--font",
                                             "DejaVu Sans",
                                             "--size",
                                             "12",
                                             "--height",
                                             "40",
                                             "--at",
                                             "10,10",
                                             "--text",
                                             "Rye {weight}\\nBread",
                                             "--font",
                                             "Liberation Serif",
                                             "--size",
                                             "22",
                                             "--align",
                                             "right",
                                             "--width",
                                             "120",
                                             "--at",
                                             "180,10",
                                             "--qr",
                                             "{lot}",
                                             "--ec",
                                             "M",
                                             "--module",
                                             "3",
                                             "--at",
                                             "20,120",
                                             "--aztec",
                                             "T {lot}",
                                             "--rotate",
                                             "90",
                                             "--at",
                                             "200,140"};
    // --save-design writes label.json in the same run that renders direct.png.
    std::vector<std::string> words = {"render", "-o", Path("direct.png"), "--save-design",
                                      Path("label.json")};
    words.insert(words.end(), layers.begin(), layers.end());
    // The command line's own layers hold their braces as typed.
    CliRun run = Cli(words);
    ASSERT_EQ(run.code, 0) << run.err;
    // The design is rendered with values for both variables. Each --set is split at its first '='
    // into name and value.
    run = Cli({"render", "--design", Path("label.json"), "--set", "lot=A7", "--set", "weight=500 g",
               "-o", Path("designed.png")});
    ASSERT_EQ(run.code, 0) << run.err;
    // The same layers typed with the values in place of the variables.
    std::vector<std::string> filled = {"render", "-o", Path("filled.png")};
    // word is taken by value, so layers stays unchanged. Each word holds at most one occurrence of
    // each variable, so a single find-and-replace per name is enough.
    for (std::string word : layers) {
        for (const auto& [name, value] :
             {std::pair<std::string, std::string>{"{lot}", "A7"}, {"{weight}", "500 g"}})
            if (const std::size_t at = word.find(name); at != std::string::npos)
                word.replace(at, name.size(), value);
        filled.push_back(word);
    }
    ASSERT_EQ(Cli(filled).code, 0);
    // Equal screens show that every option survived the save and load, and that variables were
    // filled as typed values would be.
    EXPECT_EQ(ScreenOfFile(Path("designed.png")), ScreenOfFile(Path("filled.png")));
}
