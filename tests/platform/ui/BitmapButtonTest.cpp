// A picture button shows the picture of its state, or a plain square until it has them.
#include "platform/ui/BitmapButton.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The colour at the middle of the button's rendered image, with alpha masked off so it compares
// with the 0xRRGGBB fill colours.
QRgb CentreOf(BitmapButton& button)
{
    const QImage shown = button.grab().toImage();
    return shown.pixel(shown.width() / 2, shown.height() / 2) & 0xFFFFFF;
}

} // namespace

TEST(BitmapButton, ShowsThePictureOfItsState)
{
    QTemporaryDir dir;
    // One solid colour per picture file. The checks show U while up, D while down or chosen, and X
    // while disabled; F is written but never shown here.
    const std::pair<const char*, QRgb> pictures[] = {
        {"U", 0x102030}, {"D", 0x405060}, {"F", 0x708090}, {"X", 0xA0B0C0}};
    for (const auto& [suffix, colour] : pictures) {
        QImage image(20, 18, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(dir.filePath(QStringLiteral("DRAWLINE%1.png").arg(suffix))));
    }
    QWidget window;
    BitmapButton button(&window);
    // AutoLoad finds the files by their prefix and sizes the button to the pictures, 20 by 18, not
    // to the 23 by 23 given.
    ASSERT_TRUE(button.AutoLoad(dir.path(), "DRAWLINE", QSize(23, 23)));
    EXPECT_EQ(button.size(), QSize(20, 18));
    EXPECT_EQ(CentreOf(button), 0x102030u);
    button.setDown(true);
    EXPECT_EQ(CentreOf(button), 0x405060u);
    button.setDown(false);
    // Chosen, it stays down; a click does not change that.
    button.SetChosen(true);
    EXPECT_EQ(CentreOf(button), 0x405060u);
    button.click();
    EXPECT_TRUE(button.IsChosen());
    button.SetChosen(false);
    EXPECT_EQ(CentreOf(button), 0x102030u);
    // Once unchosen, a click does not make the button chosen.
    button.click();
    EXPECT_FALSE(button.IsChosen());
    button.setEnabled(false);
    EXPECT_EQ(CentreOf(button), 0xA0B0C0u);
}

TEST(BitmapButton, KeepsAPlainSquareWithoutPictures)
{
    QTemporaryDir dir;
    BitmapButton button;
    // With no files, AutoLoad fails and the button takes the given size, but it still renders.
    EXPECT_FALSE(button.AutoLoad(dir.path(), "DRAWERASE", QSize(23, 23)));
    EXPECT_FALSE(button.HasPictures());
    EXPECT_EQ(button.size(), QSize(23, 23));
    EXPECT_FALSE(button.grab().isNull());
}
