// `render` on its own: every output format holds the same screen, bases of every kind, layers
// combined so that black wins, pictures converted as the picture import converts them, and
// what render says about where a layer went.
#include "cli/CliTestSupport.h"
#include "panel/BitmapFile.h"
#include "picture/PictureImport.h"

#include <QJsonArray>

TEST_F(CliTest, EveryOutputFormatHoldsTheSameScreen)
{
    const std::vector<std::string> layers = {"--qr",   "format",  "--fill-ellipse", "5,5,60,50",
                                             "--text", "Quillon", "--at",           "70,20"};
    PanelFrame first{};
    for (const char* name : {"a.bin", "a.zel", "a.png", "a.pbm"}) {
        SCOPED_TRACE(name);
        std::vector<std::string> words = {"render", "-o", Path(name)};
        words.insert(words.end(), layers.begin(), layers.end());
        const CliRun run = Cli(words);
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.out, "rendered " + Path(name) + "\n");
        const PanelFrame screen = ScreenOfFile(Path(name));
        if (std::string(name) == "a.bin") first = screen;
        EXPECT_EQ(screen, first);
    }
    EXPECT_NE(first, WhiteScreen());
    // Nothing of it touched the board.
    EXPECT_EQ(linkOpens, 0);
}

TEST_F(CliTest, RenderStartsFromABaseOfEveryKind)
{
    const PanelFrame pattern = PatternScreen();
    WriteRawPanelFile(Path("base.bin"), pattern);
    WriteZelFile(Path("base.zel"), pattern, std::nullopt);
    WriteZelFile(Path("corner.zel"), pattern, ZelSegment{16, 8, 32, 24});
    QImage picture(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            picture.setPixel(x, y, IsBlack(pattern, x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    picture.save(QString::fromStdString(Path("base.png")));
    // Inverted as the picture import inverts.
    PanelFrame inverted = pattern;
    for (std::uint8_t& b : inverted) b = static_cast<std::uint8_t>(~b);
    PanelFrame corner = WhiteScreen();
    for (int y = 8; y < 32; ++y)
        for (int x = 16; x < 48; ++x)
            if (IsBlack(pattern, x, y)) SetBlack(corner, x, y);

    struct Case
    {
        std::vector<std::string> base;
        PanelFrame expected;
    };
    const Case cases[] = {
        {{"--base", Path("base.bin")}, pattern},
        {{"--base", Path("base.zel")}, pattern},
        {{"--base", Path("corner.zel")}, corner},
        {{"--base", Path("base.png")}, pattern},
        {{"--base", Path("base.png"), "--invert"}, inverted},
        {{}, WhiteScreen()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base.empty() ? "white" : c.base[1]);
        std::vector<std::string> words = {"render", "-o", Path("out.bin")};
        words.insert(words.end(), c.base.begin(), c.base.end());
        // A black block over the base: black wins where the base was white and stays black
        // where it was black already.
        words.insert(words.end(), {"--fill-rect", "100,100,140,120"});
        const CliRun run = Cli(words);
        ASSERT_EQ(run.code, 0) << run.err;
        PanelFrame expected = c.expected;
        for (int y = 100; y < 120; ++y)
            for (int x = 100; x < 140; ++x) SetBlack(expected, x, y);
        EXPECT_EQ(ScreenOfFile(Path("out.bin")), expected);
    }
}

TEST_F(CliTest, LayersAreCombinedSoThatBlackWins)
{
    // The text's white pixels do not clear the block beneath; the white of a QR symbol's
    // modules does not clear the line through it.
    const CliRun run =
        Cli({"render", "-o", Path("out.bin"), "--fill-rect", "0,0,120,40", "--text", "ABC", "--at",
             "4,4", "--line", "0,100,319,100", "--qr", "x", "--at", "100,80"});
    ASSERT_EQ(run.code, 0) << run.err;
    const PanelFrame screen = ScreenOfFile(Path("out.bin"));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) ASSERT_TRUE(IsBlack(screen, x, y)) << x << "," << y;
    for (int x = 1; x < 318; ++x) EXPECT_TRUE(IsBlack(screen, x, 100)) << x;
}

TEST_F(CliTest, PicturesAreConvertedAsTheImportConvertsThem)
{
    QImage photo(640, 360, QImage::Format_RGB32);
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 640; ++x) photo.setPixel(x, y, qRgb(x * 255 / 640, y * 255 / 360, 90));
    photo.save(QString::fromStdString(Path("photo.jpg")), "JPEG", 95);

    struct Case
    {
        std::vector<std::string> options;
        PictureOptions picture;
    };
    PictureOptions atkinson;
    atkinson.dither = DitherMode::Atkinson;
    atkinson.contrast = 30;
    atkinson.invert = true;
    PictureOptions fill;
    fill.fit = FitMode::Fill;
    fill.dither = DitherMode::Threshold;
    fill.threshold = 100;
    PictureOptions small;
    small.size = {SizeKind::Pixels, 100, 100, 100};
    small.sharpen = 150;
    small.serpentine = true;
    PictureOptions percent;
    percent.size = {SizeKind::Percent, 320, 240, 25};
    percent.linear = true;
    percent.dither = DitherMode::Atkinson;
    percent.serpentine = true;
    const Case cases[] = {
        {{}, PictureOptions{}},
        {{"--dither", "atkinson", "--contrast", "30", "--invert"}, atkinson},
        {{"--fit", "fill", "--dither", "threshold", "--threshold", "100"}, fill},
        {{"--size", "100x100", "--sharpen", "150", "--serpentine"}, small},
        {{"--size", "25%", "--linear", "--dither", "atkinson", "--serpentine"}, percent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.size());
        std::vector<std::string> words = {"render", "-o", Path("out.bin"), "--image",
                                          Path("photo.jpg")};
        words.insert(words.end(), c.options.begin(), c.options.end());
        words.insert(words.end(), {"--at", "0,20"});
        const CliRun run = Cli(words);
        ASSERT_EQ(run.code, 0) << run.err;
        const MonoPicture expected = PictureImport::Open(Path("photo.jpg")).Convert(c.picture);
        if (c.picture.size.kind == SizeKind::Pixels) {
            EXPECT_EQ(expected.width, 100);
            EXPECT_EQ(expected.height, 56);
        } else if (c.picture.size.kind == SizeKind::Percent) {
            EXPECT_EQ(expected.width, 160);
            EXPECT_EQ(expected.height, 90);
        }
        // The fitted picture (320 x 180 for "fit", 320 x 240 cut for "fill") placed 20 rows
        // down, cut at the panel's edge, white around it.
        PanelFrame screen = WhiteScreen();
        for (int y = 0; y < expected.height && y + 20 < 240; ++y)
            for (int x = 0; x < expected.width; ++x)
                if (!expected.IsWhite(x, y)) SetBlack(screen, x, y + 20);
        EXPECT_EQ(ScreenOfFile(Path("out.bin")), screen);
    }
}

TEST_F(CliTest, RenderSaysWhereLayersWent)
{
    // A QR symbol at its mode's start reaches below row 238 and is moved up; a text is
    // never moved.
    CliRun run = Cli({"--json", "render", "-o", Path("out.png"), "--qr", "moved", "--text", "x",
                      "--at", "-5,300"});
    ASSERT_EQ(run.code, 0) << run.err;
    const QJsonArray layers = run.json["layers"].toArray();
    ASSERT_EQ(layers.size(), 2);
    EXPECT_EQ(layers[0].toObject()["kind"].toString(), "qr");
    EXPECT_EQ(layers[0].toObject()["x"].toInt(), 118);
    EXPECT_LT(layers[0].toObject()["y"].toInt(), 190);
    EXPECT_EQ(layers[1].toObject()["y"].toInt(), 300);
    EXPECT_NE(run.err.find("--qr placed at 118, "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("to stay on the panel"), std::string::npos);
    // --quiet keeps it to itself.
    run = Cli({"--quiet", "render", "-o", Path("out.png"), "--qr", "moved"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

TEST_F(CliTest, AnSvgPictureIsDrawnWithItsText)
{
    // Shapes and a text in an SVG: the text needs fonts, which only a GUI application has.
    const std::string svg = Path("label.svg");
    std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="320" height="240">)"
                       << R"(<rect x="10" y="10" width="100" height="50" fill="black"/>)"
                       << R"(<text x="20" y="200" font-size="40" fill="black">Lot 42</text>)"
                       << "</svg>";
    const CliRun run = Cli({"render", "-o", Path("out.bin"), "--image", svg});
    ASSERT_EQ(run.code, 0) << run.err;
    const PanelFrame screen = ScreenOfFile(Path("out.bin"));
    EXPECT_TRUE(IsBlack(screen, 50, 30));
    int textInk = 0;
    for (int y = 160; y < 210; ++y)
        for (int x = 20; x < 200; ++x) textInk += IsBlack(screen, x, y);
    EXPECT_GT(textInk, 200);
}

TEST_F(CliTest, BitmapFilesAreDrawnAsTheWindowDrawsThem)
{
    // A gray ramp: the window's own rule makes each pixel the nearer of black and white, one
    // pixel a pixel, cut at the panel's edge; picture options ask for the picture import.
    QImage ramp(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) ramp.setPixel(x, y, qRgb(x * 4, x * 4, (x * 4 + y) % 256));
    ASSERT_TRUE(ramp.save(QString::fromStdString(Path("ramp.bmp")), "BMP"));
    const Bitmap mono = LoadMonoBitmapFile(Path("ramp.bmp"));
    ASSERT_EQ(mono.Width(), 64);

    CliRun run =
        Cli({"render", "-o", Path("out.bin"), "--image", Path("ramp.bmp"), "--at", "280,200"});
    ASSERT_EQ(run.code, 0) << run.err;
    PanelFrame expected = WhiteScreen();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (!((mono.Row(y)[x / 8] >> (7 - x % 8)) & 1)) SetBlack(expected, 280 + x, 200 + y);
    EXPECT_EQ(ScreenOfFile(Path("out.bin")), expected);

    run = Cli(
        {"render", "-o", Path("out.bin"), "--image", Path("ramp.bmp"), "--dither", "threshold"});
    ASSERT_EQ(run.code, 0) << run.err;
    // Fitted to the panel's width: ink far beyond the file's 64 columns.
    EXPECT_TRUE(IsBlack(ScreenOfFile(Path("out.bin")), 100, 100));
}
