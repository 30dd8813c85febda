// The command line's words and numbers, and JSON text that stays valid whatever the board
// says.
#include "cli/ArgReader.h"
#include "cli/CliMain.h"
#include "cli/CliNumbers.h"
#include "cli/JsonText.h"
#include "cli/PictureArgs.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sstream>

TEST(CliNumbers, WholeWordsWithinTheirRange)
{
    struct Case
    {
        const char* text;
        bool ok;
    };
    int value = 0;
    // Range is inclusive, 0 to 3: "3" and "+3" pass, "-1" and "4" fall outside, and trailing text,
    // a leading space or an empty word are refused. The 20-digit word is refused rather than
    // wrapped into range.
    for (const Case& c : {Case{"3", true}, Case{"+3", true}, Case{"0", true}, Case{"-1", false},
                          Case{"4", false}, Case{"3x", false}, Case{" 3", false}, Case{"", false},
                          Case{"99999999999999999999", false}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseIntIn(c.text, 0, 3, value), c.ok);
    }

    Point p;
    EXPECT_TRUE(ParsePoint("10,20", 0, 319, 0, 239, p));
    EXPECT_EQ(p, (Point{10, 20}));
    // A space after the comma and a negative x are accepted when they lie inside that axis's own
    // range.
    EXPECT_TRUE(ParsePoint("-5, 7", -10, 10, 0, 10, p));
    EXPECT_EQ(p, (Point{-5, 7}));
    // Refused: a single number, three numbers, another separator, non-digits, x=320 outside
    // 0..319, y=240 outside 0..239, and empty parts.
    for (const char* bad : {"10", "10,20,30", "10;20", "a,b", "320,0", "0,240", ",", "1,"})
        EXPECT_FALSE(ParsePoint(bad, 0, 319, 0, 239, p)) << bad;

    // An optional 0x or 0X prefix, digits in either case: "ff" gives 255, "0x1F" gives 31.
    for (const auto& [text, expected] :
         {std::pair{"0", 0}, {"ff", 255}, {"0x1F", 31}, {"0X0a", 10}, {"A", 10}}) {
        EXPECT_TRUE(ParseHexByte(text, value)) << text;
        EXPECT_EQ(value, expected) << text;
    }
    // "100" and "0x123" are above 255; a prefix alone, an x without a 0, a sign or a non-hex
    // letter is refused.
    for (const char* bad : {"100", "0x", "x1", "-1", "g", "", "0x123"})
        EXPECT_FALSE(ParseHexByte(bad, value)) << bad;

    float volts = 0;
    for (const auto& [text, expected] :
         {std::pair{"-2.93", -2.93f}, {"0", 0.0f}, {"-5", -5.0f}, {"-.5", -0.5f}}) {
        EXPECT_TRUE(ParseDecimal(text, volts)) << text;
        EXPECT_FLOAT_EQ(volts, expected) << text;
    }
    // Only a plain dot decimal passes: a comma, an exponent, an empty word, a lone or doubled
    // sign, "nan" or a trailing space is refused.
    for (const char* bad : {"-2,93", "1e-2", "", "-", "nan", "-2.9 ", "--2"})
        EXPECT_FALSE(ParseDecimal(bad, volts)) << bad;
}

TEST(ArgReader, OptionsValuesAndWhatFollowsADoubleDash)
{
    ArgReader args({"--link=sim", "-2.5", "-o", "out.png", "--text", "--json", "--", "--at"});
    GlobalOptions options;
    std::string error, value;
    // OptionName gives the part before '=', and TakeGlobal takes the value attached after it.
    ASSERT_TRUE(args.AtOption());
    EXPECT_EQ(args.OptionName(), "--link");
    EXPECT_TRUE(args.TakeGlobal(options, error));
    EXPECT_EQ(options.link, "sim");
    // A negative number is a value.
    EXPECT_FALSE(args.AtOption());
    EXPECT_EQ(args.TakeWord(), "-2.5");
    EXPECT_TRUE(args.AtOption());
    // TakeOptionValue takes the option word and the word after it together: "-o" and "out.png".
    EXPECT_TRUE(args.TakeOptionValue(value, error));
    EXPECT_EQ(value, "out.png");
    // An option's value is the next word, whatever it looks like.
    EXPECT_TRUE(args.TakeOptionValue(value, error));
    EXPECT_EQ(value, "--json");
    // "--json" was taken as --text's value, so it never set the global flag.
    EXPECT_FALSE(options.json);
    // After "--" every word is a value.
    EXPECT_FALSE(args.AtOption());
    EXPECT_EQ(args.TakeWord(), "--at");
    EXPECT_TRUE(args.AtEnd());

    ArgReader missing({"--serial"});
    // An option that needs a value at the end of the words fails, with a message naming the
    // option.
    EXPECT_FALSE(missing.TakeGlobal(options, error));
    EXPECT_EQ(error, "--serial needs a value");
    ArgReader flag({"--json=yes"});
    error.clear();
    // A flag given with "=value" is refused rather than the value ignored.
    EXPECT_FALSE(flag.TakeGlobal(options, error));
    EXPECT_EQ(error, "--json takes no value");
}

TEST(PictureArgs, TheNewChoicesAndWhatIsRefused)
{
    ArgReader args(
        {"--size", "200x150", "--sharpen", "75", "--serpentine", "--linear", "--size=40%"});
    PictureArgs picture;
    std::string error;
    // Every word here is a picture option, so the loop takes them all until the reader is at its
    // end.
    while (!args.AtEnd()) {
        ASSERT_TRUE(IsPictureOption(args.OptionName())) << args.OptionName();
        ASSERT_TRUE(TakePictureOption(args, picture, error)) << error;
    }
    EXPECT_TRUE(picture.given);
    // The last size given counts; the box typed before it is kept for nothing else.
    EXPECT_EQ(picture.options.size, (PictureSize{SizeKind::Percent, 200, 150, 40}));
    EXPECT_EQ(picture.options.sharpen, 75);
    EXPECT_TRUE(picture.options.serpentine);
    EXPECT_TRUE(picture.options.linear);

    // Each case is beyond a limit in the message: 400x300 is over 320 by 240, 0% is under 1%, 600
    // is over 500. A flag with a value, or an option with no value, is refused too.
    const std::pair<std::vector<std::string>, std::string> refused[] = {
        {{"--size", "400x300"},
         "--size takes panel, WIDTHxHEIGHT (1 to 320 by 1 to 240) or PERCENT% (1% to 400%), "
         "not '400x300'"},
        {{"--size", "0%"},
         "--size takes panel, WIDTHxHEIGHT (1 to 320 by 1 to 240) or PERCENT% (1% to 400%), "
         "not '0%'"},
        {{"--sharpen", "600"}, "--sharpen takes a whole number from 0 to 500, not '600'"},
        {{"--linear=1"}, "--linear takes no value"},
        {{"--size"}, "--size needs a value"},
    };
    for (const auto& [words, message] : refused) {
        ArgReader bad(words);
        PictureArgs kept;
        std::string why;
        EXPECT_FALSE(TakePictureOption(bad, kept, why)) << words.front();
        EXPECT_EQ(why, message);
        // A refused option leaves the options exactly as default-made.
        EXPECT_EQ(kept.options, PictureOptions{});
    }
}

TEST(JsonText, AnyTextGivesValidJson)
{
    // Quotes, backslashes, control bytes, and bytes that are not UTF-8 (a board's version
    // text may hold anything).
    const std::string texts[] = {"v1.2.0",
                                 "say \"hi\"",
                                 "a\\b",
                                 "tab\there\nnew",
                                 std::string("\x01\x1f\x7f", 3),
                                 std::string("\xff\xc3", 2),
                                 ""};
    for (const std::string& text : texts) {
        // Add calls chain on one object; Text gives the finished JSON as a std::string for Qt to
        // parse.
        const std::string json = JsonObject().Add("status", text).Add("n", 42).Text();
        QJsonParseError error;
        const QJsonDocument document =
            QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
        // Parsing with Qt proves the quotes, backslashes and control bytes were escaped.
        ASSERT_EQ(error.error, QJsonParseError::NoError) << json;
        const QString back = document.object()["status"].toString();
        // Every byte comes back as the character of the same number.
        ASSERT_EQ(back.size(), static_cast<qsizetype>(text.size())) << json;
        // With "\xff" coming back as U+00FF, each byte maps to the code point of its own value
        // rather than being read as UTF-8.
        for (std::size_t i = 0; i < text.size(); ++i)
            EXPECT_EQ(back[static_cast<qsizetype>(i)].unicode(),
                      static_cast<unsigned char>(text[i]));
        EXPECT_EQ(document.object()["n"].toInt(), 42);
    }
}

TEST(CliHelp, HelpAndVersionAfterAnyOptionAndACommandsOwnHelp)
{
    // Each run gets fresh streams and context; only standard output is kept, along with the exit
    // code.
    const auto run = [](const std::vector<std::string>& words, std::string& out) {
        std::ostringstream o, e;
        CliContext context(o, e);
        const int code = RunCli(words, context);
        out = o.str();
        return code;
    };
    struct Case
    {
        std::vector<std::string> words;
        std::string begins;
    };
    // Help is found as --help, -h or the word help, even after global options. After a command
    // word it gives that command's own usage, and "pmic write --help" gives the pmic usage, which
    // begins with "pmic read". --version wins wherever it appears.
    const Case cases[] = {
        {{"--help"}, "Usage: quillon-cli [--link"},
        {{"-h"}, "Usage: quillon-cli [--link"},
        {{"help"}, "Usage: quillon-cli [--link"},
        {{"--link", "sim", "--json", "--help"}, "Usage: quillon-cli [--link"},
        {{"send", "--help"}, "Usage: quillon-cli send FILE"},
        {{"--quiet", "render", "-h"}, "Usage: quillon-cli render -o OUT"},
        {{"help", "icon"}, "Usage: quillon-cli icon store SLOT FILE"},
        {{"pmic", "write", "--help"}, "Usage: quillon-cli pmic read"},
        {{"--version"}, "quillon-cli 0.1.0\n"},
        {{"--json", "--version"}, "quillon-cli 0.1.0\n"},
        {{"--link", "sim", "--quiet", "--version"}, "quillon-cli 0.1.0\n"},
        {{"crc", "--version"}, "quillon-cli 0.1.0\n"},
    };
    std::string out;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.front() + " " + c.words.back());
        EXPECT_EQ(run(c.words, out), 0);
        // rfind with a start of 0 only matches at position 0, so this is a starts-with check.
        EXPECT_EQ(out.rfind(c.begins, 0), 0u) << out.substr(0, 80);
    }
    // As a value, "-h" is a text like any other.
    QTemporaryDir dir;
    const std::string png = dir.filePath("h.png").toStdString();
    EXPECT_EQ(run({"render", "-o", png, "--text", "-h"}, out), 0);
    // The render ran and printed its path, so "-h" was taken as the text and not as a help
    // request.
    EXPECT_EQ(out, "rendered " + png + "\n");
}
