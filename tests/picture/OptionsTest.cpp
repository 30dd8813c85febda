// The option names the settings and the command line use, and their ranges.
#include <gtest/gtest.h>

#include "picture/PictureOptions.h"

namespace {

// Each mode's name must parse back to that same mode, so the name table and the parser stay in
// step when a mode is added.
TEST(PictureOptions, NamesReadBackAsTheirModes)
{
    for (FitMode mode : {FitMode::Fit, FitMode::Fill, FitMode::Stretch, FitMode::Original})
        EXPECT_EQ(ParseFitMode(FitModeName(mode)), mode);
    for (DitherMode mode : {DitherMode::Threshold, DitherMode::Bayer, DitherMode::FloydSteinberg,
                            DitherMode::Atkinson})
        EXPECT_EQ(ParseDitherMode(DitherModeName(mode)), mode);
    EXPECT_EQ(ParseFitMode("stretch"), FitMode::Stretch);
    EXPECT_EQ(ParseDitherMode("floyd-steinberg"), DitherMode::FloydSteinberg);
    // A capitalised name, a prefix of a name ("floyd"), a name with digits added ("bayer8") and
    // "auto" are all refused by both parsers; only ParseDitherChoice takes "auto".
    for (const char* unknown : {"", "Fit", "zoom", "floyd", "bayer8", "auto"}) {
        EXPECT_FALSE(ParseFitMode(unknown)) << unknown;
        EXPECT_FALSE(ParseDitherMode(unknown)) << unknown;
    }
}

TEST(PictureOptions, AutoLeavesTheDitheringToThePicture)
{
    // The choice starts at Bayer, so "auto" must actively clear it to nullopt rather than leave it
    // alone.
    std::optional<DitherMode> choice = DitherMode::Bayer;
    EXPECT_TRUE(ParseDitherChoice("auto", choice));
    EXPECT_FALSE(choice);
    EXPECT_TRUE(ParseDitherChoice("atkinson", choice));
    EXPECT_EQ(choice, DitherMode::Atkinson);
    // A refused text returns false and leaves the earlier choice, Atkinson, in place.
    EXPECT_FALSE(ParseDitherChoice("dots", choice));
    EXPECT_EQ(choice, DitherMode::Atkinson);
    EXPECT_EQ(DitherChoiceName(std::nullopt), "auto");

    PictureOptions options;
    // With dither left unset, ResolveDither picks by its second argument: true gives Threshold and
    // false gives FloydSteinberg. A set mode wins either way.
    EXPECT_EQ(ResolveDither(options, true), DitherMode::Threshold);
    EXPECT_EQ(ResolveDither(options, false), DitherMode::FloydSteinberg);
    options.dither = DitherMode::Bayer;
    EXPECT_EQ(ResolveDither(options, true), DitherMode::Bayer);
}

TEST(PictureOptions, SizesAreNamedAsTheyAreTyped)
{
    struct Named
    {
        const char* name;
        SizeKind kind;
        int width, height, percent;
    };
    // Each name parses to the listed size, and PictureSizeName writes it back unchanged. Pixel
    // sizes reach up to 320x240, and percents run up to 400.
    const Named good[] = {
        {"panel", SizeKind::Panel, 320, 240, 100}, {"200x150", SizeKind::Pixels, 200, 150, 100},
        {"1x1", SizeKind::Pixels, 1, 1, 100},      {"320x240", SizeKind::Pixels, 320, 240, 100},
        {"50%", SizeKind::Percent, 320, 240, 50},  {"400%", SizeKind::Percent, 320, 240, 400},
    };
    for (const Named& n : good) {
        PictureSize size;
        ASSERT_TRUE(ParsePictureSize(n.name, size)) << n.name;
        EXPECT_EQ(size, (PictureSize{n.kind, n.width, n.height, n.percent})) << n.name;
        EXPECT_EQ(PictureSizeName(size), n.name);
    }
    // A kind not chosen keeps its numbers.
    PictureSize size;
    // Parsing "25%" after "120x90" changes only the kind and the percent, giving {Percent, 120,
    // 90, 25}.
    ASSERT_TRUE(ParsePictureSize("120x90", size));
    ASSERT_TRUE(ParsePictureSize("25%", size));
    EXPECT_EQ(size, (PictureSize{SizeKind::Percent, 120, 90, 25}));
    // Refused: zero or oversized sides, missing or signed numbers, spaces, 0% and over 400%,
    // fractions, an overflowing percent and words.
    for (const char* bad :
         {"", "Panel", "0x10", "321x10", "10x241", "10x", "x10", "10 x 10", "-5x10", "+5x10",
          "10x10x", "0%", "401%", "%", "50 %", "1.5%", "99999999999%", "ten%"}) {
        // Parsing into a copy shows that a refused text leaves every field of the target as it
        // was.
        PictureSize kept = size;
        EXPECT_FALSE(ParsePictureSize(bad, kept)) << bad;
        EXPECT_EQ(kept, size) << bad;
    }
}

TEST(PictureOptions, NumbersAreBroughtIntoRange)
{
    PictureOptions options;
    options.threshold = 300;
    options.brightness = -101;
    options.contrast = 1000;
    options.sharpen = 501;
    // {Pixels, 0, 999, 0} clamps to {Pixels, 1, 240, 1}: the width rises to 1, the height falls to
    // the panel's 240, and the percent rises to 1.
    options.size = {SizeKind::Pixels, 0, 999, 0};
    const PictureOptions clamped = ClampOptions(options);
    EXPECT_EQ(clamped.threshold, 255);
    EXPECT_EQ(clamped.brightness, -100);
    EXPECT_EQ(clamped.contrast, 100);
    EXPECT_EQ(clamped.sharpen, 500);
    EXPECT_EQ(clamped.size, (PictureSize{SizeKind::Pixels, 1, 240, 1}));
    // The default options are already in range, so clamping them changes nothing.
    EXPECT_EQ(ClampOptions(PictureOptions{}), PictureOptions{});
}

} // namespace
