// "Board Font..." driven as a user drives it: radio buttons clicked, a family chosen and a size
// typed key by key, files opened and saved through the prompts, OK, Esc. What it hands back
// must be the text library's own conversion of the same choice.
#include "window/board/BoardFontDialog.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ScriptedPrompts.h"
#include "support/DialogActions.h"
#include "text/GlyphFontFile.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace {

class BoardFontDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        settings = std::make_unique<SettingsStore>(Path("quillon.ini"));
    }

    std::string Path(const std::string& name) const
    {
        return dir.filePath(QString::fromStdString(name)).toStdString();
    }

    std::unique_ptr<BoardFontDialog> Open()
    {
        auto dialog = std::make_unique<BoardFontDialog>(*settings, prompts);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }

    // A click on the widget's own face (a radio button's label, not the empty cell beside
    // it), where a user's pointer lands.
    static void Click(QWidget* widget) { ClickOnText(widget); }

    // Selects all of the size box and types the size.
    static void TypeSize(QSpinBox* box, int size)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QString::number(size));
    }

    // Types the family's name over the one shown.
    static void ChooseFamily(QComboBox* box, const QString& family)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, family);
        ASSERT_EQ(box->currentText(), family);
    }

    QTemporaryDir dir;
    std::unique_ptr<SettingsStore> settings;
    ScriptedPrompts prompts;
};

int SizeWithCapitals(const char* family, int rows)
{
    return SizeForCapHeight(FontChoice::Installed(family, 0), rows);
}

} // namespace

TEST_F(BoardFontDialogTest, BuiltInFontIsTheDefaultAndEscKeepsNothing)
{
    auto dialog = Open();
    EXPECT_TRUE(dialog->BuiltInButton()->isChecked());
    EXPECT_FALSE(dialog->SizeBox()->isEnabled());
    EXPECT_EQ(dialog->Glyphs(), BuiltInBoardFont().glyphs);
    EXPECT_EQ(dialog->CutText()->text(), "built-in font: all 95 glyphs fit the 32 x 23 cell.");
    // The sheet shows 19 x 5 cells of 34 x 25 pixels, doubled.
    EXPECT_EQ(dialog->GlyphView()->pixmap().size(), QSize(19 * 34 * 2, 5 * 25 * 2));

    Click(dialog->InstalledButton());
    ASSERT_TRUE(dialog->InstalledButton()->isChecked());
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->Chosen());
    EXPECT_EQ(settings->GetProfileString(kBoardFontSection, "Source"), "");
}

TEST_F(BoardFontDialogTest, InstalledFontNamesTheCutGlyphsAndIsKept)
{
    auto dialog = Open();
    Click(dialog->InstalledButton());
    ChooseFamily(dialog->FamilyBox(), "Liberation Serif");

    // Capitals of 20 rows: the descenders are cut, named and marked.
    const int big = SizeWithCapitals("Liberation Serif", 20);
    TypeSize(dialog->SizeBox(), big);
    ASSERT_EQ(dialog->SizeBox()->value(), big);
    const BoardFont cut = ConvertToBoardFont(FontChoice::Installed("Liberation Serif", big));
    ASSERT_FALSE(cut.cutGlyphs.empty());
    const QString text = dialog->CutText()->text();
    EXPECT_TRUE(text.contains("The 32 x 23 cell cuts")) << text.toStdString();
    for (const char c : {'g', 'j', 'p', 'q', 'y'})
        EXPECT_TRUE(text.contains(QString(" ") + c + " ") || text.contains(QString(" ") + c + "."));
    const QImage sheet = dialog->GlyphView()->pixmap().toImage();
    // 'g' is glyph 71: row 3, column 14 of the sheet; its ground is red.
    EXPECT_EQ(sheet.pixel((14 * 34 + 1) * 2, (3 * 25 + 1) * 2), qRgb(255, 200, 200));

    // Capitals of 16 rows keep them; bold by the keyboard.
    const int fits = SizeWithCapitals("Liberation Serif", 16);
    TypeSize(dialog->SizeBox(), fits);
    dialog->WeightBox()->setFocus();
    QTest::keyClick(dialog->WeightBox(), Qt::Key_Down);
    const BoardFont expected =
        ConvertToBoardFont(FontChoice::Installed("Liberation Serif", fits, true));
    EXPECT_EQ(dialog->Glyphs(), expected.glyphs);
    EXPECT_EQ(dialog->CutText()->text().toStdString(),
              expected.name + ": all 95 glyphs fit the 32 x 23 cell.");

    Click(dialog->Buttons()->button(QDialogButtonBox::Ok));
    ASSERT_TRUE(dialog->Chosen());
    EXPECT_EQ(*dialog->Chosen(), expected.glyphs);

    // The next time it opens with the same choice.
    auto again = Open();
    EXPECT_TRUE(again->InstalledButton()->isChecked());
    EXPECT_EQ(again->FamilyBox()->currentText(), "Liberation Serif");
    EXPECT_EQ(again->SizeBox()->value(), fits);
    EXPECT_EQ(again->WeightBox()->currentIndex(), 1);
    EXPECT_EQ(again->Glyphs(), expected.glyphs);
}

TEST_F(BoardFontDialogTest, GlyphFontFilesSaveOpenAndRefuseDamage)
{
    auto dialog = Open();
    Click(dialog->InstalledButton());
    ChooseFamily(dialog->FamilyBox(), "DejaVu Sans");
    TypeSize(dialog->SizeBox(), 19);
    const FontGlyphs made = dialog->Glyphs();

    prompts.QueueFile(Path("made.qgf"));
    Click(dialog->SaveButton());
    ASSERT_EQ(prompts.AskedSoFar().size(), 1u);
    EXPECT_FALSE(prompts.AskedSoFar()[0].file.open);
    EXPECT_EQ(prompts.AskedSoFar()[0].file.initialName, "DejaVu Sans 19 px.qgf");
    ASSERT_TRUE(LoadGlyphFontFile(Path("made.qgf")).ok);

    // A damaged file: its reason is shown, the choice stays.
    std::ofstream(Path("bad.qgf"), std::ios::binary) << "QUILLGLF\x01";
    prompts.QueueFile(Path("bad.qgf"));
    Click(dialog->OpenButton());
    ASSERT_EQ(prompts.MessagesSoFar().size(), 1u);
    EXPECT_EQ(prompts.MessagesSoFar()[0],
              Path("bad.qgf") + " is damaged: it ends within its header (9 bytes)");
    EXPECT_TRUE(dialog->InstalledButton()->isChecked());

    // Back to the built-in font, then the saved file.
    Click(dialog->BuiltInButton());
    EXPECT_EQ(dialog->Glyphs(), BuiltInBoardFont().glyphs);
    prompts.QueueFile(Path("made.qgf"));
    Click(dialog->OpenButton());
    EXPECT_TRUE(dialog->FileButton()->isChecked());
    EXPECT_EQ(dialog->Glyphs(), made);
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    ASSERT_TRUE(dialog->Chosen());
    EXPECT_EQ(*dialog->Chosen(), made);

    // Kept by its path; a file gone since falls back to the built-in font and says why.
    EXPECT_EQ(Open()->Glyphs(), made);
    QFile::remove(QString::fromStdString(Path("made.qgf")));
    auto gone = Open();
    EXPECT_TRUE(gone->BuiltInButton()->isChecked());
    EXPECT_EQ(gone->MessageText()->text().toStdString(), "no such file: " + Path("made.qgf"));
}
