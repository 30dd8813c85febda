// Text mode as a user sets a text: "Font..." chosen, the canvas following the dialog, Esc
// putting it back; Shift+Enter in the text box for several lines, Cancel, typing over them.
// What the canvas shows and what Commit stores is compared with the composition of the same
// text item, and read back with tesseract.
#include "window/barcode/PlacementFixture.h"

#include "screen/RenderScreen.h"
#include "support/TextReader.h"
#include "window/text/FontChoiceWidget.h"
#include "window/text/MultiLineTextDialog.h"
#include "window/text/TextFontDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

const FontChoice kDejaVu24 = FontChoice::Installed("DejaVu Sans", 24);

// The panel with one text item at `at` over white, as the composition draws it.
PanelFrame Drawn(const TextItem& text, Point at)
{
    PanelFrame pixels;
    pixels.fill(0xFF);
    const ItemReport report = ComposeItem(pixels, ScreenItem{at, Blend::Ink, text, false});
    EXPECT_TRUE(report.Drawn()) << report.error;
    return pixels;
}

TextItem InFont(const std::string& text, const FontChoice& font)
{
    TextItem item(text);
    item.font = font;
    return item;
}

// Selects all of a box and types text over it, key by key.
void TypeOver(QWidget* box, const QString& text)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

} // namespace

class TextMode : public PlacementFixture
{
protected:
    void SetUp() override
    {
        PlacementFixture::SetUp();
        Click(IDC_RADIO_TEXT);
        SetText(IDC_EDIT_COORDS, "10, 20");
    }

    QLineEdit* TextBox() const { return Edit(IDC_EDIT_BARCODE_TEXT); }
    QWidget* FontButton() const { return dlg->GetDlgItem(IDC_BUTTON_TEXT_FONT); }

    void TypeText(const QString& text) const
    {
        TextBox()->setFocus();
        QTest::keyClicks(TextBox(), text);
    }

    // Opens "Font..." by a click and lets `drive` act in the modal dialog once it shows.
    void InFontDialog(const std::function<void(TextFontDialog&)>& drive)
    {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TextFontDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            shown = true;
            drive(*dialog);
        });
        QTest::mouseClick(FontButton(), Qt::LeftButton, {}, QPoint(6, 6));
        EXPECT_TRUE(shown);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    // Shift+Enter in the text box, `drive` acting in the lines' editor once it shows.
    void InLinesEditor(const std::function<void(MultiLineTextDialog&)>& drive)
    {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<MultiLineTextDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            shown = true;
            drive(*dialog);
        });
        TextBox()->setFocus();
        QTest::keyClick(TextBox(), Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_TRUE(shown);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    // The family chosen from the list and the size typed, as in the dialog's font row.
    static void ChooseDejaVu24(TextFontDialog& dialog)
    {
        FontChoiceWidget* row = dialog.Block()->FontRow();
        TypeOver(row->FamilyBox(), "DejaVu Sans");
        TypeOver(row->SizeBox(), "24");
        ASSERT_EQ(dialog.Format().font, kDejaVu24);
    }

    void ClickCommit() const
    {
        QTest::mouseClick(dlg->GetDlgItem(IDC_BUTTON_COMMIT), Qt::LeftButton, {}, QPoint(4, 4));
    }
};

TEST_F(TextMode, FontButtonShowsInTextModeAlone)
{
    EXPECT_FALSE(FontButton()->isHidden());
    // It stands where no other control is.
    const QRect area = FontButton()->geometry();
    int neighbours = 0;
    for (QWidget* other : FontButton()->parentWidget()->findChildren<QWidget*>(
             QString(), Qt::FindDirectChildrenOnly)) {
        if (other == FontButton() || !other->isVisibleTo(FontButton()->parentWidget())) continue;
        ++neighbours;
        EXPECT_FALSE(other->geometry().intersects(area))
            << other->metaObject()->className() << " " << other->objectName().toStdString();
    }
    EXPECT_GT(neighbours, 40); // the window's other controls were looked at
    for (int radio : {IDC_RADIO_PDF417, IDC_RADIO_QRCODE, IDC_RADIO_ITOF, IDC_RADIO_IMAGES}) {
        Click(radio);
        EXPECT_TRUE(FontButton()->isHidden()) << radio;
    }
    Click(IDC_RADIO_TEXT);
    EXPECT_FALSE(FontButton()->isHidden());
}

TEST_F(TextMode, BuiltInFontStaysTheDefault)
{
    TypeText("Lot 42");
    EXPECT_EQ(Shown(), Drawn(TextItem("Lot 42"), {10, 20}));
    // The dialog opens on the built-in font; OK without a change keeps the drawing.
    InFontDialog([](TextFontDialog& dialog) {
        EXPECT_TRUE(dialog.Format().font.IsBuiltIn());
        dialog.Buttons()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(Shown(), Drawn(TextItem("Lot 42"), {10, 20}));
}

TEST_F(TextMode, ChosenFontDrawsThePreviewAndTheCommittedScreen)
{
    TypeText("Lot 42");
    const PanelFrame builtIn = Shown();
    const PanelFrame inDejaVu = Drawn(InFont("Lot 42", kDejaVu24), {10, 20});
    ASSERT_NE(builtIn, inDejaVu);
    InFontDialog([&](TextFontDialog& dialog) {
        ChooseDejaVu24(dialog);
        // The canvas follows the dialog while it is open.
        EXPECT_EQ(Shown(), inDejaVu);
        dialog.Buttons()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(Shown(), inDejaVu);

    const int before = dlg->ScreenCount();
    ClickCommit();
    ASSERT_EQ(dlg->ScreenCount(), before + 1);
    EXPECT_EQ(Newest(), inDejaVu);
    const OcrResult read = ReadTextWithTesseract(FramePicture(Newest(), 0, 0, 160, 60));
    ASSERT_TRUE(read.ran) << read.error;
    EXPECT_EQ(read.text, "Lot 42");

    // The font stays for the next text placed.
    TypeText("Bay 7");
    EXPECT_EQ(Shown(), [&] {
        PanelFrame f = Newest();
        ComposeItem(f, ScreenItem{{10, 20}, Blend::Ink, InFont("Bay 7", kDejaVu24), false});
        return f;
    }());
}

TEST_F(TextMode, EscPutsThePreviewBack)
{
    TypeText("Lot 42");
    const PanelFrame builtIn = Shown();
    InFontDialog([&](TextFontDialog& dialog) {
        ChooseDejaVu24(dialog);
        EXPECT_NE(Shown(), builtIn);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(Shown(), builtIn);
    InFontDialog([](TextFontDialog& dialog) {
        EXPECT_TRUE(dialog.Format().font.IsBuiltIn());
        dialog.reject();
    });
}

TEST_F(TextMode, ShiftEnterSetsSeveralLines)
{
    TypeText("First");
    InLinesEditor([](MultiLineTextDialog& dialog) {
        QPlainTextEdit* editor = dialog.Editor();
        EXPECT_EQ(editor->toPlainText(), "First");
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, "Second");
        QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    });
    // The box shows the lines on one line; the canvas shows them as lines.
    EXPECT_EQ(TextBox()->text(), QString::fromUtf8("First \u21B5 Second"));
    TextItem lines("First\nSecond");
    EXPECT_EQ(Shown(), Drawn(lines, {10, 20}));
    ASSERT_NE(Shown(), Drawn(TextItem("First"), {10, 20}));

    // Cancel changes nothing.
    InLinesEditor([](MultiLineTextDialog& dialog) {
        EXPECT_EQ(dialog.Editor()->toPlainText(), "First\nSecond");
        QTest::keyClicks(dialog.Editor(), "Third");
        QTest::keyClick(dialog.Editor(), Qt::Key_Escape);
    });
    EXPECT_EQ(TextBox()->text(), QString::fromUtf8("First \u21B5 Second"));
    EXPECT_EQ(Shown(), Drawn(lines, {10, 20}));

    // Commit stores the several lines.
    ClickCommit();
    const StoredScreen* newest = dlg->Screens().m_history.Newest();
    ASSERT_NE(newest, nullptr);
    ASSERT_FALSE(newest->screen.items.empty());
    const auto* stored = std::get_if<TextItem>(&newest->screen.items.back()->kind);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->text, "First\nSecond");
    EXPECT_EQ(Newest(), Drawn(lines, {10, 20}));
}

TEST_F(TextMode, TypingOverTheLinesReplacesThem)
{
    TypeText("A");
    InLinesEditor([](MultiLineTextDialog& dialog) {
        QTest::keyClick(dialog.Editor(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(dialog.Editor(), Qt::Key_Return);
        QTest::keyClicks(dialog.Editor(), "B");
        dialog.Buttons()->button(QDialogButtonBox::Ok)->click();
    });
    ASSERT_EQ(dlg->Placement().TextOfMode(), "A\nB");
    // A key typed in the box: the box's text is the mode's text again, one line.
    QTest::keyClick(TextBox(), Qt::Key_End);
    QTest::keyClick(TextBox(), Qt::Key_C);
    const std::string typed = TextBox()->text().toStdString();
    EXPECT_EQ(dlg->Placement().TextOfMode(), typed);
    EXPECT_EQ(Shown(), Drawn(TextItem(typed), {10, 20}));
    // What the board is sent is one line.
    EXPECT_EQ(dlg->Placement().TextToSend(), typed);
}

TEST_F(TextMode, SendTextNamesWhatTheBoardDrawsOtherwise)
{
    TypeText("A");
    EXPECT_EQ(dlg->Placement().SendTextNote(), "");
    InLinesEditor([](MultiLineTextDialog& dialog) {
        QTest::keyClick(dialog.Editor(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(dialog.Editor(), Qt::Key_Return);
        QTest::keyClicks(dialog.Editor(), "B");
        dialog.Buttons()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(dlg->Placement().TextToSend(), "A B");
    EXPECT_EQ(dlg->Placement().SendTextNote(), "several lines sent as one");
    InFontDialog([](TextFontDialog& dialog) {
        ChooseDejaVu24(dialog);
        dialog.Buttons()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(dlg->Placement().SendTextNote(),
              "the board draws it in its own font, not in DejaVu Sans 24 px; several lines "
              "sent as one");
}
