// "Copy as command": the line run by a real shell with the real quillon-cli gives the screen's
// own render, for every kind of item and for texts a shell would take apart.
#include "screen/RenderCommandLine.h"
#include "panel/RawPanelFile.h"
#include "screen/RenderScreen.h"
#include "tests/screen/ScreenSamples.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ShellRun
{
    // Stays -1 only if it is never overwritten by the finished process.
    int exitCode = -1;
    std::string errors;
    // Empty when the run left no screen.bin, which then fails the comparison with the screen's own
    // render.
    std::vector<std::uint8_t> output;
};

// Writes the command's files into a fresh folder and runs its line there through /bin/sh,
// quillon-cli found on the PATH as a user's shell finds it.
ShellRun RunThroughShell(const RenderCommandLine& command)
{
    ShellRun run;
    // Each run gets its own folder, so files from one case cannot feed the next.
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    for (const CommandFile& file : command.files) {
        QFile out(dir.filePath(QString::fromStdString(file.name)));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly)) << file.name;
        out.write(reinterpret_cast<const char*>(file.bytes.data()),
                  static_cast<qint64>(file.bytes.size()));
    }
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Puts the folder of the built QUILLON_CLI in front of the inherited PATH, so the shell runs
    // that binary and not some other copy installed on the machine.
    env.insert(QStringLiteral("PATH"), QFileInfo(QStringLiteral(QUILLON_CLI)).absolutePath() +
                                           QStringLiteral(":") + env.value(QStringLiteral("PATH")));
    // Points XDG_CONFIG_HOME into the temporary folder, so configuration the program might look up
    // there comes from no user's own folders.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QString::fromStdString(command.line)});
    // Waits up to 60 s. On a timeout the failure is recorded, but the exit code and output are
    // still read.
    EXPECT_TRUE(process.waitForFinished(60000));
    run.exitCode = process.exitCode();
    run.errors = process.readAllStandardError().toStdString();
    // The name must match the output name in kNames, the one the line gives as --output.
    QFile out(dir.filePath(QStringLiteral("screen.bin")));
    if (out.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = out.readAll();
        run.output.assign(bytes.begin(), bytes.end());
    }
    return run;
}

// The expected bytes: the in-process render encoded as the same raw panel file the command line
// writes.
std::vector<std::uint8_t> Rendered(const Screen& screen)
{
    return EncodeRawPanelFile(RenderScreen(screen).pixels);
}

// With no base the default Screen is used, which compares equal to one over a white frame. Each
// item is moved into its own shared reference.
Screen Of(std::vector<ScreenItem> items, std::optional<PanelFrame> base = std::nullopt)
{
    Screen screen;
    if (base) screen = Screen::OfRaster(*base);
    for (ScreenItem& item : items) screen.items.push_back(ShareItem(std::move(item)));
    return screen;
}

// The tune callback runs after MakeSymbolDescription has filled in the options, so it changes only
// what it sets.
SymbolItem Symbol(Symbology symbology, std::string data, void (*tune)(SymbolOptions&) = nullptr)
{
    SymbolItem item;
    item.spec = MakeSymbolDescription(symbology, std::move(data));
    if (tune) tune(item.spec.options);
    return item;
}

TextItem Installed(std::string text, TextOptions options = {})
{
    TextItem item(std::move(text));
    item.font = FontChoice::Installed("DejaVu Sans", 18, true);
    item.options = options;
    return item;
}

// The first name is the output file. The second is the stem of any extra file, which for the base
// gives "screen-base.bin".
const RenderCommandNames kNames{"screen.bin", "screen"};

TEST(RenderCommandLine, TheRealProgramRendersEveryKindAsTheScreenDoes)
{
    // Holds a single quote, double quotes, $HOME, backticks, $( ), backslashes, a semicolon and a
    // glob. Any of these left unquoted would be changed by /bin/sh, and the render would differ.
    const std::string shellBait = "It's \"$HOME\" `id` $(true) \\n \\ ; *";
    PictureOptions tuned;
    tuned.dither = DitherMode::Atkinson;
    tuned.brightness = 20;
    tuned.invert = true;
    tuned.size = PictureSize{SizeKind::Pixels, 120, 90, 100};
    tuned.serpentine = true;
    struct Case
    {
        const char* name;
        Screen screen;
    };
    std::vector<Case> cases;
    // Each kind of EveryKind on its own, over the busy base for every other one.
    const std::vector<ScreenItem> every = EveryKind();
    // Odd indices get the busy base and even ones none: index 0 is drawn on nothing, index 1 over
    // BusyFrame().
    for (std::size_t i = 0; i < every.size(); ++i)
        cases.push_back({ItemKindName(every[i]),
                         Of({every[i]}, i % 2 ? std::optional(BusyFrame()) : std::nullopt)});
    // The installed text begins with "--at 0,0" to look like an option and carries a newline. The
    // last QR payload ends in a newline, a tab and a lone quote.
    cases.push_back({"texts a shell takes apart",
                     Of({Item({4, 10}, TextItem{shellBait}),
                         Item({4, 40}, Installed("--at 0,0 " + shellBait + "\nsecond line 'x'",
                                                 {TextAlign::Centre, 150, 200})),
                         Item({4, 150}, TextItem{"-a\nb\\\\"}),
                         Item({150, 150}, QrItem{shellBait + "\n\t" + "'", {}}),
                         Item({10, 200}, Pdf417Item{"$PATH '\"'", {}}, Blend::Opaque)})});
    // Every option set here must reach the command. The DataMatrix at {5000, -40} lies far off the
    // panel and must still render the same, which here means not at all.
    cases.push_back(
        {"symbols with options", Of({Item({10, 10}, Symbol(Symbology::Code128, "AB-'12'",
                                                           [](SymbolOptions& o) {
                                                               o.humanReadable = true;
                                                               o.barHeight = 40;
                                                           })),
                                     Item({200, 10}, Symbol(Symbology::QrCode, "q r",
                                                            [](SymbolOptions& o) {
                                                                o.errorCorrection = kQrLevelL;
                                                                o.leastVersion = 3;
                                                                o.moduleWidth = 3;
                                                            })),
                                     Item({10, 120},
                                          Symbol(Symbology::Pdf417, "rows",
                                                 [](SymbolOptions& o) {
                                                     o.columns = 3;
                                                     o.rowHeight = 6;
                                                     o.errorCorrection = 2;
                                                 }),
                                          Blend::Opaque),
                                     Item({220, 150}, Symbol(Symbology::Aztec, "az",
                                                             [](SymbolOptions& o) {
                                                                 o.errorCorrection = 3;
                                                                 o.rotation = 90;
                                                             })),
                                     Item({150, 200}, Symbol(Symbology::Itf, "1234")),
                                     Item({5000, -40}, Symbol(Symbology::DataMatrix, "far"))},
                                    BusyFrame())});
    {
        // A twelve-digit EAN-13 whose text uses an installed font instead of the default.
        SymbolItem ean = Symbol(Symbology::Ean13, "590123412345");
        ean.textFont = FontChoice::Installed("DejaVu Sans", 12);
        cases.push_back({"linear text in an installed font", Of({Item({20, 20}, ean)})});
    }
    // The picture starts 30 pixels left of the panel and opaquely covers part of the QR Code. The
    // line then runs from {300, 230} back to {0, 0} over both.
    cases.push_back({"a tuned picture over an opaque QR Code",
                     Of({Item({150, 20}, QrItem{"under", {}}),
                         Item({-30, 10}, Picture(PhotoBytes(160, 120), tuned), Blend::Opaque),
                         Item({300, 230}, FigureItem{FigureShape::Line, {-300, -230}})})});

    {
        // A picture whose name gives a kind the command reads otherwise goes by its content.
        PictureItem named = Picture(PhotoBytes(90, 60));
        // Only the name changes, to an upper-case ".BIN". The PNG bytes stay the same.
        named.source = SharedValue<PictureSource>(PictureSource{"scan.BIN", named.source->bytes});
        cases.push_back({"a picture named as a screen file", Of({Item({20, 30}, named)})});
    }

    for (const Case& c : cases) {
        const RenderCommandLine command = RenderCommandOf(c.screen, kNames);
        // When the command cannot say everything, the first unsaid reason is printed with the case
        // name.
        ASSERT_TRUE(command.Complete()) << c.name << ": " << command.unsaid.front();
        const ShellRun run = RunThroughShell(command);
        // On failure the full line and the program's standard error are printed, so the broken
        // word can be seen.
        ASSERT_EQ(run.exitCode, 0) << c.name << "\n" << command.line << "\n" << run.errors;
        EXPECT_EQ(run.output, Rendered(c.screen)) << c.name << "\n" << command.line;
    }
}

TEST(RenderCommandLine, WhatCannotBeSaidIsNamedAndTheRestStillRenders)
{
    // A one-line text holding a newline, which the command cannot express.
    TextItem oneLine("two\nlines");
    oneLine.oneLine = true;
    // Items 2 to 6 each hold something the command cannot say: a one-line text with a newline,
    // bytes beyond ASCII, an empty QR payload, a PDF417 payload with a NUL byte, and a place two
    // million pixels off.
    const Screen screen =
        Of({Item({10, 10}, TextItem{"kept"}), Item({10, 40}, oneLine),
            Item({10, 60}, TextItem{"caf\xc3\xa9"}), Item({10, 80}, QrItem{"", {}}),
            Item({10, 100}, Pdf417Item{std::string("a\0b", 3), {}}),
            Item({2'000'000, 0}, TextItem{"far"}), Item({10, 200}, QrItem{"kept too", {}})});
    const RenderCommandLine command = RenderCommandOf(screen, kNames);
    ASSERT_EQ(command.unsaid.size(), 5u);
    // Items are counted from 1 and named with their kind. rfind at position 0 tests that the
    // reason starts with that prefix and ": ".
    for (const std::string prefix :
         {"item 2 (text)", "item 3 (text)", "item 4 (qr)", "item 5 (pdf417)", "item 6 (text)"}) {
        const bool named =
            std::any_of(command.unsaid.begin(), command.unsaid.end(),
                        [&](const std::string& u) { return u.rfind(prefix + ": ", 0) == 0; });
        EXPECT_TRUE(named) << prefix;
    }
    const ShellRun run = RunThroughShell(command);
    ASSERT_EQ(run.exitCode, 0) << command.line << "\n" << run.errors;
    // The unsaid items are left out of the line, so the program renders only the first and last
    // items.
    EXPECT_EQ(run.output, Rendered(Of({Item({10, 10}, TextItem{"kept"}),
                                       Item({10, 200}, QrItem{"kept too", {}})})));
}

TEST(RenderCommandLine, TheBaseGoesToAFileOnlyWhenItIsNotBlank)
{
    // A white base adds nothing to the render, so it needs no file and no --base argument.
    EXPECT_TRUE(RenderCommandOf(Screen::OfRaster(WhiteFrame()), kNames).files.empty());
    const RenderCommandLine command = RenderCommandOf(Screen::OfRaster(BusyFrame()), kNames);
    ASSERT_EQ(command.files.size(), 1u);
    EXPECT_EQ(command.files[0].name, "screen-base.bin");
    // The base file comes after the output in the arguments.
    EXPECT_EQ(command.arguments, (std::vector<std::string>{"render", "--output=screen.bin",
                                                           "--base=screen-base.bin"}));
}

TEST(RenderCommandLine, WordsAreQuotedForTheShell)
{
    struct Case
    {
        std::string word, quoted;
    };
    // Words made only of characters the shell leaves alone come back unchanged. Any other word is
    // wrapped in single quotes, inside which $, backslash, newline and a leading ~ lose their
    // meaning. An embedded quote closes the quotes, adds \' and reopens them: it's becomes
    // 'it'\''s'. The empty word becomes '' so it stays one argument.
    for (const Case& c : {
             Case{"--at=-4,7", "--at=-4,7"},
             Case{"", "''"},
             Case{"a b", "'a b'"},
             Case{"it's", "'it'\\''s'"},
             Case{"$HOME", "'$HOME'"},
             Case{"a\nb", "'a\nb'"},
             Case{"\\", "'\\'"},
             Case{"~user", "'~user'"},
         })
        EXPECT_EQ(ShellQuoted(c.word), c.quoted) << c.word;
}

} // namespace
