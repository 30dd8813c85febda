// The option names the settings and the command line use, and their ranges.
#include <gtest/gtest.h>

#include "picture/PictureOptions.h"

namespace {

// Every listed mode's name must parse back to that mode, keeping the names and the parser in step.
TEST(PictureOptions, NamesReadBackAsTheirModes)
{
    for (FitMode mode : {FitMode::Fit, FitMode::Fill, FitMode::Stretch, FitMode::Original})
        EXPECT_EQ(ParseFitMode(FitModeName(mode)), mode);
    for (DitherMode mode : {DitherMode::Threshold, DitherMode::Bayer, DitherMode::FloydSteinberg,
                            DitherMode::Atkinson})
        EXPECT_EQ(ParseDitherMode(DitherModeName(mode)), mode);
    EXPECT_EQ(ParseFitMode("stretch"), FitMode::Stretch);
    EXPECT_EQ(ParseDitherMode("floyd-steinberg"), DitherMode::FloydSteinberg);
    // Capitalised, shortened and digit-suffixed names are refused, and so is "auto", which only
    // ParseDitherChoice accepts.
    for (const char* unknown : {"", "Fit", "zoom", "floyd", "bayer8", "auto"}) {
        EXPECT_FALSE(ParseFitMode(unknown)) << unknown;
        EXPECT_FALSE(ParseDitherMode(unknown)) << unknown;
    }
}

TEST(PictureOptions, AutoLeavesTheDitheringToThePicture)
{
    // The choice starts at Bayer, so "auto" must clear it to nullopt. The refused "dots" then
    // leaves Atkinson in place.
    std::optional<DitherMode> choice = DitherMode::Bayer;
    EXPECT_TRUE(ParseDitherChoice("auto", choice));
    EXPECT_FALSE(choice);
    EXPECT_TRUE(ParseDitherChoice("atkinson", choice));
    EXPECT_EQ(choice, DitherMode::Atkinson);
    EXPECT_FALSE(ParseDitherChoice("dots", choice));
    EXPECT_EQ(choice, DitherMode::Atkinson);
    EXPECT_EQ(DitherChoiceName(std::nullopt), "auto");

    PictureOptions options;
    // With dither unset, the flag decides: true gives Threshold and false gives FloydSteinberg. A
    // set Bayer overrides the flag.
    EXPECT_EQ(ResolveDither(options, true), DitherMode::Threshold);
    EXPECT_EQ(ResolveDither(options, false), DitherMode::FloydSteinberg);
    options.dither = DitherMode::Bayer;
    EXPECT_EQ(ResolveDither(options, true), DitherMode::Bayer);
}

TEST(PictureOptions, NumbersAreBroughtIntoRange)
{
    PictureOptions options;
    // Each value lies just past its range, so the results show the bounds: 255 for threshold, -100
    // for brightness and 100 for contrast.
    options.threshold = 300;
    options.brightness = -101;
    options.contrast = 1000;
    const PictureOptions clamped = ClampOptions(options);
    EXPECT_EQ(clamped.threshold, 255);
    EXPECT_EQ(clamped.brightness, -100);
    EXPECT_EQ(clamped.contrast, 100);
    // The defaults are already in range and come back unchanged.
    EXPECT_EQ(ClampOptions(PictureOptions{}), PictureOptions{});
}

} // namespace
