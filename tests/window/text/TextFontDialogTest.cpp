// Text mode's "Font..." dialog driven as a user drives it: a family typed over the one shown,
// a size typed, Bold clicked, the alignment chosen by the arrow keys, spacing and wrap typed,
// OK; Esc. What it hands back is the value the controls show, and the sample is the text as
// the text layout sets it.
#include "window/text/TextFontDialog.h"

#include "text/TextLayout.h"
#include "window/text/FontChoiceWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<TextFontDialog> Open(const TextFormat& format, const std::string& text)
{
    auto dialog = std::make_unique<TextFontDialog>(format, text);
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    return dialog;
}

void Click(QWidget* widget)
{
    const int width = std::min(widget->width(), widget->sizeHint().width());
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(width * 4 / 10, widget->height() / 2));
}

// Selects all of a box that takes typing and types text over it.
void TypeOver(QWidget* box, const QString& text)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

// The sample's pixels that are black.
int BlackPixels(const QImage& image)
{
    int black = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) black += image.pixel(x, y) == qRgb(0, 0, 0);
    return black;
}

// The sample shows the text set in the format, black on white, pixel for pixel.
void ExpectSampleOf(const TextFontDialog& dialog, const std::string& text, const TextFormat& format)
{
    const LaidOutText laid = LayOutText(text, format.font, format.options);
    ASSERT_TRUE(laid.drawable) << laid.message;
    const QImage sample = dialog.SampleView()->pixmap().toImage();
    ASSERT_EQ(sample.size(), QSize(kSampleWidth, kSampleHeight));
    int differences = 0;
    for (int y = 0; y < sample.height(); ++y)
        for (int x = 0; x < sample.width(); ++x)
            differences += (sample.pixel(x, y) == qRgb(0, 0, 0)) != laid.InkAt(x, y);
    EXPECT_EQ(differences, 0);
    EXPECT_GT(BlackPixels(sample), 50);
}

} // namespace

TEST(TextFontDialog, BuiltInFontIsFirstAndTheDefaultAndEscKeepsNothing)
{
    auto dialog = Open({}, "Total");
    FontChoiceWidget* font = dialog->Block()->FontRow();
    EXPECT_EQ(font->FamilyBox()->itemText(0), "Built-in font");
    EXPECT_EQ(font->FamilyBox()->currentIndex(), 0);
    // The built-in font has one size and no styles; its lines are still aligned and wrapped.
    EXPECT_FALSE(font->SizeBox()->isEnabled());
    EXPECT_FALSE(font->BoldBox()->isEnabled());
    EXPECT_FALSE(font->ItalicBox()->isEnabled());
    EXPECT_TRUE(dialog->Block()->AlignBox()->isEnabled());
    EXPECT_TRUE(dialog->Block()->WrapBox()->isEnabled());
    EXPECT_EQ(dialog->Block()->WrapBox()->text(), "No wrap");
    EXPECT_EQ(dialog->Format(), TextFormat{});
    ExpectSampleOf(*dialog, "Total", {});

    TypeOver(font->FamilyBox(), "DejaVu Sans");
    EXPECT_TRUE(font->SizeBox()->isEnabled());
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->Chosen());
}

TEST(TextFontDialog, EveryControlByKeysAndClicks)
{
    const std::string text = "Fresh bread\nfrom the oven";
    auto dialog = Open({}, text);
    std::optional<TextFormat> previewed;
    int told = 0;
    QObject::connect(dialog.get(), &TextFontDialog::formatChanged, [&](const TextFormat& format) {
        previewed = format;
        ++told;
    });
    TextFormatWidget* block = dialog->Block();
    FontChoiceWidget* font = block->FontRow();

    TypeOver(font->FamilyBox(), "Liberation Serif");
    TypeOver(font->SizeBox(), "40");
    Click(font->BoldBox());
    block->AlignBox()->setFocus();
    QTest::keyClick(block->AlignBox(), Qt::Key_Down);
    TypeOver(block->SpacingBox(), "150");
    TypeOver(block->WrapBox(), "200");

    const TextFormat expected{FontChoice::Installed("Liberation Serif", 40, true, false),
                              {TextAlign::Centre, 150, 200}};
    EXPECT_EQ(dialog->Format(), expected);
    ASSERT_TRUE(previewed);
    EXPECT_EQ(*previewed, expected);
    ExpectSampleOf(*dialog, text, expected);
    EXPECT_TRUE(font->NoteText()->text().isEmpty());

    // Enter in the wrap box is OK, and no change to preview.
    const int toldBefore = told;
    QTest::keyClick(block->WrapBox(), Qt::Key_Return);
    EXPECT_EQ(told, toldBefore);
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_TRUE(dialog->Chosen());
    EXPECT_EQ(*dialog->Chosen(), expected);
}

TEST(TextFontDialog, FamiliesTypedInAnyCaseMissingOnesAndBackToBuiltIn)
{
    // A design from another machine names a family this one lacks: it is kept, and the note
    // says what draws instead.
    const TextFormat given{FontChoice::Installed("No Such Family", 30, false, true),
                           {TextAlign::Right, 100, 0}};
    auto dialog = Open(given, "Label");
    FontChoiceWidget* font = dialog->Block()->FontRow();
    EXPECT_EQ(dialog->Format(), given);
    EXPECT_EQ(font->NoteText()->text(),
              "Font family 'No Such Family' is not installed; DejaVu Sans is used instead.");
    EXPECT_TRUE(font->ItalicBox()->isChecked());

    // A family typed in another case is the installed one; the size and styles stay.
    TypeOver(font->FamilyBox(), "dejavu sans");
    EXPECT_EQ(dialog->Format().font, FontChoice::Installed("DejaVu Sans", 30, false, true));
    EXPECT_TRUE(font->NoteText()->text().isEmpty());

    // Back to the built-in font: its sizes and styles off, the lines' setting kept.
    TypeOver(font->FamilyBox(), "Built-in font");
    EXPECT_EQ(dialog->Format(), (TextFormat{FontChoice::BuiltIn(), given.options}));
    EXPECT_FALSE(font->SizeBox()->isEnabled());
    ExpectSampleOf(*dialog, "Label", {FontChoice::BuiltIn(), given.options});
    QTest::keyClick(font->FamilyBox(), Qt::Key_Return);
    ASSERT_TRUE(dialog->Chosen());
    EXPECT_EQ(dialog->Chosen()->font, FontChoice::BuiltIn());
}
