// "Import Picture" driven through its widgets as a user drives it: a picture loaded, the
// dithering switched, a slider moved key by key, the invert box clicked, OK; and Esc or
// Cancel, which give nothing. What the dialog shows and hands back must be the picture
// layer's own result for the same file and choices.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include "picture/PictureImport.h"
#include "picture/PictureSupport.h"
#include "window/picture/ImportPictureDialog.h"

namespace {

class ImportDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        photoPath = WritePicture(dir, "photo.jpg", PhotoLike(1200, 600), "jpeg", 90);
        logoPath = WritePicture(dir, "logo.png", ImageOfMono(MarkedMono(160, 120)), "png");
    }

    static QImage ImageOfMono(const MonoPicture& mono)
    {
        QImage image(mono.width, mono.height, QImage::Format_RGB32);
        for (int y = 0; y < mono.height; ++y)
            for (int x = 0; x < mono.width; ++x)
                image.setPixel(x, y, mono.IsWhite(x, y) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        return image;
    }

    std::unique_ptr<ImportPictureDialog> Open(const std::string& path,
                                              const PictureOptions& options = {})
    {
        PictureImport picture = PictureImport::Open(path, options.fit);
        EXPECT_TRUE(picture.Ok()) << picture.ProblemMessage();
        auto dialog = std::make_unique<ImportPictureDialog>(std::move(picture), options);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }

    // The layer's result for the file, computed on its own.
    static MonoPicture LayerResult(const std::string& path, const PictureOptions& options)
    {
        return PictureImport::Open(path, options.fit).Convert(options);
    }

    // The result view shows exactly the picture's pixels, centred on the panel-sized field.
    static void ExpectShows(const QLabel* view, const MonoPicture& picture)
    {
        const QImage shown = view->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), QSize(320, 240));
        const int left = (320 - picture.width) / 2;
        const int top = (240 - picture.height) / 2;
        int wrong = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const QRgb expected = picture.IsWhite(x, y) ? 0xFFFFFFFF : 0xFF000000;
                wrong += shown.pixel(left + x, top + y) != expected;
            }
        EXPECT_EQ(wrong, 0);
    }

    static void Click(QWidget* widget, double fx = 0.5, double fy = 0.5)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {},
                          QPoint(static_cast<int>(widget->width() * fx),
                                 static_cast<int>(widget->height() * fy)));
    }

    QTemporaryDir dir;
    std::string photoPath;
    std::string logoPath;
};

TEST_F(ImportDialog, ChoicesMadeThroughTheWidgetsGiveTheLayersResult)
{
    auto dialog = Open(photoPath);
    EXPECT_EQ(dialog->windowTitle(), "Import Picture");
    // A photograph: Floyd-Steinberg by default, the threshold of no use.
    EXPECT_EQ(dialog->DitherBox()->currentText(), "Automatic (Floyd-Steinberg)");
    EXPECT_FALSE(dialog->ThresholdSlider()->isEnabled());
    EXPECT_EQ(dialog->Result(), LayerResult(photoPath, PictureOptions{}));
    ExpectShows(dialog->ResultView(), dialog->Result());
    EXPECT_EQ(dialog->Result().width, 320);
    EXPECT_EQ(dialog->Result().height, 160);

    // The dithering: down the list with the keyboard to "Threshold", then "Bayer 8 x 8".
    dialog->DitherBox()->setFocus();
    QTest::keyClick(dialog->DitherBox(), Qt::Key_Down);
    EXPECT_EQ(dialog->DitherBox()->currentText(), "Threshold");
    EXPECT_TRUE(dialog->ThresholdSlider()->isEnabled());

    // The threshold moved key by key; the result follows each step.
    PictureOptions expected;
    expected.dither = DitherMode::Threshold;
    dialog->ThresholdSlider()->setFocus();
    for (int step = 1; step <= 6; ++step) {
        QTest::keyClick(dialog->ThresholdSlider(), Qt::Key_Right);
        expected.threshold = 128 + step;
        ASSERT_EQ(dialog->Options(), expected);
        EXPECT_EQ(dialog->Result(), LayerResult(photoPath, expected)) << "step " << step;
    }
    ExpectShows(dialog->ResultView(), dialog->Result());
    auto* spin = dialog->findChild<QSpinBox*>("thresholdValue");
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->value(), 134);

    // Brightness a page down, the picture inverted with a click, then Atkinson.
    QTest::keyClick(dialog->BrightnessSlider(), Qt::Key_PageDown);
    Click(dialog->InvertBox(), 0.2);
    dialog->DitherBox()->setFocus();
    QTest::keyClick(dialog->DitherBox(), Qt::Key_Down);
    QTest::keyClick(dialog->DitherBox(), Qt::Key_Down);
    QTest::keyClick(dialog->DitherBox(), Qt::Key_Down);
    EXPECT_EQ(dialog->DitherBox()->currentText(), "Atkinson");
    expected.dither = DitherMode::Atkinson;
    expected.brightness = -10;
    expected.invert = true;
    EXPECT_EQ(dialog->Options(), expected);
    ExpectShows(dialog->ResultView(), dialog->Result());

    Click(dialog->Buttons()->button(QDialogButtonBox::Ok), 0.3, 0.6);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const std::optional<ImportedPicture> chosen = dialog->Chosen();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->options, expected);
    EXPECT_EQ(chosen->picture, LayerResult(photoPath, expected));
}

TEST_F(ImportDialog, FittingFollowsTheComboAndTheOriginalIsShownAlike)
{
    auto dialog = Open(photoPath);
    const QImage fitShown = dialog->OriginalView()->pixmap().toImage();
    dialog->FitBox()->setFocus();
    QTest::keyClick(dialog->FitBox(), Qt::Key_Down); // "Fill"
    EXPECT_EQ(dialog->FitBox()->currentText(), "Fill");
    EXPECT_EQ(dialog->Options().fit, FitMode::Fill);
    EXPECT_EQ(dialog->Result().width, 320);
    EXPECT_EQ(dialog->Result().height, 240);
    PictureOptions fill;
    fill.fit = FitMode::Fill;
    EXPECT_EQ(dialog->Result(), LayerResult(photoPath, fill));
    // The original is drawn anew for the new window: it now covers the whole field.
    const QImage fillShown = dialog->OriginalView()->pixmap().toImage();
    EXPECT_NE(fillShown, fitShown);
    EXPECT_NE(fitShown.pixel(160, 5), fillShown.pixel(160, 5));
}

TEST_F(ImportDialog, ABlackAndWhitePictureIsThresholdedAndUnchanged)
{
    PictureOptions original;
    original.fit = FitMode::Original;
    auto dialog = Open(logoPath, original);
    EXPECT_EQ(dialog->DitherBox()->currentText(), "Automatic (Threshold)");
    EXPECT_TRUE(dialog->ThresholdSlider()->isEnabled());
    EXPECT_EQ(dialog->Result(), MarkedMono(160, 120));
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    ASSERT_TRUE(dialog->Chosen());
    EXPECT_EQ(dialog->Chosen()->picture, MarkedMono(160, 120));
}

TEST_F(ImportDialog, EscAndCancelGiveNothing)
{
    auto dialog = Open(photoPath);
    QTest::keyClick(dialog->ThresholdSlider(), Qt::Key_Left);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->Chosen());

    auto again = Open(photoPath);
    Click(again->Buttons()->button(QDialogButtonBox::Cancel), 0.7, 0.4);
    EXPECT_EQ(again->result(), QDialog::Rejected);
    EXPECT_FALSE(again->Chosen());
}

TEST_F(ImportDialog, RemembersChoicesItWasGiven)
{
    PictureOptions given;
    given.fit = FitMode::Stretch;
    given.dither = DitherMode::Bayer;
    given.threshold = 77;
    given.brightness = 25;
    given.contrast = -40;
    given.invert = true;
    auto dialog = Open(photoPath, given);
    EXPECT_EQ(dialog->FitBox()->currentText(), "Stretch");
    EXPECT_EQ(dialog->DitherBox()->currentText(), "Bayer 8 x 8");
    EXPECT_EQ(dialog->ThresholdSlider()->value(), 77);
    EXPECT_EQ(dialog->BrightnessSlider()->value(), 25);
    EXPECT_EQ(dialog->ContrastSlider()->value(), -40);
    EXPECT_TRUE(dialog->InvertBox()->isChecked());
    EXPECT_EQ(dialog->Options(), given);
    EXPECT_EQ(dialog->Result(), LayerResult(photoPath, given));
}

} // namespace
