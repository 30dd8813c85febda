// "Import Picture" driven through its widgets as a user drives it: a picture loaded, the
// dithering switched, a slider moved key by key, the invert box clicked, a size typed, OK;
// Esc or Cancel, which give nothing; Reset, which brings back every default. What the
// dialog shows and hands back must be the picture layer's own result for the same file and
// choices.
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

TEST_F(ImportDialog, SizeSharpeningSerpentineAndLinearLightFromTheKeyboardAndMouse)
{
    auto dialog = Open(photoPath); // 1200 x 600
    EXPECT_FALSE(dialog->WidthBox()->isEnabled());
    EXPECT_FALSE(dialog->PercentBox()->isEnabled());
    // Floyd-Steinberg by the picture's choice: serpentine scanning is offered.
    EXPECT_TRUE(dialog->SerpentineBox()->isEnabled());

    // "Pixels", then a width of 100 typed over the old one: a 100 x 50 picture.
    dialog->SizeBox()->setFocus();
    QTest::keyClick(dialog->SizeBox(), Qt::Key_Down);
    EXPECT_EQ(dialog->SizeBox()->currentText(), "Pixels");
    EXPECT_TRUE(dialog->WidthBox()->isEnabled());
    dialog->WidthBox()->setFocus();
    dialog->WidthBox()->selectAll();
    QTest::keyClicks(dialog->WidthBox(), "100");
    EXPECT_EQ(dialog->Options().size, (PictureSize{SizeKind::Pixels, 100, 240, 100}));
    EXPECT_EQ(dialog->Result().width, 100);
    EXPECT_EQ(dialog->Result().height, 50);
    EXPECT_EQ(dialog->Result(), LayerResult(photoPath, dialog->Options()));
    ExpectShows(dialog->ResultView(), dialog->Result());

    // "Percent" and 10 typed: 120 x 60 whatever the fitting, which is then not offered.
    QTest::keyClick(dialog->SizeBox(), Qt::Key_Down);
    dialog->PercentBox()->setFocus();
    dialog->PercentBox()->selectAll();
    QTest::keyClicks(dialog->PercentBox(), "10");
    EXPECT_EQ(dialog->Options().size.kind, SizeKind::Percent);
    EXPECT_EQ(dialog->Options().size.percent, 10);
    EXPECT_FALSE(dialog->FitBox()->isEnabled());
    EXPECT_EQ(dialog->Result().width, 120);
    EXPECT_EQ(dialog->Result().height, 60);
    EXPECT_EQ(dialog->ResultView()->parentWidget()->property("title").toString(),
              "On the panel, 120 x 60");

    // Sharpening a page up, serpentine and linear light clicked.
    const MonoPicture plain = dialog->Result();
    QTest::keyClick(dialog->SharpenSlider(), Qt::Key_PageUp);
    EXPECT_EQ(dialog->Options().sharpen, 10);
    Click(dialog->SerpentineBox(), 0.1);
    Click(dialog->LinearBox(), 0.1);
    EXPECT_TRUE(dialog->Options().serpentine);
    EXPECT_TRUE(dialog->Options().linear);
    EXPECT_NE(dialog->Result(), plain);
    EXPECT_EQ(dialog->Result(), LayerResult(photoPath, dialog->Options()));
    ExpectShows(dialog->ResultView(), dialog->Result());

    // Bayer has no rows to walk: serpentine is not offered.
    dialog->DitherBox()->setFocus();
    QTest::keyClick(dialog->DitherBox(), Qt::Key_Down);
    QTest::keyClick(dialog->DitherBox(), Qt::Key_Down);
    EXPECT_EQ(dialog->DitherBox()->currentText(), "Bayer 8 x 8");
    EXPECT_FALSE(dialog->SerpentineBox()->isEnabled());

    QTest::keyClick(dialog.get(), Qt::Key_Return);
    ASSERT_TRUE(dialog->Chosen());
    EXPECT_EQ(dialog->Chosen()->options, dialog->Options());
}

TEST_F(ImportDialog, ResetBringsBackEveryDefaultAndThePreviewFollows)
{
    PictureOptions given;
    given.fit = FitMode::Fill;
    given.brightness = 40;
    given.contrast = -30;
    given.size = {SizeKind::Pixels, 200, 100, 100};
    given.sharpen = 80;
    given.linear = true;
    auto dialog = Open(photoPath, given);
    int resets = 0;
    QObject::connect(dialog.get(), &ImportPictureDialog::optionsReset, [&] { ++resets; });
    // More changes by hand: the threshold rule, a lower threshold, inverted, serpentine off.
    dialog->DitherBox()->setFocus();
    QTest::keyClick(dialog->DitherBox(), Qt::Key_Down);
    QTest::keyClick(dialog->ThresholdSlider(), Qt::Key_PageDown);
    Click(dialog->InvertBox(), 0.2);
    ASSERT_NE(dialog->Options(), PictureOptions{});
    const QImage before = dialog->ResultView()->pixmap().toImage();

    EXPECT_EQ(dialog->ResetButton()->text(), "&Reset");
    Click(dialog->ResetButton(), 0.4, 0.5);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(dialog->Options(), PictureOptions{});
    EXPECT_EQ(dialog->FitBox()->currentText(), "Fit");
    EXPECT_EQ(dialog->DitherBox()->currentText(), "Automatic (Floyd-Steinberg)");
    EXPECT_EQ(dialog->ThresholdSlider()->value(), 128);
    EXPECT_EQ(dialog->findChild<QSpinBox*>("thresholdValue")->value(), 128);
    EXPECT_EQ(dialog->BrightnessSlider()->value(), 0);
    EXPECT_EQ(dialog->findChild<QSpinBox*>("brightnessValue")->value(), 0);
    EXPECT_EQ(dialog->ContrastSlider()->value(), 0);
    EXPECT_FALSE(dialog->InvertBox()->isChecked());
    EXPECT_EQ(dialog->SizeBox()->currentText(), "Panel");
    EXPECT_EQ(dialog->WidthBox()->value(), 320);
    EXPECT_EQ(dialog->SharpenSlider()->value(), 0);
    EXPECT_FALSE(dialog->SerpentineBox()->isChecked());
    EXPECT_FALSE(dialog->LinearBox()->isChecked());
    EXPECT_FALSE(dialog->ThresholdSlider()->isEnabled());
    // The preview is the default result, and the original is drawn for the default fitting.
    EXPECT_EQ(dialog->Result(), LayerResult(photoPath, PictureOptions{}));
    ExpectShows(dialog->ResultView(), dialog->Result());
    EXPECT_NE(dialog->ResultView()->pixmap().toImage(), before);
    const QImage originalAfterReset = dialog->OriginalView()->pixmap().toImage();
    auto fresh = Open(photoPath);
    EXPECT_EQ(originalAfterReset, fresh->OriginalView()->pixmap().toImage());

    // The dialog still works after it: a key moves the brightness from the default.
    QTest::keyClick(dialog->BrightnessSlider(), Qt::Key_Right);
    EXPECT_EQ(dialog->Options().brightness, 1);
    // Alt+R is Reset too.
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    QTest::keyClick(dialog->BrightnessSlider(), Qt::Key_R, Qt::AltModifier);
    // A mnemonic presses the button for a moment before it clicks.
    EXPECT_TRUE(QTest::qWaitFor([&] { return resets == 2; }, 2000));
    EXPECT_EQ(dialog->Options(), PictureOptions{});
    EXPECT_TRUE(dialog->isVisible());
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
    given.size = {SizeKind::Pixels, 160, 90, 30};
    given.sharpen = 55;
    given.serpentine = true;
    given.linear = true;
    auto dialog = Open(photoPath, given);
    EXPECT_EQ(dialog->FitBox()->currentText(), "Stretch");
    EXPECT_EQ(dialog->DitherBox()->currentText(), "Bayer 8 x 8");
    EXPECT_EQ(dialog->ThresholdSlider()->value(), 77);
    EXPECT_EQ(dialog->BrightnessSlider()->value(), 25);
    EXPECT_EQ(dialog->ContrastSlider()->value(), -40);
    EXPECT_TRUE(dialog->InvertBox()->isChecked());
    EXPECT_EQ(dialog->SizeBox()->currentText(), "Pixels");
    EXPECT_EQ(dialog->WidthBox()->value(), 160);
    EXPECT_EQ(dialog->HeightBox()->value(), 90);
    EXPECT_EQ(dialog->PercentBox()->value(), 30);
    EXPECT_EQ(dialog->SharpenSlider()->value(), 55);
    EXPECT_TRUE(dialog->SerpentineBox()->isChecked());
    EXPECT_TRUE(dialog->LinearBox()->isChecked());
    EXPECT_EQ(dialog->Options(), given);
    EXPECT_EQ(dialog->Result(), LayerResult(photoPath, given));
}

} // namespace
