// The picture import's choices kept in the settings: written and read back, and a
// hand-edited section that holds nonsense.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/settings/SettingsStore.h"
#include "window/picture/PictureSettings.h"

namespace {

TEST(PictureSettings, ChoicesComeBackAsTheyWereSaved)
{
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath("quillon.ini").toStdString());
    // A store with no Picture section gives the default options.
    EXPECT_EQ(LoadPictureOptions(settings), PictureOptions{});

    PictureOptions chosen;
    chosen.fit = FitMode::Fill;
    chosen.dither = DitherMode::Atkinson;
    chosen.threshold = 90;
    chosen.brightness = -35;
    chosen.contrast = 60;
    chosen.invert = true;
    chosen.size = {SizeKind::Percent, 200, 100, 35};
    chosen.sharpen = 120;
    chosen.serpentine = true;
    chosen.linear = true;
    ASSERT_TRUE(SavePictureOptions(settings, chosen));
    // Choices are stored as words, and the size as percentage text, rather than as numbers.
    EXPECT_EQ(settings.GetProfileString("Picture", "Dither"), "atkinson");
    EXPECT_EQ(settings.GetProfileString("Picture", "Fit"), "fill");
    EXPECT_EQ(settings.GetProfileString("Picture", "Size"), "35%");

    // Read by a new store, as at the next start.
    SettingsStore again(dir.filePath("quillon.ini").toStdString());
    EXPECT_EQ(LoadPictureOptions(again), chosen);

    // "auto" is kept as a choice of its own.
    chosen.dither.reset();
    ASSERT_TRUE(SavePictureOptions(again, chosen));
    EXPECT_EQ(again.GetProfileString("Picture", "Dither"), "auto");
    EXPECT_EQ(LoadPictureOptions(again), chosen);
}

TEST(PictureSettings, NonsenseGivesDefaultsAndNumbersAreKeptInRange)
{
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath("quillon.ini").toStdString());
    // These values are written straight into the store, bypassing SavePictureOptions.
    settings.WriteProfileString("Picture", "Fit", "zoom");
    settings.WriteProfileString("Picture", "Dither", "Floyd");
    settings.WriteProfileString("Picture", "Threshold", "300");
    settings.WriteProfileString("Picture", "Brightness", "12abc");
    settings.WriteProfileString("Picture", "Contrast", "-250");
    settings.WriteProfileString("Picture", "Invert", "yes");
    settings.WriteProfileString("Picture", "Size", "500x20");
    settings.WriteProfileString("Picture", "SizeWidth", "0");
    settings.WriteProfileString("Picture", "Sharpen", "9000");
    settings.WriteProfileString("Picture", "Serpentine", "on");
    const PictureOptions read = LoadPictureOptions(settings);
    // Unknown words fall back: fit to Fit, dither to none, and "yes" and "on" to false.
    EXPECT_EQ(read.fit, FitMode::Fit);
    EXPECT_FALSE(read.dither);
    // Numbers are clamped: threshold 300 becomes 255, contrast -250 becomes -100, and sharpen 9000
    // becomes 500. "12abc" gives 0, not 12.
    EXPECT_EQ(read.threshold, 255);
    EXPECT_EQ(read.brightness, 0);
    EXPECT_EQ(read.contrast, -100);
    EXPECT_FALSE(read.invert);
    // An unreadable Size reads back as Panel at 100 percent, and a SizeWidth of 0 is raised to 1.
    EXPECT_EQ(read.size, (PictureSize{SizeKind::Panel, 1, 240, 100}));
    EXPECT_EQ(read.sharpen, 500);
    EXPECT_FALSE(read.serpentine);
}

} // namespace
