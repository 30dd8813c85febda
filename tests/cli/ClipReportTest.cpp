// What render and send say of a layer the panel's edge cuts or that lies off the panel, on
// standard error and in --json; --strict, under which such a layer writes and sends nothing;
// and --opaque, which whitens a symbol's box and quiet zone so that it reads over a picture.
#include "cli/CliTestSupport.h"
#include "support/BarcodeReader.h"

#include <QJsonArray>

#include <filesystem>

namespace {

// A mid-grey picture of the panel's size, dithered by the import into a dense pattern.
void SaveGreyPicture(const std::string& path)
{
    QImage grey(320, 240, QImage::Format_RGB32);
    grey.fill(qRgb(100, 100, 100));
    ASSERT_TRUE(grey.save(QString::fromStdString(path)));
}

bool Exists(const std::string& path)
{
    return std::filesystem::exists(path);
}

} // namespace

TEST_F(CliTest, RenderSaysWhichLayersThePanelCuts)
{
    const CliRun run =
        Cli({"--json", "render", "-o", Path("out.png"), "--text", "Lot 42", "--at", "300,10",
             "--qr", "moved", "--text", "gone", "--at", "400,400", "--fill-rect", "0,0,320,240"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(Exists(Path("out.png")));
    EXPECT_NE(run.err.find("--text (layer 1) is cut at the panel's edge: it covers 300,"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("--text (layer 3) lies off the panel: it covers 400,"),
              std::string::npos)
        << run.err;
    // Moved back onto the panel is not cut; a figure over the whole panel is not cut either.
    EXPECT_EQ(run.err.find("--qr is cut"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("--fill-rect is cut"), std::string::npos) << run.err;

    const QJsonArray layers = run.json["layers"].toArray();
    ASSERT_EQ(layers.size(), 4);
    const QJsonObject cut = layers[0].toObject();
    EXPECT_TRUE(cut["clipped"].toBool());
    EXPECT_EQ(cut["fit"].toString(), "cut");
    const QJsonObject box = cut["box"].toObject();
    EXPECT_EQ(box["x"].toInt(), 300);
    EXPECT_GT(box["x"].toInt() + box["width"].toInt(), 320);
    EXPECT_GE(box["y"].toInt(), 10);
    EXPECT_FALSE(layers[1].toObject()["clipped"].toBool());
    EXPECT_EQ(layers[1].toObject()["fit"].toString(), "whole");
    EXPECT_TRUE(layers[2].toObject()["clipped"].toBool());
    EXPECT_EQ(layers[2].toObject()["fit"].toString(), "off");
    const QJsonObject whole = layers[3].toObject()["box"].toObject();
    EXPECT_EQ(whole["width"].toInt(), 320);
    EXPECT_EQ(whole["height"].toInt(), 240);
    EXPECT_FALSE(layers[3].toObject()["clipped"].toBool());
}

TEST_F(CliTest, StrictRefusesACutLayerAndWritesNothing)
{
    // A picture kept pixel for pixel is cut by the panel's edge when placed right of 0.
    SaveGreyPicture(Path("photo.png"));
    struct Case
    {
        std::vector<std::string> layers;
        bool cut;
    };
    const Case cases[] = {
        {{"--pdf417", "SN 000123", "--at", "100,190"}, true},
        {{"--image", Path("photo.png"), "--at", "8,0"}, true},
        {{"--text", "x", "--at", "-400,0"}, true},
        {{"--pdf417", "SN 000123", "--qr", "fits", "--image", Path("photo.png")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layers[0] + " " + c.layers[1]);
        std::filesystem::remove(Path("out.png"));
        std::vector<std::string> words = {"--json", "render", "-o", Path("out.png"), "--strict"};
        words.insert(words.end(), c.layers.begin(), c.layers.end());
        const CliRun run = Cli(words);
        if (c.cut) {
            EXPECT_EQ(run.code, 2) << run.err;
            EXPECT_FALSE(Exists(Path("out.png")));
            EXPECT_NE(run.err.find("--strict: " + Path("out.png") + " was not written"),
                      std::string::npos)
                << run.err;
            EXPECT_FALSE(run.json["ok"].toBool());
            EXPECT_TRUE(run.json["layers"].toArray()[0].toObject()["clipped"].toBool());
        } else {
            EXPECT_EQ(run.code, 0) << run.err;
            EXPECT_TRUE(Exists(Path("out.png")));
        }
    }
    EXPECT_EQ(linkOpens, 0);
}

TEST_F(CliTest, SendSaysWhatThePanelCutsAndUnderStrictSendsNothing)
{
    // A bitmap file wider and taller than the panel, drawn as the window draws one.
    QImage big(400, 300, QImage::Format_Mono);
    big.fill(1);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            if ((x / 8 + y / 8) % 2) big.setPixel(x, y, 0);
    ASSERT_TRUE(big.save(QString::fromStdString(Path("big.bmp")), "BMP"));

    CliRun run = Cli({"--json", "send", Path("big.bmp"), "--strict"});
    EXPECT_EQ(run.code, 2) << run.err;
    EXPECT_NE(run.err.find(Path("big.bmp") + " is cut at the panel's edge: it covers 0,0 to "
                                             "400,300"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("--strict: nothing was sent"), std::string::npos) << run.err;
    // Nothing reached the board: the link was not even opened.
    EXPECT_EQ(linkOpens, 0);
    EXPECT_TRUE(board.Requests().empty());

    run = Cli({"--json", "send", Path("big.bmp")});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("is cut at the panel's edge"), std::string::npos) << run.err;
    const QJsonArray layers = run.json["layers"].toArray();
    ASSERT_EQ(layers.size(), 1);
    EXPECT_EQ(layers[0].toObject()["kind"].toString(), "bitmap-file");
    EXPECT_TRUE(layers[0].toObject()["clipped"].toBool());
    EXPECT_FALSE(board.Requests().empty());

    // A screen that fits is sent under --strict as always.
    WriteRawPanelFile(Path("screen.bin"), PatternScreen());
    run = Cli({"send", Path("screen.bin"), "--strict"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(RamScreen(), PatternScreen());
}

TEST_F(CliTest, OpaqueWhitensASymbolsBoxAndQuietZoneSoThatItReadsOverAPicture)
{
    SaveGreyPicture(Path("grey.png"));
    const std::string data = "https://zelmont.invalid/q/42";
    ReadResult read[2];
    PanelFrame screens[2];
    QJsonObject box;
    for (const bool opaque : {false, true}) {
        SCOPED_TRACE(opaque ? "opaque" : "ink");
        std::vector<std::string> words = {"--json",  "render",         "-o",   Path("out.png"),
                                          "--image", Path("grey.png"), "--qr", data,
                                          "--at",    "100,60"};
        if (opaque) words.push_back("--opaque");
        const CliRun run = Cli(words);
        ASSERT_EQ(run.code, 0) << run.err;
        box = run.json["layers"].toArray()[1].toObject()["box"].toObject();
        screens[opaque] = ScreenOfFile(Path("out.png"));
        read[opaque] = ReadWithZxing(QImage(QString::fromStdString(Path("out.png"))),
                                     ZXing::BarcodeFormat::QRCode);
    }
    // Over the picture's dots the symbol does not read; whitened first, it does.
    EXPECT_FALSE(read[0].found);
    ASSERT_TRUE(read[1].found) << read[1].error;
    EXPECT_EQ(read[1].bytes, data);

    // The 4-module quiet zone (16 pixels) around the symbol is white, and the picture goes
    // on beyond it.
    const int left = box["x"].toInt(), top = box["y"].toInt();
    const int right = left + box["width"].toInt(), bottom = top + box["height"].toInt();
    EXPECT_EQ(left, 100);
    EXPECT_EQ(top, 60);
    const auto ringBlack = [&](const PanelFrame& screen) {
        int black = 0;
        for (int y = top - 16; y < bottom + 16; ++y)
            for (int x = left - 16; x < right + 16; ++x)
                if (x < left || y < top || x >= right || y >= bottom)
                    black += IsBlack(screen, x, y);
        return black;
    };
    EXPECT_EQ(ringBlack(screens[1]), 0);
    EXPECT_GT(ringBlack(screens[0]), 1000);
    const PanelFrame& opaque = screens[1];
    int beyond = 0;
    for (int x = 0; x < 80; ++x) beyond += IsBlack(opaque, x, 100);
    EXPECT_GT(beyond, 20);
}

TEST_F(CliTest, OpaqueFollowsALayerOnce)
{
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"render", "-o", Path("out.png"), "--opaque", "--qr", "x"},
          std::vector<std::string>{"render", "-o", Path("out.png"), "--qr", "x", "--opaque",
                                   "--opaque"},
          std::vector<std::string>{"render", "-o", Path("out.png"), "--qr", "x", "--opaque=yes"}}) {
        const CliRun run = Cli(words);
        EXPECT_EQ(run.code, 2);
        EXPECT_FALSE(Exists(Path("out.png")));
    }
    // After a figure it whitens the figure's box.
    const CliRun run = Cli({"render", "-o", Path("out.bin"), "--fill-rect", "0,0,100,100",
                            "--ellipse", "20,20,80,80", "--opaque"});
    ASSERT_EQ(run.code, 0) << run.err;
    const PanelFrame screen = ScreenOfFile(Path("out.bin"));
    EXPECT_FALSE(IsBlack(screen, 50, 50)); // inside the ellipse: whitened
    EXPECT_TRUE(IsBlack(screen, 20, 50));  // its outline
    EXPECT_TRUE(IsBlack(screen, 90, 90));  // the rectangle beyond its box
}
