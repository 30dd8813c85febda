// Designs from the shell: a command line kept as a design and rendered again, a design
// written by hand drawn as the same layers on the command line, rows of a table each made
// into a file whose symbols scanners read, a bad design or table refused before anything is
// written, and a design sent to the board.
#include "cli/CliTestSupport.h"
#include "support/BarcodeReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QPainter>

#include <ZXing/BarcodeFormat.h>

#include <sys/stat.h>

namespace {

// Reads a whole file as bytes so that two outputs, or two saved designs, compare byte for byte.
std::vector<std::uint8_t> BytesOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The bytes of a string, in the form WriteFile takes.
std::vector<std::uint8_t> Text(const std::string& text)
{
    return {text.begin(), text.end()};
}

// The panel picture in a wide white margin, as a scanner sees a label.
QImage WithMargin(const std::string& path)
{
    // Forty white pixels on each side, so that a symbol drawn near the panel's edge, like the
    // PDF417 at x 24, still has white around it when it is decoded.
    const QImage panel(QString::fromStdString(path));
    QImage image(panel.width() + 80, panel.height() + 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(40, 40, panel);
    return image;
}

// Adds a listing of the test's folder, so that a test can show no stray output or temporary file
// is left.
class DesignTest : public CliTest
{
protected:
    // The names of the files in the test's folder.
    QStringList Files() const
    {
        // Hidden files are listed too, so a leftover dot-file would show up; QDir's default sort
        // by name gives the order the expected lists are written in.
        return QDir(QString::fromStdString(Path(""))).entryList(QDir::Files | QDir::Hidden);
    }
};

} // namespace

// Every layer kind is used here, so a kind the design forgets or saves differently changes the
// picture or the saved bytes.
TEST_F(DesignTest, ACommandLineSavedAsADesignRendersTheSameScreen)
{
    // A layer of every kind on a base.
    const PanelFrame pattern = PatternScreen();
    // A raw panel file for the base and a 32 by 24 segment of the same screen at 16,8 as a picture
    // document.
    WriteRawPanelFile(Path("base.bin"), pattern);
    WriteZelFile(Path("corner.zel"), pattern, ZelSegment{16, 8, 32, 24});
    // A colour gradient, so the bayer dithering has shades to work on; x*2 and y*3 stay below 256
    // for these sizes.
    QImage photo(120, 80, QImage::Format_RGB32);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) photo.setPixel(x, y, qRgb(x * 2, y * 3, (x + y) % 255));
    photo.save(QString::fromStdString(Path("photo.png")));
    // A mono bitmap holding a diagonal line, white elsewhere.
    QImage mono(40, 30, QImage::Format_Mono);
    mono.fill(1);
    for (int i = 0; i < 30; ++i) mono.setPixel(i, i, 0);
    mono.save(QString::fromStdString(Path("mark.bmp")));
    // Each --at and --opaque applies to the layer just before it; the QR's data holds {n}, which
    // the design keeps as a variable.
    const std::vector<std::string> layers = {"--base",
                                             Path("base.bin"),
                                             "--image",
                                             Path("photo.png"),
                                             "--dither",
                                             "bayer",
                                             "--at",
                                             "150,20",
                                             "--image",
                                             Path("corner.zel"),
                                             "--image",
                                             Path("mark.bmp"),
                                             "--at",
                                             "250,100",
                                             "--qr",
                                             "Q {n}",
                                             "--opaque",
                                             "--pdf417",
                                             "P-1",
                                             "--itf",
                                             "0123456789",
                                             "--at",
                                             "10,150",
                                             "--text",
                                             "T {{x}}",
                                             "--at",
                                             "5,5",
                                             "--rect",
                                             "1,1,50,40",
                                             "--fill-rect",
                                             "60,60,80,90",
                                             "--ellipse",
                                             "100,100,160,140",
                                             "--fill-ellipse",
                                             "200,10,230,40",
                                             "--line",
                                             "0,239,319,0"};
    // --save-design writes label.json in the same run that writes direct.png, so both come from
    // one parse of the layers.
    std::vector<std::string> words = {"render", "-o", Path("direct.png"), "--save-design",
                                      Path("label.json")};
    words.insert(words.end(), layers.begin(), layers.end());
    CliRun run = Cli(words);
    ASSERT_EQ(run.code, 0) << run.err;

    // The design is complete on its own: the files it came from are gone.
    for (const char* name : {"base.bin", "corner.zel", "photo.png", "mark.bmp"})
        ASSERT_TRUE(QFile::remove(QString::fromStdString(Path(name))));
    // The QR Code's {n} became a variable; filled with the text it stood for, the same screen.
    run =
        Cli({"render", "--design", Path("label.json"), "--set", "n={n}", "-o", Path("again.png")});
    ASSERT_EQ(run.code, 0) << run.err;
    // With n set to the text {n}, the QR data is Q {n} again, so the PNG must equal direct.png
    // byte for byte, even though the files the layers came from have been removed and must have
    // been kept inside label.json.
    EXPECT_EQ(BytesOf(Path("again.png")), BytesOf(Path("direct.png")));

    // Saved again from the design, the same design.
    run = Cli({"render", "--design", Path("label.json"), "--save-design", Path("copy.json")});
    ASSERT_EQ(run.code, 0) << run.err;
    // A design loaded and saved again gives the same bytes, so nothing is lost or reordered in a
    // round trip.
    EXPECT_EQ(BytesOf(Path("copy.json")), BytesOf(Path("label.json")));
}

TEST_F(DesignTest, ADesignWrittenByHandDrawsAsTheSameLayersOnTheCommandLine)
{
    // The pdf417 item has no "at", like the command-line layer with no --at; "blend": "opaque"
    // stands for --opaque, and the text with "template": false must draw the same as the
    // command-line text given those exact characters.
    WriteFile(Path("label.json"), Text(R"({
      "version": 1,
      "items": [
        {"kind": "rect", "at": [2, 2], "to": [317, 237]},
        {"kind": "text", "at": [10, 10], "text": "Lot {lot}"},
        {"kind": "qr", "at": [200, 20], "data": "https://zelmont.invalid/{serial}"},
        {"kind": "pdf417", "data": "{serial}", "blend": "opaque"},
        {"kind": "text", "at": [10, 120], "text": "{{as typed}}", "template": false},
        {"kind": "itf", "at": [10, 150], "data": "0042"}
      ]
    })"));
    // {serial} is used twice, in the QR and the PDF417; each --set fills every use of its
    // variable.
    CliRun run = Cli({"render", "--design", Path("label.json"), "--set", "serial=A-77", "--set",
                      "lot=9", "-o", Path("design.png")});
    ASSERT_EQ(run.code, 0) << run.err;
    // The same layers with the variables filled in by hand: Lot 9 and A-77.
    run = Cli({"render",
               "-o",
               Path("layers.png"),
               "--rect",
               "2,2,317,237",
               "--text",
               "Lot 9",
               "--at",
               "10,10",
               "--qr",
               "https://zelmont.invalid/A-77",
               "--at",
               "200,20",
               "--pdf417",
               "A-77",
               "--opaque",
               "--text",
               "{{as typed}}",
               "--at",
               "10,120",
               "--itf",
               "0042",
               "--at",
               "10,150"});
    ASSERT_EQ(run.code, 0) << run.err;
    // Equal bytes mean the design drew the same layers in the same order and at the same places.
    EXPECT_EQ(BytesOf(Path("design.png")), BytesOf(Path("layers.png")));
}

TEST_F(DesignTest, EachRowOfATableBecomesAFileWhoseSymbolsReadAsTheRow)
{
    // The PDF417 joins two columns, so each row's symbol shows that both of its values were filled
    // in.
    WriteFile(Path("label.json"), Text(R"({"version": 1, "items": [
        {"kind": "qr", "at": [200, 20], "data": "SN {serial}"},
        {"kind": "pdf417", "at": [24, 150], "data": "{serial}/{lot}"},
        {"kind": "text", "at": [10, 10], "text": "Lot {lot}"}]})"));
    // Line ends are CRLF; "B,2" keeps its comma and "C ""3""" reads as C "3", so the symbols must
    // carry the values as unquoted.
    WriteFile(Path("rows.csv"), Text("serial,lot\r\nA-1,7\r\n\"B,2\",8\r\n\"C \"\"3\"\"\",9\r\n"));
    // Each row's file is named by its lot: 7, 8 and 9 are distinct, so no two rows write one file.
    const CliRun run = Cli({"--json", "render", "--design", Path("label.json"), "--csv",
                            Path("rows.csv"), "-o", Path("label-{lot}.png")});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"A-1", "7"}, {"B,2", "8"}, {"C \"3\"", "9"}};
    // One JSON line a row, then the command's.
    const QStringList lines = QString::fromStdString(run.out).trimmed().split('\n');
    // Three row lines and the command's summary line; trimmed() drops the last line end so no
    // empty line is counted.
    ASSERT_EQ(lines.size(), 4) << run.out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].first);
        const QJsonObject line = QJsonDocument::fromJson(lines[int(i)].toUtf8()).object();
        // Rows are counted from 1, not counting the header.
        EXPECT_EQ(line["row"].toInt(), int(i) + 1);
        EXPECT_TRUE(line["ok"].toBool());
        const std::string file = Path("label-" + rows[i].second + ".png");
        EXPECT_EQ(line["file"].toString().toStdString(), file);
        EXPECT_EQ(line["layers"].toArray().size(), 3);
        const QImage label = WithMargin(file);
        // Read through the margin, row 2's QR gives SN B,2: the comma from inside quotes reaches
        // the symbol.
        EXPECT_EQ(ReadWithZxing(label, ZXing::BarcodeFormat::QRCode).text, "SN " + rows[i].first);
        EXPECT_EQ(ReadWithZxing(label, ZXing::BarcodeFormat::PDF417).text,
                  rows[i].first + "/" + rows[i].second);
    }
    const QJsonObject summary = QJsonDocument::fromJson(lines.back().toUtf8()).object();
    // The summary counts the files written, one per row here.
    EXPECT_EQ(summary["written"].toInt(), 3);
    // The files alone: no temporary name is left behind.
    EXPECT_EQ(Files(),
              QStringList({"label-7.png", "label-8.png", "label-9.png", "label.json", "rows.csv"}));

    // Rows from standard input, the same files.
    input = "lot,serial\n7,A-1\n";
    // input becomes standard input for --csv -; its columns come in the other order, so values are
    // matched by header name, not position, and the row A-1, 7 gives the same file as before.
    const CliRun piped = Cli(
        {"render", "--design", Path("label.json"), "--csv", "-", "-o", Path("piped-{lot}.png")});
    ASSERT_EQ(piped.code, 0) << piped.err;
    EXPECT_EQ(BytesOf(Path("piped-7.png")), BytesOf(Path("label-7.png")));
}

TEST_F(DesignTest, ABadDesignOrTableIsNamedAndNothingIsWritten)
{
    // The same oversized picture the exit-code test sends, embedded as base64 in a picture item,
    // so a design's picture is checked as a picture file is; only the message's start is matched.
    const std::string huge = QUILLON_SOURCE_DIR "/tests/fuzz/picture_files/huge-claim.png";
    QFile hugeFile(QString::fromStdString(huge));
    ASSERT_TRUE(hugeFile.open(QIODevice::ReadOnly));
    const std::string hugeBase64 = hugeFile.readAll().toBase64().toStdString();
    // One QR item with {serial} and no "at".
    const std::string good = R"({"version": 1, "items": [{"kind": "qr", "data": "{serial}"}]})";
    WriteFile(Path("rows.csv"), Text("serial\n1\n2\n"));
    struct Case
    {
        std::string design;
        std::vector<std::string> words; // after render --design FILE
        std::string message;
    };
    const std::string csv = Path("rows.csv");
    const std::string design = Path("design.json");
    // Messages name the design file, the item counted from 1 with its kind, and the field. A
    // variable given by both --set and a column is refused, as is one with neither; an -o name
    // must use only columns the table has, and without a variable it would write x.png for both
    // rows.
    const std::vector<Case> cases = {
        {"{\"version\": 1,", {"-o", Path("x.png")}, design + ": not valid JSON: "},
        {R"({"version": 1, "items": [{"kind": "star"}]})",
         {"-o", Path("x.png")},
         design + ": item 1, field \"kind\": unknown kind \"star\""},
        {R"({"version": 1, "items": [{"kind": "rect", "at": [0, 0]}]})",
         {"-o", Path("x.png")},
         design + ": item 1 (rect), field \"to\": missing"},
        {R"({"version": 1, "items": [{"kind": "text", "text": "x", "at": "0,0"}]})",
         {"-o", Path("x.png")},
         design + ": item 1 (text), field \"at\": not [x, y]"},
        {R"({"version": 1, "items": [{"kind": "picture", "name": "huge.png", "bytes": ")" +
             hugeBase64 + "\"}]}",
         {"-o", Path("x.png")},
         design + ": item 1 (picture), field \"bytes\": "},
        {good,
         {"-o", Path("x.png")},
         design + ": item 1 (qr), field \"data\": the variable {serial} has no value"},
        {good,
         {"--csv", csv, "--set", "serial=1", "-o", Path("x-{serial}.png")},
         "--set serial and the column serial of " + csv},
        {R"({"version": 1, "items": [{"kind": "qr", "data": "{serial} {lot}"}]})",
         {"--csv", csv, "-o", Path("x-{serial}.png")},
         csv + ": no column for the variable {lot} of item 1 (qr), field \"data\""},
        {good,
         {"--csv", csv, "-o", Path("x-{batch}.png")},
         "-o " + Path("x-{batch}.png") + ": " + csv + " has no column for {batch}"},
        {good,
         {"--csv", csv, "-o", Path("x.png")},
         csv + ": row 1 (line 2) and row 2 (line 3) would both write " + Path("x.png")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        WriteFile(Path("design.json"), Text(c.design));
        std::vector<std::string> words = {"render", "--design", Path("design.json")};
        words.insert(words.end(), c.words.begin(), c.words.end());
        const CliRun run = Cli(words);
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.err.find("quillon-cli: " + c.message), std::string::npos) << run.err;
        // No case leaves x.png, x-1.png or a temporary file: everything is checked before the
        // first row is written.
        EXPECT_EQ(Files(), QStringList({"design.json", "rows.csv"}));
    }

    // A value that would name another folder, and a table whose rows do not fit its header.
    WriteFile(Path("design.json"), Text(good));
    const std::vector<std::pair<std::string, std::string>> tables = {
        {"serial\n../up\n", "row 1 (line 2): the value '../up' of {serial} cannot be part"},
        {"serial,lot\n1,2\n3\n", "line 3: 1 fields, the header has 2"},
        {"serial\n\"1\n", "line 2: a quote left open"},
    };
    for (const auto& [table, message] : tables) {
        SCOPED_TRACE(message);
        WriteFile(Path("bad.csv"), Text(table));
        const CliRun run = Cli({"render", "--design", Path("design.json"), "--csv", Path("bad.csv"),
                                "-o", Path("x-{serial}.png")});
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        // bad.csv is the only new file: a bad row stops the whole batch before any file is
        // written.
        EXPECT_EQ(Files(), QStringList({"bad.csv", "design.json", "rows.csv"}));
    }
    // Render never opens the link, in any of the cases above.
    EXPECT_EQ(linkOpens, 0);
}

TEST_F(DesignTest, AFailedRowIsToldAndTheOthersAreWritten)
{
    // Under --strict a row whose text runs off the panel fails; an ITF item of letters has no
    // symbol.
    WriteFile(Path("label.json"), Text(R"({"version": 1, "items": [
        {"kind": "text", "at": [200, 10], "text": "{name}"},
        {"kind": "itf", "at": [10, 100], "data": "{digits}"}]})"));
    // Row 1 (A, 12) fits; row 2's long name placed at x 200 runs past the panel's edge; row 3's
    // digits hold a letter; row 4 (C, 78) fits.
    WriteFile(Path("rows.csv"), Text("name,digits\nA,12\nA rather long name,34\nB,5x\nC,78\n"));
    const std::vector<std::string> words = {
        "render", "--strict",       "--design", Path("label.json"),
        "--csv",  Path("rows.csv"), "-o",       Path("out-{digits}.png")};
    CliRun run = Cli(words);
    // Exit 1 rather than 2: the design and table are usable and only some rows failed; those rows
    // write nothing, and the rows after them go on.
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("row 2 (line 3): item 1 (text) is cut at the panel's edge"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("row 3 (line 4): item 2 (itf): "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("2 of 4 rows failed"), std::string::npos) << run.err;
    EXPECT_EQ(Files(), QStringList({"label.json", "out-12.png", "out-78.png", "rows.csv"}));

    // --stop-on-error: nothing after the first failed row.
    QFile::remove(QString::fromStdString(Path("out-12.png")));
    QFile::remove(QString::fromStdString(Path("out-78.png")));
    // Row 1 is written and row 2 fails, so rows 3 and 4 are never begun; the count "1 of 2" covers
    // only the rows attempted.
    std::vector<std::string> stopping = words;
    stopping.push_back("--stop-on-error");
    run = Cli(stopping);
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("1 of 2 rows failed; stopped at the first"), std::string::npos)
        << run.err;
    EXPECT_EQ(Files(), QStringList({"label.json", "out-12.png", "rows.csv"}));
}

TEST_F(DesignTest, ADesignIsSentToTheBoardAsItRenders)
{
    WriteFile(Path("label.json"), Text(R"({"version": 1, "items": [
        {"kind": "qr", "at": [20, 20], "data": "{serial}"},
        {"kind": "fill-ellipse", "at": [200, 100], "to": [300, 200]}]})"));
    // Rendered to a raw file first, to hold the screen the board must end up with.
    CliRun run = Cli(
        {"render", "--design", Path("label.json"), "--set", "serial=Z9", "-o", Path("label.bin")});
    ASSERT_EQ(run.code, 0) << run.err;
    run = Cli({"--link", "sim", "send", "--design", Path("label.json"), "--set", "serial=Z9"});
    ASSERT_EQ(run.code, 0) << run.err;
    // The board's RAM equals the rendered file, so send draws the design just as render does.
    EXPECT_EQ(RamScreen(), ScreenOfFile(Path("label.bin")));

    // Nothing is sent of a design with a variable left without a value, nor for --csv.
    const int opens = linkOpens;
    run = Cli({"--link", "sim", "send", "--design", Path("label.json")});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("the variable {serial} has no value"), std::string::npos) << run.err;
    // no-rows.csv is never written; the test checks only that the refusal names it.
    run = Cli(
        {"--link", "sim", "send", "--design", Path("label.json"), "--csv", Path("no-rows.csv")});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("no-rows.csv"), std::string::npos) << run.err;
    EXPECT_EQ(linkOpens, opens);
}

TEST_F(DesignTest, ABatchReplacesFilesAsASaveDoes)
{
    // A file already there keeps its access rights, and a link stays a link to its file.
    WriteFile(Path("label.json"),
              Text(R"({"version": 1, "items": [{"kind": "text", "text": "{n}"}]})"));
    WriteFile(Path("rows.csv"), Text("n\n1\n2\n"));
    // A file already at out-1.png with mode 0640 that the batch must replace.
    WriteFile(Path("out-1.png"), Text("old"));
    ASSERT_EQ(::chmod(Path("out-1.png").c_str(), 0640), 0);
    WriteFile(Path("kept.png"), Text("old"));
    // out-2.png is a symbolic link to kept.png.
    ASSERT_TRUE(QFile::link(QString::fromStdString(Path("kept.png")),
                            QString::fromStdString(Path("out-2.png"))));
    const CliRun run = Cli({"render", "--design", Path("label.json"), "--csv", Path("rows.csv"),
                            "-o", Path("out-{n}.png")});
    ASSERT_EQ(run.code, 0) << run.err;
    struct stat st
    {
    };
    ASSERT_EQ(::stat(Path("out-1.png").c_str(), &st), 0);
    // The replaced file keeps mode 0640 and holds a drawn screen, not the old bytes or a blank
    // one.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_NE(ScreenOfFile(Path("out-1.png")), WhiteScreen());
    // The link is still a link and the new picture went into kept.png, the file it points to.
    EXPECT_TRUE(QFileInfo(QString::fromStdString(Path("out-2.png"))).isSymLink());
    EXPECT_EQ(ScreenOfFile(Path("kept.png")), ScreenOfFile(Path("out-2.png")));
    EXPECT_NE(ScreenOfFile(Path("kept.png")), WhiteScreen());
    // Nothing else is left beside them, such as a temporary file from replacing.
    EXPECT_EQ(Files(),
              QStringList({"kept.png", "label.json", "out-1.png", "out-2.png", "rows.csv"}));
}

TEST_F(DesignTest, CtrlCEndsABatchAfterTheRowsUnderWay)
{
    WriteFile(Path("label.json"),
              Text(R"({"version": 1, "items": [{"kind": "qr", "data": "{n}"}]})"));
    std::string rows = "n\n";
    // Two hundred rows, 0 to 199, enough that the batch is still under way when it sees the
    // interrupt.
    for (int i = 0; i < 200; ++i) rows += std::to_string(i) + "\n";
    WriteFile(Path("rows.csv"), Text(rows));
    // The interrupt is already set when the batch starts, as if Ctrl-C came at once.
    SetInterrupted(true);
    const CliRun run = Cli({"--json", "render", "--design", Path("label.json"), "--csv",
                            Path("rows.csv"), "-o", Path("out-{n}.png")});
    // 130 is the shell's code for a process ended by SIGINT, 128 + 2.
    EXPECT_EQ(run.code, 130);
    EXPECT_NE(run.err.find("interrupted after "), std::string::npos) << run.err;
    // The rows begun were finished and told; the others were not begun.
    const int told = run.json["written"].toInt();
    EXPECT_LT(told, 200);
    // Two files were there before, label.json and rows.csv, and one more for each row told; a row
    // not begun leaves no file, partial or temporary.
    EXPECT_EQ(Files().size(), qsizetype(2 + told));
}
