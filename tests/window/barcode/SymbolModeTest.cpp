// Symbol mode as a user places a symbol of any symbology: the mode's radio button, the
// symbology chosen from the list with the keyboard, the data typed key by key into the marked
// text box, "Options..." with the canvas following it, Commit. What Commit stores is read back
// with a real barcode reader.
#include "window/barcode/PlacementFixture.h"

#include "support/DialogActions.h"
#include "window/barcode/DataMark.h"
#include "window/barcode/SymbolOptionsDialog.h"
#include "window/barcode/SymbologyList.h"
#include "window/shell/CanvasWidget.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// One parameter of the read-back test. `typed` and `read` differ only when the symbology adds a
// check digit: "ean13" types 12 digits and reads 13 ending in 7, while "ean13_with_check_digit"
// types all 13 and reads them unchanged.
struct SymbolCase
{
    const char* name;
    Symbology symbology;
    const char* typed;
    const char* read; // what a scanner reads: the data with the check digit the symbology adds
    ZXing::BarcodeFormat format;
};

// gtest finds this through ADL in the same anonymous namespace. It prints a case in failure
// messages, and testing::PrintToStringParamName turns it into the test name, so each name must be
// a valid identifier such as "ean13_with_check_digit".
void PrintTo(const SymbolCase& c, std::ostream* out)
{
    *out << c.name;
}

} // namespace

// Each helper drives the window's controls with real key and mouse events rather than setters, so
// the window's own focus, validation and preview handling runs as it would for a user.
class SymbolMode : public PlacementFixture
{
protected:
    QLineEdit* TextBox() const { return Edit(IDC_EDIT_BARCODE_TEXT); }
    QComboBox* List() const
    {
        return qobject_cast<QComboBox*>(dlg->GetDlgItem(IDC_COMBO_SYMBOLOGY));
    }
    QWidget* OptionsButton() const { return dlg->GetDlgItem(IDC_BUTTON_SYMBOL_OPTIONS); }
    QLabel* CheckDigits() const
    {
        return qobject_cast<QLabel*>(dlg->GetDlgItem(IDC_STATIC_CHECK_DIGITS));
    }

    // The radio button clicked on its caption, a third of the way along.
    void ClickRadio(int id) const
    {
        QWidget* radio = dlg->GetDlgItem(id);
        // The point is a third of the width along and two thirds of the height down, not the
        // widget's centre.
        QTest::mouseClick(radio, Qt::LeftButton, {},
                          QPoint(radio->width() / 3, radio->height() * 2 / 3));
    }
    // The symbology chosen in the list with the arrow keys, from its first row.
    void Choose(Symbology symbology) const
    {
        // The focus goes to the list first so the keys reach it. Home resets to row 0 whatever was
        // chosen before, and then RowOf(symbology) Down presses follow, e.g. three for row 3. The
        // ASSERT only leaves this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE.
        List()->setFocus();
        QTest::keyClick(List(), Qt::Key_Home);
        for (int row = 0; row < SymbologyListModel::RowOf(symbology); ++row)
            QTest::keyClick(List(), Qt::Key_Down);
        ASSERT_EQ(ChosenSymbology(List()), symbology);
    }
    void TypeData(const std::string& data) const
    {
        TextBox()->setFocus();
        // Ctrl+A selects any earlier data so the typing replaces it. keyClicks sends one key event
        // per character, so the marking is updated after each key.
        QTest::keyClick(TextBox(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(TextBox(), QString::fromStdString(data));
    }
    void ClickCommit() const
    {
        QTest::mouseClick(dlg->GetDlgItem(IDC_BUTTON_COMMIT), Qt::LeftButton, {}, QPoint(4, 4));
    }
    // The data marking shows as the text box's Base colour. Tests compare it with the colour taken
    // before typing, or with kIncompleteGround and kWrongGround.
    QColor Ground() const { return TextBox()->palette().color(QPalette::Base); }

    // "Options..." clicked, `drive` acting in the dialog once it shows.
    void InOptionsDialog(const std::function<void(SymbolOptionsDialog&)>& drive)
    {
        // The click opens a modal dialog whose event loop blocks ClickOnText. The zero-time timer
        // is queued first, so it fires inside that loop, finds the active modal widget and runs
        // `drive` on it. If no such dialog shows, `shown` stays false. `drive` must close the
        // dialog itself (Esc or OK), or the last check fails.
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<SymbolOptionsDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            shown = true;
            drive(*dialog);
        });
        ClickOnText(OptionsButton());
        EXPECT_TRUE(shown);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    static void RotateBy90(SymbolOptionsDialog& dialog)
    {
        // A single Down from the box's initial entry must give a rotation of 90 in the dialog's
        // current choice.
        PressKey(dialog.RotationBox(), Qt::Key_Down);
        ASSERT_EQ(dialog.Choice().spec.options.rotation, 90);
    }

    // The panel as a scanner aimed at its ink sees it from close by (each pixel two, the ink
    // in the middle of a white margin for the quiet zone); turned: linear symbols are looked
    // for a quarter turn round too.
    static ReadResult ReadPanel(const PanelFrame& f, ZXing::BarcodeFormat format,
                                bool turned = false)
    {
        // The panel is cropped to its ink box, each panel pixel becomes a 2×2 block, and there is
        // 40 px of white on every side. For example, an 84×84 ink box gives a 248×248 image. Each
        // image pixel (x, y) inside the margin takes the panel pixel at (ink.left + x/2, ink.top +
        // y/2).
        constexpr int kScale = 2;
        constexpr int kMargin = 40;
        const Rect ink = Ink(f);
        GreyImage image{
            ink.Width() * kScale + 2 * kMargin, ink.Height() * kScale + 2 * kMargin, {}};
        image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 255);
        for (int y = 0; y < ink.Height() * kScale; ++y)
            for (int x = 0; x < ink.Width() * kScale; ++x)
                if (Black(f, ink.left + x / kScale, ink.top + y / kScale))
                    image
                        .pixels[static_cast<std::size_t>(y + kMargin) * image.width + x + kMargin] =
                        0;
        // `turned` is passed on so a rotated linear symbol, whose bars run across the image, can
        // still be found.
        return ReadWithZxing(image, format, turned);
    }
};

// This is the parameterised form of SymbolMode, fed with the SymbolCase values below.
class SymbolModeReadBack : public SymbolMode, public testing::WithParamInterface<SymbolCase>
{
};

TEST_P(SymbolModeReadBack, TypedDataIsCommittedAndReadsBack)
{
    const SymbolCase& c = GetParam();
    ClickRadio(IDC_RADIO_SYMBOL);
    ASSERT_EQ(dlg->Placement().Mode(), kModeSymbol);
    ASSERT_NO_FATAL_FAILURE(Choose(c.symbology));
    // The colour is taken before typing, so "not marked" means the box has its normal colour again
    // once the data is complete.
    const QColor own = Ground();
    TypeData(c.typed);
    EXPECT_EQ(Ground(), own) << "complete data is not marked";
    // The preview's ink box is kept so the committed frame can be compared with exactly what was
    // shown.
    const Rect previewed = Ink(Shown());
    ASSERT_FALSE(previewed.IsEmpty()) << "the preview shows the symbol";

    const int before = dlg->ScreenCount();
    ClickCommit();
    ASSERT_EQ(dlg->ScreenCount(), before + 1);
    // A successful commit raises no prompt at all.
    EXPECT_TRUE(prompts.MessagesSoFar().empty());
    EXPECT_EQ(Ink(Newest()), previewed) << "stored where it was shown";
    const ReadResult read = ReadPanel(Newest(), c.format);
    ASSERT_TRUE(read.found) << read.error;
    EXPECT_EQ(read.text, c.read);
    // A successful commit empties the data box.
    EXPECT_TRUE(TextBox()->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Window, SymbolModeReadBack,
    testing::Values(SymbolCase{"ean13", Symbology::Ean13, "590123412345", "5901234123457",
                               ZXing::BarcodeFormat::EAN13},
                    SymbolCase{"ean13_with_check_digit", Symbology::Ean13, "5901234123457",
                               "5901234123457", ZXing::BarcodeFormat::EAN13},
                    SymbolCase{"code128", Symbology::Code128, "Bay 4-0427", "Bay 4-0427",
                               ZXing::BarcodeFormat::Code128},
                    SymbolCase{"code39", Symbology::Code39, "LOT 0427", "LOT 0427",
                               ZXing::BarcodeFormat::Code39},
                    SymbolCase{"datamatrix", Symbology::DataMatrix, "SN 0427/B", "SN 0427/B",
                               ZXing::BarcodeFormat::DataMatrix},
                    SymbolCase{"aztec", Symbology::Aztec, "Ticket 0427", "Ticket 0427",
                               ZXing::BarcodeFormat::Aztec}),
    testing::PrintToStringParamName());

TEST_F(SymbolMode, TypingMarksTheDataAndShowsTheCheckDigit)
{
    ClickRadio(IDC_RADIO_SYMBOL);
    ASSERT_NO_FATAL_FAILURE(Choose(Symbology::Ean13));
    const QColor own = Ground();
    TextBox()->setFocus();
    QTest::keyClicks(TextBox(), "59012");
    // Five of twelve digits are incomplete rather than wrong. They get their own colour, and the
    // tooltip says what is still needed.
    EXPECT_EQ(Ground(), kIncompleteGround) << "five digits of an EAN-13 are no error yet";
    EXPECT_EQ(TextBox()->toolTip().toStdString(), "EAN-13 takes 12 or 13 digits");
    QTest::keyClicks(TextBox(), "3412345");
    EXPECT_EQ(Ground(), own);
    // Twelve digits are complete: the box returns to its own colour, and the label shows the digit
    // EAN-13 will append.
    EXPECT_EQ(CheckDigits()->text().toStdString(), "check digit 7");
    EXPECT_FALSE(CheckDigits()->isHidden());
    QTest::keyClick(TextBox(), 'x');
    EXPECT_EQ(Ground(), kWrongGround);
    EXPECT_EQ(TextBox()->toolTip().toStdString(), "EAN-13 takes digits only");

    // Text mode takes any text: the box is not marked there.
    ClickRadio(IDC_RADIO_TEXT);
    // Switching to Text mode restores the box's own colour and hides the check-digit label.
    // Switching back applies the wrong-data colour again, since the box still holds the 'x'.
    EXPECT_EQ(Ground(), own);
    EXPECT_TRUE(CheckDigits()->isHidden());
    ClickRadio(IDC_RADIO_SYMBOL);
    EXPECT_EQ(Ground(), kWrongGround);
}

TEST_F(SymbolMode, CommitRefusesDataTheSymbologyCannotTake)
{
    struct Refused
    {
        Symbology symbology;
        const char* typed;
        const char* message;
    };
    const Refused cases[] = {
        {Symbology::Ean13, "59012341234", "EAN-13 takes 12 or 13 digits."},
        {Symbology::Ean13, "5901234123458",
         "The last digit of EAN-13 is its check digit: 7, not 8."},
        {Symbology::Code39, "Lot 4",
         "Code 39 takes upper-case letters, digits and - . $ / + % space, not 'o'."},
        {Symbology::UpcE, "2123456", "UPC-E starts with its number system, 0 or 1."},
    };
    ClickRadio(IDC_RADIO_SYMBOL);
    // The screen count and the newest stored frame are taken once. No refused commit in the loop
    // may change either.
    const int screens = dlg->ScreenCount();
    const PanelFrame stored = Newest();
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.typed);
        // The prompts are cleared at the start of each case, so each case expects exactly one
        // message after Commit and two after Enter.
        prompts.Clear();
        ASSERT_NO_FATAL_FAILURE(Choose(c.symbology));
        TypeData(c.typed);
        // Data that gives no symbol leaves the canvas with no ink at all.
        EXPECT_EQ(Ink(Shown()), Rect{}) << "no preview of data that makes no symbol";
        ClickCommit();
        EXPECT_EQ(prompts.MessagesSoFar(), std::vector<std::string>{c.message});
        // Enter on the canvas commits as the button does.
        dlg->Canvas()->setFocus();
        QTest::keyClick(dlg->Canvas(), Qt::Key_Return);
        EXPECT_EQ(prompts.MessagesSoFar().size(), 2u);
        EXPECT_EQ(dlg->ScreenCount(), screens);
        EXPECT_EQ(Newest(), stored);
        EXPECT_EQ(TextBox()->text().toStdString(), c.typed) << "the data stays to be corrected";
    }
}

TEST_F(SymbolMode, OptionsFollowTheCanvasCancelPutsItBackAndOkIsKept)
{
    ClickRadio(IDC_RADIO_SYMBOL);
    ASSERT_NO_FATAL_FAILURE(Choose(Symbology::Code128));
    TypeData("BAY 4");
    const PanelFrame before = Shown();
    const Rect flat = Ink(before);
    // Unrotated Code 128 is wider than tall. The rotated checks below rely on the shape flipping.
    ASSERT_GT(flat.Width(), flat.Height());

    InOptionsDialog([&](SymbolOptionsDialog& dialog) {
        ASSERT_NO_FATAL_FAILURE(RotateBy90(dialog));
        // While the dialog is still open, the canvas already draws the rotated choice.
        const Rect turned = Ink(Shown());
        EXPECT_GT(turned.Height(), turned.Width()) << "the canvas follows the dialog";
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    // Esc restores the preview frame exactly, not just its shape.
    EXPECT_EQ(Shown(), before) << "Esc puts the preview back";

    InOptionsDialog([&](SymbolOptionsDialog& dialog) {
        ASSERT_NO_FATAL_FAILURE(RotateBy90(dialog));
        ClickOnText(dialog.Buttons()->button(QDialogButtonBox::Ok));
    });
    const int screens = dlg->ScreenCount();
    ClickCommit();
    ASSERT_EQ(dlg->ScreenCount(), screens + 1);
    const Rect committed = Ink(Newest());
    EXPECT_GT(committed.Height(), committed.Width());
    // The committed symbol is turned, so the reader is told to look a quarter turn round as well.
    const ReadResult read = ReadPanel(Newest(), ZXing::BarcodeFormat::Code128, true);
    ASSERT_TRUE(read.found) << read.error;
    EXPECT_EQ(read.text, "BAY 4");

    // Kept for Code 128 while the window lives, not for the others.
    ASSERT_NO_FATAL_FAILURE(Choose(Symbology::Code39));
    // The rotation chosen for Code 128 is stored for Code 128 only: Code 39 still has rotation 0.
    EXPECT_EQ(dlg->Placement().SymbolChoiceFor(Symbology::Code39).spec.options.rotation, 0);
    ASSERT_NO_FATAL_FAILURE(Choose(Symbology::Code128));
    InOptionsDialog([&](SymbolOptionsDialog& dialog) {
        // Choosing Code 128 again brings back its kept rotation of 90 when the dialog opens.
        EXPECT_EQ(dialog.Choice().spec.options.rotation, 90);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
}

TEST_F(SymbolMode, TheModesOwnSymbologiesDrawAsTheirModesDo)
{
    struct Own
    {
        int radio;
        Symbology symbology;
        const char* data;
    };
    // Each mode's own symbology is listed beside its mode's radio button. The data typed in that
    // mode stays in the box when Symbol mode is chosen.
    for (const Own& c : {Own{IDC_RADIO_PDF417, Symbology::Pdf417, "QUILLON 0427 BAY 4"},
                         Own{IDC_RADIO_QRCODE, Symbology::QrCode, "BAY 4 LOT 0427"},
                         Own{IDC_RADIO_ITOF, Symbology::Itf, "04270427"}}) {
        SCOPED_TRACE(c.data);
        ClickRadio(c.radio);
        TypeData(c.data);
        const PanelFrame own = Shown();
        const std::string ownCoords = CoordsBox();
        ASSERT_FALSE(Ink(own).IsEmpty());

        ClickRadio(IDC_RADIO_SYMBOL);
        ASSERT_NO_FATAL_FAILURE(Choose(c.symbology));
        // Symbol mode with the same symbology keeps the position and draws the very same frame as
        // the dedicated mode.
        EXPECT_EQ(CoordsBox(), ownCoords);
        EXPECT_EQ(Shown(), own);
    }
}

TEST_F(SymbolMode, PlacedSymbolMovesWithArrowsAndDrag)
{
    ClickRadio(IDC_RADIO_SYMBOL);
    ASSERT_NO_FATAL_FAILURE(Choose(Symbology::DataMatrix));
    TypeData("SN 0427");
    TypeCoords("40, 30");
    const Rect at = Ink(Shown());
    ASSERT_EQ(at.left, 40);
    ASSERT_EQ(at.top, 30);

    dlg->Canvas()->setFocus();
    // Shift+Right moves 10 pixels and a plain Down moves 1, so "40, 30" becomes "50, 31".
    QTest::keyClick(dlg->Canvas(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(dlg->Canvas(), Qt::Key_Down);
    EXPECT_EQ(CoordsBox(), "50, 31");

    // Taken inside, a little off its corner, and carried 100 pixels right by a pointer
    // between whole pixels.
    QTest::mousePress(dlg->Canvas(), Qt::LeftButton, {}, QPoint(57, 38));
    // QTest moves the mouse only to whole-pixel QPoints, so a QMouseEvent with a fractional
    // QPointF is sent directly. Its button is none, with the left button held. From the press at
    // (57, 38) the offset is (100.4, 0.3), and the symbol lands at "150, 31": the fractions do not
    // move it.
    const QPointF to(157.4, 38.3);
    QMouseEvent move(QEvent::MouseMove, to, dlg->Canvas()->mapToGlobal(to), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dlg->Canvas(), &move);
    QTest::mouseRelease(dlg->Canvas(), Qt::LeftButton, {}, QPoint(157, 38));
    EXPECT_EQ(CoordsBox(), "150, 31");

    // Far beyond the right edge: the placement rules keep it on the panel, its last column
    // 318 as for QR Code.
    TypeCoords("400, 31");
    // Commit applies the clamp and writes the clamped position back into the box. For a symbol 20
    // px wide, the box would read "299, 31".
    ClickCommit();
    EXPECT_EQ(CoordsBox(), std::to_string(319 - at.Width()) + ", 31");
    const Rect committed = Ink(Newest());
    // Rect::right is one past the last ink column, so 319 means the last column is 318.
    EXPECT_EQ(committed.right, 319);
    EXPECT_EQ(committed.Width(), at.Width());
    const ReadResult read = ReadPanel(Newest(), ZXing::BarcodeFormat::DataMatrix);
    ASSERT_TRUE(read.found) << read.error;
    EXPECT_EQ(read.text, "SN 0427");
}

TEST_F(SymbolMode, ListAndOptionsShowInSymbolModeAloneWhereNoOtherControlIs)
{
    // In each of the other five modes, neither the symbology list nor "Options..." is shown.
    for (int radio :
         {IDC_RADIO_PDF417, IDC_RADIO_QRCODE, IDC_RADIO_ITOF, IDC_RADIO_TEXT, IDC_RADIO_IMAGES}) {
        ClickRadio(radio);
        EXPECT_TRUE(List()->isHidden()) << radio;
        EXPECT_TRUE(OptionsButton()->isHidden()) << radio;
    }
    ClickRadio(IDC_RADIO_SYMBOL);
    // Only the direct children of the list's parent are compared. Each of the four Symbol-mode
    // controls must be visible, lie inside that parent and overlap no visible sibling.
    QWidget* window = List()->parentWidget();
    for (QWidget* added :
         {static_cast<QWidget*>(List()), OptionsButton(), static_cast<QWidget*>(CheckDigits()),
          dlg->GetDlgItem(IDC_RADIO_SYMBOL)}) {
        EXPECT_FALSE(added->isHidden());
        EXPECT_TRUE(window->rect().contains(added->geometry()));
        for (QWidget* other :
             window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (other == added || other->isHidden()) continue;
            EXPECT_FALSE(other->geometry().intersects(added->geometry()))
                << other->metaObject()->className() << " meets "
                << added->metaObject()->className();
        }
    }
}
