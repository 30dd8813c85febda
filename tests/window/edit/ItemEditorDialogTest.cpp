// The editor of a placed item driven as a user drives it: text typed key by key, positions
// typed over, arrows, the blend chosen from its list, "Options..." and "Import Settings..."
// opened and answered, Enter, Ctrl+Enter, OK and Esc. What it hands back is the item as the
// controls show it, drawn by the screen model and read back; what a symbology cannot take is
// refused with the rule's message, the dialog staying open on the field to change.
#include "window/edit/ItemEditorDialog.h"

#include "barcode/symbols/DataRules.h"
#include "picture/PictureImport.h"
#include "screen/DesignFile.h"
#include "screen/ItemSymbols.h"
#include "screen/RenderScreen.h"
#include "screen/Variables.h"
#include "support/BarcodeReader.h"
#include "support/DialogActions.h"
#include "support/PanelPictures.h"
#include "window/barcode/DataMark.h"
#include "window/barcode/SymbolOptionsDialog.h"
#include "window/picture/ImportPictureDialog.h"
#include "window/text/FontChoiceWidget.h"
#include "window/text/TextFormatWidget.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

class ItemEditorTest : public ::testing::Test
{
protected:
    std::unique_ptr<ItemEditorDialog> Open(const ScreenItem& item)
    {
        auto dialog = std::make_unique<ItemEditorDialog>(item);
        QObject::connect(dialog.get(), &ItemEditorDialog::itemChanged,
                         [this](const ScreenItem& changed) { previewed.push_back(changed); });
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }

    static void Click(QWidget* widget) { ClickOnText(widget); }

    static void ClickOk(ItemEditorDialog& dialog)
    {
        Click(dialog.Buttons()->button(QDialogButtonBox::Ok));
    }

    static void Press(QWidget* box, Qt::Key key, int times = 1) { PressKey(box, key, times); }

    static void ExpectRefused(const ItemEditorDialog& dialog, const std::string& message,
                              QWidget* field)
    {
        ExpectRefusedOk(dialog, message, field);
    }

    // Answers the next modal dialog of type D, once it is shown, with answer.
    template <class D> static void WhenOpened(std::function<void(D&)> answer)
    {
        QTimer::singleShot(0, [answer] {
            auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            answer(*dialog);
        });
    }

    std::vector<ScreenItem> previewed;
};

ScreenItem Placed(ItemKind kind, Point at, Blend blend = Blend::Ink)
{
    ScreenItem item;
    item.at = at;
    item.blend = blend;
    item.kind = std::move(kind);
    return item;
}

// The symbol on the panel where the item draws it, read back by zxing.
ReadResult ReadBack(const ScreenItem& item)
{
    Screen screen;
    screen.items.push_back(ShareItem(item));
    const ScreenRender render = RenderScreen(screen);
    EXPECT_TRUE(render.items.at(0).Drawn()) << render.items.at(0).error;
    GreyImage grey{kPanelWidth, kPanelHeight, {}};
    for (int y = 0; y < kPanelHeight; ++y)
        for (int x = 0; x < kPanelWidth; ++x)
            grey.pixels.push_back(Black(render.pixels, x, y) ? 0 : 255);
    return ReadWithZxing(grey, ZXing::BarcodeFormat::Any, true);
}

std::string Data(const ScreenItem& item)
{
    return *TemplateField(item);
}

} // namespace

TEST_F(ItemEditorTest, TextTakesLinesFontPositionAndBlendAndCtrlEnterTakesIt)
{
    TextItem text{"Price"};
    text.oneLine = true;
    const ScreenItem given = Placed(text, {10, 20});
    auto dialog = Open(given);
    EXPECT_EQ(dialog->windowTitle(), "Edit Text");
    QPlainTextEdit* editor = dialog->TextEditor();
    ASSERT_TRUE(editor->hasFocus());
    // Enter begins a line in the editor, as in the text's own editor; it is not OK.
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "4.99 EUR");
    EXPECT_TRUE(dialog->isVisible());

    FontChoiceWidget* font = dialog->FormatBlock()->FontRow();
    TypeOver(font->FamilyBox(), "DejaVu Sans");
    TypeOver(font->SizeBox(), "18");
    Click(font->BoldBox());
    Press(dialog->FormatBlock()->AlignBox(), Qt::Key_Down); // centre
    TypeOver(dialog->XBox(), "40");
    Press(dialog->YBox(), Qt::Key_Up, 3);
    Press(dialog->BlendBox(), Qt::Key_Down);

    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_TRUE(dialog->Chosen());
    const ScreenItem& chosen = *dialog->Chosen();
    EXPECT_EQ(chosen.at, (Point{40, 23}));
    EXPECT_EQ(chosen.blend, Blend::Opaque);
    const auto& set = std::get<TextItem>(chosen.kind);
    EXPECT_EQ(set.text, "Price\n4.99 EUR");
    EXPECT_FALSE(set.oneLine); // a line typed here is a line, not a byte of the one-line box
    EXPECT_EQ(set.font, FontChoice::Installed("DejaVu Sans", 18, true));
    EXPECT_EQ(set.options.align, TextAlign::Centre);
    // The canvas followed every change, the last one being what OK gives.
    ASSERT_FALSE(previewed.empty());
    EXPECT_EQ(previewed.back(), chosen);
    EXPECT_TRUE(MeasureItem(chosen).Drawn());
}

TEST_F(ItemEditorTest, EscAndCancelChangeNothingAndTheCanvasGetsTheItemBack)
{
    const ScreenItem given = Placed(QrItem{"https://example.com/a", {}}, {100, 50});
    for (const bool esc : {true, false}) {
        SCOPED_TRACE(esc ? "Esc" : "Cancel");
        previewed.clear();
        auto dialog = Open(given);
        // The data comes selected, to be typed over; End goes on after it.
        QTest::keyClick(dialog->DataBox(), Qt::Key_End);
        QTest::keyClicks(dialog->DataBox(), "bc");
        Press(dialog->XBox(), Qt::Key_Down, 2);
        ASSERT_FALSE(previewed.empty());
        EXPECT_EQ(Data(previewed.back()), "https://example.com/abc");
        if (esc)
            QTest::keyClick(dialog->XBox(), Qt::Key_Escape);
        else
            Click(dialog->Buttons()->button(QDialogButtonBox::Cancel));
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(dialog->Chosen());
        EXPECT_EQ(previewed.back(), given);
    }
    // Opened and taken untouched, the item comes back as it was, its kind included.
    auto dialog = Open(given);
    QTest::keyClick(dialog->DataBox(), Qt::Key_Return);
    ASSERT_TRUE(dialog->Chosen());
    EXPECT_EQ(*dialog->Chosen(), given);
}

TEST_F(ItemEditorTest, BytesThatAreNotUtf8StayAsTheyWereUntilTyped)
{
    // The built-in font draws bytes: a Latin-1 degree sign, as a design's "text64" holds it.
    const ScreenItem text = Placed(TextItem{"25\xB0"
                                            "C"},
                                   {10, 10});
    const ScreenItem code = Placed(QrItem{"Lot \xA7 7", {}}, {100, 40});
    for (const ScreenItem& given : {text, code}) {
        auto dialog = Open(given);
        Press(dialog->XBox(), Qt::Key_Up);
        QTest::keyClick(dialog->XBox(), Qt::Key_Return);
        ASSERT_TRUE(dialog->Chosen());
        EXPECT_EQ(Data(*dialog->Chosen()), Data(given));
        EXPECT_EQ(dialog->Chosen()->at, (Point{given.at.x + 1, given.at.y}));
    }
}

TEST_F(ItemEditorTest, EditedDataAndPositionAreWhatTheScannerReads)
{
    const ScreenItem given = Placed(QrItem{"SN-1000", {}}, {120, 60});
    auto dialog = Open(given);
    ASSERT_TRUE(dialog->DataBox()->hasFocus());
    TypeOver(dialog->DataBox(), "SN-4711 Lot B");
    Press(dialog->YBox(), Qt::Key_Down, 10);
    QTest::keyClick(dialog->YBox(), Qt::Key_Return);
    ASSERT_TRUE(dialog->Chosen());
    const ScreenItem& chosen = *dialog->Chosen();
    // Still the window's own QR Code: only its data and position changed.
    ASSERT_TRUE(std::holds_alternative<QrItem>(chosen.kind));
    EXPECT_EQ(chosen.at, (Point{120, 50}));
    EXPECT_EQ(ReadBack(chosen).text, "SN-4711 Lot B");
}

TEST_F(ItemEditorTest, CheckDigitsAreShownAndTheScannerReadsThem)
{
    const ScreenItem given = Placed(
        SymbolItem{MakeSymbolDescription(Symbology::Ean13, "5901234123457"), {}, {}}, {20, 40});
    auto dialog = Open(given);
    QLineEdit* data = dialog->DataBox();
    EXPECT_EQ(dialog->CheckDigitsText()->text(), "");
    // Typed anew: incomplete (not an error) until the twelfth digit, then the check digit.
    TypeOver(data, "59012341");
    EXPECT_EQ(data->palette().color(QPalette::Base), kIncompleteGround);
    QTest::keyClicks(data, "2345");
    EXPECT_NE(data->palette().color(QPalette::Base), kIncompleteGround);
    EXPECT_EQ(dialog->CheckDigitsText()->text(), "check digit 7");
    ClickOk(*dialog);
    ASSERT_TRUE(dialog->Chosen());
    EXPECT_EQ(ReadBack(*dialog->Chosen()).text, "5901234123457");
}

TEST_F(ItemEditorTest, DataTheSymbologyCannotTakeIsRefusedWithItsRule)
{
    struct Case
    {
        Symbology symbology;
        const char* good;
        const char* bad;
    };
    const Case cases[] = {
        {Symbology::Ean13, "590123412345", "5901234A"},
        {Symbology::Ean13, "590123412345", "59012"},         // incomplete is refused at OK too
        {Symbology::Ean13, "590123412345", "5901234123450"}, // a wrong check digit
        {Symbology::Code39, "CODE 39", "code 39"},
        {Symbology::Itf, "1234", "12-34"},
        {Symbology::Gs1_128, "[01]09501101530003", "[01]0950"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad);
        const ScreenItem given =
            Placed(SymbolItem{MakeSymbolDescription(c.symbology, c.good), {}, {}}, {10, 10});
        auto dialog = Open(given);
        TypeOver(dialog->DataBox(), c.bad);
        ClickOk(*dialog);
        const std::string rule = JudgeData(MakeSymbolDescription(c.symbology, c.bad)).message;
        ASSERT_FALSE(rule.empty());
        ExpectRefused(*dialog, rule, dialog->DataBox());
        // Put right, the message goes and OK takes it.
        TypeOver(dialog->DataBox(), c.good);
        EXPECT_EQ(dialog->MessageText()->text(), "");
        QTest::keyClick(dialog->DataBox(), Qt::Key_Return);
        ASSERT_TRUE(dialog->Chosen());
        EXPECT_EQ(Data(*dialog->Chosen()), c.good);
    }
}

TEST_F(ItemEditorTest, OptionsDialogChangesTheSymbolAndCancelKeepsIt)
{
    const ScreenItem given = Placed(QrItem{"Quillon", {}}, {100, 40});
    auto dialog = Open(given);
    const QString before = dialog->OptionsText()->text();
    EXPECT_TRUE(before.contains("module 4 px")) << before.toStdString();

    // Cancelled: the options and the canvas are as they were.
    WhenOpened<SymbolOptionsDialog>([](SymbolOptionsDialog& options) {
        TypeOver(options.ModuleBox(), "2");
        QTest::keyClick(options.ModuleBox(), Qt::Key_Escape);
    });
    Click(dialog->OptionsButton());
    EXPECT_EQ(dialog->OptionsText()->text(), before);
    EXPECT_EQ(dialog->Item(), given);

    WhenOpened<SymbolOptionsDialog>([](SymbolOptionsDialog& options) {
        TypeOver(options.ModuleBox(), "2");
        Press(options.RotationBox(), Qt::Key_Down);
        QTest::keyClick(options.RotationBox(), Qt::Key_Return);
    });
    Click(dialog->OptionsButton());
    EXPECT_TRUE(dialog->OptionsText()->text().contains("turned 90")) << "";
    ClickOk(*dialog);
    ASSERT_TRUE(dialog->Chosen());
    // Options beyond the window's own QR Code make it a symbol with options.
    const auto* symbol = std::get_if<SymbolItem>(&dialog->Chosen()->kind);
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->spec.symbology, Symbology::QrCode);
    EXPECT_EQ(symbol->spec.options.moduleWidth, 2);
    EXPECT_EQ(symbol->spec.options.rotation, 90);
    EXPECT_EQ(ReadBack(*dialog->Chosen()).text, "Quillon");
}

TEST_F(ItemEditorTest, FigureCornersAndShape)
{
    const ScreenItem given = Placed(FigureItem{FigureShape::Rectangle, {50, 30}}, {10, 10});
    auto dialog = Open(given);
    EXPECT_EQ(dialog->windowTitle(), "Edit Rectangle");
    EXPECT_EQ(dialog->ToXBox()->value(), 60);
    EXPECT_EQ(dialog->ToYBox()->value(), 40);
    ASSERT_TRUE(dialog->XBox()->hasFocus());
    // The first corner moves; the second stays where it is.
    TypeOver(dialog->XBox(), "20");
    TypeOver(dialog->ToYBox(), "100");
    Press(dialog->ShapeBox(), Qt::Key_Down, 3); // filled ellipse
    Press(dialog->BlendBox(), Qt::Key_Down);
    ClickOk(*dialog);
    ASSERT_TRUE(dialog->Chosen());
    const ScreenItem& chosen = *dialog->Chosen();
    EXPECT_EQ(chosen.at, (Point{20, 10}));
    EXPECT_EQ(std::get<FigureItem>(chosen.kind),
              (FigureItem{FigureShape::FilledEllipse, {40, 90}}));
    EXPECT_EQ(chosen.blend, Blend::Opaque);
    EXPECT_EQ(MeasureItem(chosen).box, (Rect{20, 10, 60, 100}));
}

TEST_F(ItemEditorTest, TemplatesFromADesignAreTickedAndShowTheirVariables)
{
    const std::string json = R"({"version": 1, "items": [
        {"kind": "qr", "data": "SN-{serial}", "at": [100, 40]},
        {"kind": "ean13", "data": "{gtin}", "at": [10, 120]}]})";
    const DesignRead design =
        ReadDesign({reinterpret_cast<const std::uint8_t*>(json.data()), json.size()});
    ASSERT_TRUE(design.Ok()) << design.error;

    auto qr = Open(*design.screen.items[0]);
    EXPECT_TRUE(qr->TemplateBox()->isChecked());
    EXPECT_EQ(qr->VariablesText()->text(), "Variables: {serial} (no value)");
    qr->SetSampleValues({{"serial", "4711"}});
    EXPECT_EQ(qr->VariablesText()->text(), "Variables: {serial} = 4711");
    QTest::keyClick(qr->DataBox(), Qt::Key_End);
    QTest::keyClicks(qr->DataBox(), "-{lot}");
    EXPECT_EQ(qr->VariablesText()->text(), "Variables: {serial} = 4711, {lot} (no value)");
    // A brace that opens no variable: refused while it is a template, taken as typed when not.
    QTest::keyClicks(qr->DataBox(), "-{");
    ClickOk(*qr);
    EXPECT_TRUE(qr->isVisible());
    EXPECT_TRUE(qr->MessageText()->text().contains("opens no {name}"))
        << qr->MessageText()->text().toStdString();
    EXPECT_TRUE(qr->DataBox()->hasFocus());
    Click(qr->TemplateBox());
    EXPECT_EQ(qr->VariablesText()->text(), "Braces are drawn as typed.");
    ClickOk(*qr);
    ASSERT_TRUE(qr->Chosen());
    EXPECT_FALSE(qr->Chosen()->isTemplate);
    EXPECT_EQ(Data(*qr->Chosen()), "SN-{serial}-{lot}-{");

    // An EAN-13 template is judged by its samples; without them, when it is filled.
    auto ean = Open(*design.screen.items[1]);
    EXPECT_EQ(ean->DataBox()->palette().color(QPalette::Base),
              QLineEdit().palette().color(QPalette::Base));
    ean->SetSampleValues({{"gtin", "40063813"}});
    EXPECT_EQ(ean->DataBox()->palette().color(QPalette::Base), kIncompleteGround);
    ClickOk(*ean);
    ExpectRefused(*ean, JudgeData(MakeSymbolDescription(Symbology::Ean13, "40063813")).message,
                  ean->DataBox());
    ean->SetSampleValues({{"gtin", "400638133393"}});
    EXPECT_EQ(ean->CheckDigitsText()->text(), "check digit 1 (with the samples)");
    ClickOk(*ean);
    ASSERT_TRUE(ean->Chosen());
    EXPECT_TRUE(ean->Chosen()->isTemplate);
    EXPECT_EQ(*ean->Chosen(), *design.screen.items[1]);
}

TEST_F(ItemEditorTest, TextThatCannotBeSetIsRefused)
{
    auto dialog = Open(Placed(TextItem{"Hello"}, {10, 10}));
    QPlainTextEdit* editor = dialog->TextEditor();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    Click(dialog->XBox());
    ClickOk(*dialog);
    ExpectRefused(*dialog, "the text is empty: nothing to draw", editor);
    QTest::keyClicks(editor, "Hi");
    EXPECT_EQ(dialog->MessageText()->text(), "");
    ClickOk(*dialog);
    ASSERT_TRUE(dialog->Chosen());
    EXPECT_EQ(std::get<TextItem>(dialog->Chosen()->kind).text, "Hi");
}

TEST_F(ItemEditorTest, PictureSettingsComeFromImportPictureOnItsOwnFile)
{
    QImage image(80, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 70; ++x) image.setPixel(x, y, qRgb(40, 40, 40));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    PictureImport import = PictureImport::FromBytes(
        std::vector<std::uint8_t>(png.begin(), png.end()), "box.png", PictureOptions{});
    ASSERT_TRUE(import.Ok());
    PictureOptions options;
    options.size = {SizeKind::Percent, 320, 240, 100};
    const ScreenItem given = Placed(MakePictureItem(import, options), {30, 30});

    auto dialog = Open(given);
    EXPECT_TRUE(dialog->PictureText()->text().startsWith("box.png: ")) << "";
    WhenOpened<ImportPictureDialog>([](ImportPictureDialog& import) {
        EXPECT_EQ(import.Options().size.kind, SizeKind::Percent);
        Click(import.InvertBox());
        Click(import.Buttons()->button(QDialogButtonBox::Ok));
    });
    Click(dialog->PictureButton());
    EXPECT_TRUE(dialog->PictureText()->text().contains("inverted"));
    TypeOver(dialog->YBox(), "0");
    ClickOk(*dialog);
    ASSERT_TRUE(dialog->Chosen());
    const auto& picture = std::get<PictureItem>(dialog->Chosen()->kind);
    EXPECT_TRUE(picture.options.invert);
    EXPECT_EQ(picture.options.size, options.size);
    // The same file, shared with the item given, not a copy of it.
    EXPECT_EQ(picture.source.Pointer(), std::get<PictureItem>(given.kind).source.Pointer());
    // Inverted, the box's ground is black: the whole 80 x 60 picture at (30, 0).
    Screen screen;
    screen.items.push_back(ShareItem(*dialog->Chosen()));
    const PanelFrame pixels = RenderScreen(screen).pixels;
    EXPECT_TRUE(Black(pixels, 31, 1));
    EXPECT_FALSE(Black(pixels, 60, 30));
}
