// "Options..." of a symbology driven as a user drives it: sizes typed key by key, levels and
// rotations chosen with the arrow keys, the text box clicked, Enter, OK, Esc, Defaults. What
// it hands back is the symbol with the options shown; options that can give no symbol are
// refused with the model's own message, the dialog staying open on the field to change.
#include "window/barcode/SymbolOptionsDialog.h"

#include "barcode/symbols/EncodeSymbol.h"
#include "barcode/symbols/OptionLimits.h"
#include "screen/ItemSymbols.h"
#include "support/DialogActions.h"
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
#include <vector>

namespace {

// Open builds the dialog, records every optionsChanged signal in `previewed`, shows the dialog and
// waits until it is exposed, so the key and mouse events below reach it.
class SymbolOptionsTest : public ::testing::Test
{
protected:
    std::unique_ptr<SymbolOptionsDialog> Open(const SymbolDescription& spec,
                                              const FontChoice& font = FontChoice::BuiltIn())
    {
        auto dialog = std::make_unique<SymbolOptionsDialog>(spec, font);
        QObject::connect(dialog.get(), &SymbolOptionsDialog::optionsChanged,
                         [this](const SymbolDescription& changed, const FontChoice& textFont) {
                             // Each preview the dialog announces is appended, keeping the order.
                             // Tests read the last entry, or check every entry with
                             // ExpectPreviewsDrawable.
                             previewed.push_back({changed, textFont});
                         });
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }

    static void Click(QWidget* widget) { ClickOnText(widget); }

    static void ClickOk(SymbolOptionsDialog& dialog)
    {
        Click(dialog.Buttons()->button(QDialogButtonBox::Ok));
    }

    static void Press(QWidget* box, Qt::Key key, int times = 1) { PressKey(box, key, times); }

    static void ExpectRefused(const SymbolOptionsDialog& dialog, const std::string& message,
                              QWidget* field)
    {
        ExpectRefusedOk(dialog, message, field);
    }

    // Every preview told gives a symbol.
    void ExpectPreviewsDrawable() const
    {
        // CheckOptions gives an empty string for options that make a symbol, and the refusal
        // message otherwise.
        for (const SymbolChoice& choice : previewed) EXPECT_EQ(CheckOptions(choice.spec), "");
    }

    // This is filled only by optionsChanged, so it stays empty when no field is changed.
    std::vector<SymbolChoice> previewed;
};

// The option fields a dialog shows, by their labels' order.
std::string Shown(const SymbolOptionsDialog& dialog)
{
    // The names of the visible fields are joined in a fixed order, each followed by a space. For
    // QR Code this gives "module ec version rotation ". isVisible holds only for a shown dialog,
    // which Open provides.
    std::string shown;
    const std::pair<const char*, QWidget*> fields[] = {
        {"module ", dialog.ModuleBox()},     {"bar ", dialog.BarHeightBox()},
        {"row ", dialog.RowHeightBox()},     {"columns ", dialog.ColumnsBox()},
        {"ec ", dialog.CorrectionBox()},     {"version ", dialog.VersionBox()},
        {"rotation ", dialog.RotationBox()}, {"text ", dialog.TextBox()},
        {"font ", dialog.TextFontRow()},
    };
    for (const auto& [name, widget] : fields)
        if (widget->isVisible()) shown += name;
    return shown;
}

} // namespace

TEST_F(SymbolOptionsTest, EverySymbologyShowsItsOptionsAndOkKeepsTheSymbolAsGiven)
{
    struct Case
    {
        Symbology symbology;
        const char* data;
        const char* shown;
    };
    const Case cases[] = {
        {Symbology::Pdf417, "Quillon", "module row columns ec rotation "},
        {Symbology::QrCode, "https://example.com", "module ec version rotation "},
        {Symbology::Itf, "1234", "module bar rotation text font "},
        {Symbology::Code128, "ABC-123", "module bar rotation text font "},
        {Symbology::Gs1_128, "[01]09501101530003", "module bar rotation text font "},
        {Symbology::Ean13, "400638133393", "module bar rotation text font "},
        {Symbology::Ean8, "9638507", "module bar rotation text font "},
        {Symbology::UpcA, "03600029145", "module bar rotation text font "},
        {Symbology::UpcE, "0123456", "module bar rotation text font "},
        {Symbology::DataMatrix, "Item 4711", "module rotation "},
        {Symbology::Gs1DataMatrix, "[01]09501101530003", "module rotation "},
        {Symbology::Aztec, "Ticket 12", "module ec rotation "},
        {Symbology::Code39, "CODE 39", "module bar rotation text font "},
    };
    // One case per symbology: adding a symbology to kAllSymbologies fails here until a case is
    // added for it.
    ASSERT_EQ(std::size(cases), kAllSymbologies.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        SymbolDescription spec = MakeSymbolDescription(c.symbology, c.data);
        // The options that do not apply come back as given, whatever they hold.
        SymbolOptions& o = spec.options;
        // Each option a symbology does not take gets an arbitrary value. humanReadable is flipped
        // rather than set, so either starting value is covered. Enter must hand all of them back
        // unchanged.
        if (!TakesOption(c.symbology, SymbolOption::BarHeight)) o.barHeight = 77;
        if (!TakesOption(c.symbology, SymbolOption::RowHeight)) o.rowHeight = 5;
        if (!TakesOption(c.symbology, SymbolOption::Columns)) o.columns = 9;
        if (!TakesOption(c.symbology, SymbolOption::LeastVersion)) o.leastVersion = 3;
        if (!TakesOption(c.symbology, SymbolOption::ErrorCorrection)) o.errorCorrection = 6;
        if (!TakesOption(c.symbology, SymbolOption::HumanReadableText))
            o.humanReadable = !o.humanReadable;
        auto dialog = Open(spec);
        EXPECT_EQ(Shown(*dialog), c.shown);
        EXPECT_TRUE(dialog->MessageText()->text().isEmpty());
        // Enter is OK: the symbol exactly as it came, in the built-in font.
        QTest::keyClick(dialog->ModuleBox(), Qt::Key_Return);
        ASSERT_TRUE(dialog->Chosen());
        EXPECT_EQ(dialog->Chosen()->spec, spec);
        EXPECT_EQ(dialog->Chosen()->textFont, FontChoice::BuiltIn());
    }
    // Opening a dialog and pressing Enter changes no field, so no dialog announced a preview.
    EXPECT_TRUE(previewed.empty());
}

TEST_F(SymbolOptionsTest, ModulesTooWideForThePanelAreRefusedOnTheFieldToChange)
{
    const SymbolDescription given = MakeSymbolDescription(Symbology::Ean13, "400638133393");
    auto dialog = Open(given);
    TypeOver(dialog->ModuleBox(), "4");
    SymbolDescription wide = given;
    wide.options.moduleWidth = 4;
    const std::string tooWide = CheckOptions(wide);
    // 95 modules × 4 px = 380 px, more than the 320 px width. The dialog shows this message at
    // once, with a full stop added.
    ASSERT_EQ(tooWide, "EAN-13 is at least 95 modules long: 380 px at 4-pixel modules, more "
                       "than the panel's 320 px width");
    // Said at once, and again when OK is pressed: the dialog stays open on the module width.
    EXPECT_EQ(dialog->MessageText()->text().toStdString(), tooWide + ".");
    QTest::keyClick(dialog->ModuleBox(), Qt::Key_Return);
    ExpectRefused(*dialog, tooWide, dialog->ModuleBox());

    TypeOver(dialog->ModuleBox(), "3");
    EXPECT_TRUE(dialog->MessageText()->text().isEmpty());
    // Turned, the panel is 240 px along the bars: 285 px is too long.
    Press(dialog->RotationBox(), Qt::Key_Down);
    ASSERT_EQ(dialog->RotationBox()->currentText(), QString("90") + QChar(0x00B0));
    ClickOk(*dialog);
    ExpectRefused(*dialog,
                  "EAN-13 is at least 95 modules long: 285 px at 3-pixel modules, more than the "
                  "panel's 240 px height",
                  dialog->RotationBox());

    // A second Down gives 180, lying along the width again, so OK is accepted.
    Press(dialog->RotationBox(), Qt::Key_Down);
    ClickOk(*dialog);
    ASSERT_TRUE(dialog->Chosen());
    SymbolDescription expected = given;
    expected.options.moduleWidth = 3;
    expected.options.rotation = 180;
    EXPECT_EQ(dialog->Chosen()->spec, expected);
    ASSERT_FALSE(previewed.empty());
    // The last preview equals the accepted choice.
    EXPECT_EQ(previewed.back().spec, expected);
    ExpectPreviewsDrawable();
}

TEST_F(SymbolOptionsTest, Pdf417ColumnsRowsAndLevel)
{
    const SymbolDescription given = MakeSymbolDescription(Symbology::Pdf417, "Quillon 123");
    auto dialog = Open(given);
    EXPECT_EQ(dialog->CorrectionBox()->currentText(), "Automatic");

    TypeOver(dialog->ColumnsBox(), "30");
    QTest::keyClick(dialog->ColumnsBox(), Qt::Key_Return);
    // 30 columns give 579 modules, and × 2 px that is 1158 px.
    ExpectRefused(*dialog,
                  "PDF417 with 30 columns is 579 modules wide: 1158 px at 2-pixel modules, more "
                  "than the panel's 320 px width",
                  dialog->ColumnsBox());
    TypeOver(dialog->ColumnsBox(), "2");

    // Wider modules ask for taller rows: the module width just typed is the field to change.
    TypeOver(dialog->ModuleBox(), "3");
    ClickOk(*dialog);
    // At 3-pixel modules the allowed row height is 9 to 32, so the row height of 8 fails. The
    // refusal points at the module box because it was changed last.
    ExpectRefused(*dialog, "A PDF417 row is 9 to 32 pixels high at 3-pixel modules, not 8",
                  dialog->ModuleBox());
    TypeOver(dialog->RowHeightBox(), "12");
    EXPECT_TRUE(dialog->MessageText()->text().isEmpty());

    // Six Down presses from "Automatic" land on "Level 5", which is stored as errorCorrection 5.
    Press(dialog->CorrectionBox(), Qt::Key_Down, 6);
    EXPECT_EQ(dialog->CorrectionBox()->currentText(), "Level 5");
    ClickOk(*dialog);
    ASSERT_TRUE(dialog->Chosen());
    SymbolDescription expected = given;
    expected.options.moduleWidth = 3;
    expected.options.rowHeight = 12;
    expected.options.columns = 2;
    expected.options.errorCorrection = 5;
    EXPECT_EQ(dialog->Chosen()->spec, expected);
    EXPECT_TRUE(EncodeSymbol(expected).Ok());
    ExpectPreviewsDrawable();
}

TEST_F(SymbolOptionsTest, QrCodeLeastVersionAndLevel)
{
    const SymbolDescription given = MakeSymbolDescription(Symbology::QrCode, "https://example.com");
    auto dialog = Open(given);
    EXPECT_EQ(dialog->VersionBox()->text(), "Any");
    EXPECT_EQ(dialog->CorrectionBox()->currentText(), "H (30 %)");

    TypeOver(dialog->VersionBox(), "40");
    QTest::keyClick(dialog->VersionBox(), Qt::Key_Return);
    // Version 40 is 177 modules: × 4 px = 708 px, measured against the 240 px height. At 1-pixel
    // modules it is 177 px and fits.
    ExpectRefused(*dialog,
                  "QR Code version 40 is 177 modules wide: 708 px at 4-pixel modules, more than "
                  "the panel's 240 px height",
                  dialog->VersionBox());
    TypeOver(dialog->ModuleBox(), "1");
    // Two Up presses from "H (30 %)" reach "M (15 %)".
    Press(dialog->CorrectionBox(), Qt::Key_Up, 2);
    EXPECT_EQ(dialog->CorrectionBox()->currentText(), "M (15 %)");
    ClickOk(*dialog);
    ASSERT_TRUE(dialog->Chosen());
    SymbolDescription expected = given;
    expected.options.moduleWidth = 1;
    expected.options.leastVersion = 40;
    expected.options.errorCorrection = kQrLevelM;
    EXPECT_EQ(dialog->Chosen()->spec, expected);
    ExpectPreviewsDrawable();
}

TEST_F(SymbolOptionsTest, TextUnderTheBarsInAChosenFont)
{
    const SymbolDescription given = MakeSymbolDescription(Symbology::Code128, "ABC-123");
    auto dialog = Open(given);
    FontChoiceWidget* font = dialog->TextFontRow();
    EXPECT_FALSE(dialog->TextBox()->isChecked());
    EXPECT_FALSE(font->isEnabled());

    Click(dialog->TextBox());
    ASSERT_TRUE(dialog->TextBox()->isChecked());
    EXPECT_TRUE(font->isEnabled());
    // The built-in font has no size to set, so the size box stays disabled until an installed
    // family is typed.
    EXPECT_FALSE(font->SizeBox()->isEnabled()); // the built-in font first
    TypeOver(font->FamilyBox(), "DejaVu Sans");
    TypeOver(font->SizeBox(), "20");
    ASSERT_FALSE(previewed.empty());
    EXPECT_EQ(previewed.back().textFont, FontChoice::Installed("DejaVu Sans", 20));
    // Turning the text on is announced in the preview too, together with the chosen font.
    EXPECT_TRUE(previewed.back().spec.options.humanReadable);

    // Bars and text taller than the panel: refused on the size just typed.
    TypeOver(dialog->BarHeightBox(), "200");
    // A 200 px bar with 120-point text exceeds the 240 px height. The expected message comes from
    // encoding the same spec with that font's renderer, and the refusal points at the size box
    // because it was typed last.
    TypeOver(font->SizeBox(), "120");
    SymbolDescription tall = given;
    tall.options.humanReadable = true;
    tall.options.barHeight = 200;
    const SymbolResult refused =
        EncodeSymbol(tall, LineRendererFor(FontChoice::Installed("DejaVu Sans", 120)));
    ASSERT_FALSE(refused.Ok());
    EXPECT_NE(refused.message.find("more than the panel's 240 px height"), std::string::npos);
    ClickOk(*dialog);
    ExpectRefused(*dialog, refused.message, font->SizeBox());

    TypeOver(font->SizeBox(), "16");
    QTest::keyClick(font->SizeBox(), Qt::Key_Return);
    ASSERT_TRUE(dialog->Chosen());
    // The accepted spec keeps the bar height of 200 and the text on; only the font size changed to
    // 16.
    EXPECT_EQ(dialog->Chosen()->spec, tall);
    EXPECT_EQ(dialog->Chosen()->textFont, FontChoice::Installed("DejaVu Sans", 16));
    EXPECT_TRUE(EncodeSymbol(tall, LineRendererFor(dialog->Chosen()->textFont)).Ok());
    ExpectPreviewsDrawable();
}

TEST_F(SymbolOptionsTest, EscChangesNothingAndDefaultsBringBackTheSymbologysOwn)
{
    SymbolDescription given = MakeSymbolDescription(Symbology::Aztec, "Ticket 12");
    given.options.moduleWidth = 2;
    given.options.errorCorrection = 2;
    auto dialog = Open(given);
    EXPECT_EQ(dialog->CorrectionBox()->currentText(), "Level 2 (23 %)");
    TypeOver(dialog->ModuleBox(), "3");
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    // Esc hides the dialog and leaves no choice. The module width of 3 typed before it is lost.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->Chosen());

    auto again = Open(given);
    // A new dialog shows what it is given, 2, so nothing from the cancelled one carries over.
    EXPECT_EQ(again->ModuleBox()->value(), 2);
    Click(again->Buttons()->button(QDialogButtonBox::RestoreDefaults));
    EXPECT_EQ(again->ModuleBox()->value(), 4);
    EXPECT_EQ(again->CorrectionBox()->currentText(), "Automatic (23 %)");
    ClickOk(*again);
    ASSERT_TRUE(again->Chosen());
    // Defaults give back exactly what MakeSymbolDescription gives for Aztec and this data: module
    // width 4 and automatic correction.
    EXPECT_EQ(again->Chosen()->spec, MakeSymbolDescription(Symbology::Aztec, "Ticket 12"));
}
