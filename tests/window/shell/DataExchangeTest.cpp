// Fields to controls and back: the checks made when the controls are read, and what a
// transfer does and does not set off.
#include "window/shell/DialogFixture.h"

#include "platform/ui/DataExchange.h"
#include "res/ResourceIds.h"

#include <QRadioButton>
#include <string>

namespace {

// One failing case: the box to fill, the text put into it, and the single message the user should
// be shown.
struct BadValue
{
    int control;
    const char* text;
    const char* message;
};

// Test names show the value typed.
void PrintTo(const BadValue& v, std::ostream* out)
{
    *out << v.control << " \"" << v.text << '"';
}

// Runs the failure test once for each BadValue, each time on a fresh dialog from the fixture.
class ExchangeFailure : public DialogFixture, public ::testing::WithParamInterface<BadValue>
{
};

} // namespace

TEST_P(ExchangeFailure, TellsTheUserFocusesTheBoxAndLeavesTheLaterFields)
{
    const BadValue& bad = GetParam();
    // Earlier in the exchange order: read. Later: left as they were.
    SetText(IDC_EDIT_BARCODE_TEXT, "ABC");
    // For icon-number cases, the PMIC and VCOM boxes get texts that would change their fields if
    // read. The later checks find those fields unchanged, which shows the exchange stops at the
    // failing box, while the barcode text, set earlier, is read.
    if (bad.control == IDC_EDIT_ICON_NUMBER) {
        SetText(IDC_EDIT_PMIC_VALUE, "0x12");
        SetText(IDC_EDIT_VCOM, "-1.5");
    }
    // The screen-count label is made to differ from the field, so a read of it would change
    // m_nScreensShown; the field must still equal screensBefore afterwards.
    dlg->SetDlgItemText(IDC_STATIC_SCREEN_COUNT, "7");
    const unsigned screensBefore = dlg->Screens().m_nScreensShown;
    SetText(bad.control, bad.text);
    // Prompts from the setup are cleared so that only what the failing exchange asks is compared.
    prompts.Clear();

    EXPECT_FALSE(dlg->UpdateData(true));

    EXPECT_EQ(prompts.MessagesSoFar(), std::vector<std::string>{bad.message});
    EXPECT_EQ(dlg->focusWidget(), dlg->GetDlgItem(bad.control));
    EXPECT_EQ(dlg->Placement().Text(), "ABC");
    if (bad.control == IDC_EDIT_ICON_NUMBER) {
        EXPECT_EQ(dlg->Boxes().pmicValue, "");
        EXPECT_FLOAT_EQ(dlg->Power().m_fVcom, -2.93f);
    }
    EXPECT_EQ(dlg->Screens().m_nScreensShown, screensBefore);
}

INSTANTIATE_TEST_SUITE_P(
    BadValues, ExchangeFailure,
    ::testing::Values(
        BadValue{IDC_EDIT_ICON_NUMBER, "-1", "Please enter a whole number from 0 to 89."},
        BadValue{IDC_EDIT_ICON_NUMBER, "90", "Please enter a whole number from 0 to 89."},
        BadValue{IDC_EDIT_ICON_NUMBER, "abc", "Please enter a whole number."},
        BadValue{IDC_EDIT_ICON_NUMBER, "", "Please enter a whole number."},
        BadValue{IDC_EDIT_VCOM, "0.1", "Please enter a number from -5 to 0."},
        BadValue{IDC_EDIT_VCOM, "-5.1", "Please enter a number from -5 to 0."},
        BadValue{IDC_EDIT_VCOM, "x", "Please enter a number."},
        BadValue{IDC_EDIT_VCOM, "nan", "Please enter a number."}),
    [](const ::testing::TestParamInfo<BadValue>& info) {
        // Names each instance from its box and its index in the Values list; the fifth case, for
        // instance, becomes vcom_4.
        return std::string(info.param.control == IDC_EDIT_VCOM ? "vcom_" : "icon_number_") +
               std::to_string(info.index);
    });

TEST_F(DialogFixture, AFailedRangeKeepsTheTypedNumberAndAFailedParseTheOldOne)
{
    // The VCOM write relies on seeing an out-of-range voltage to refuse it.
    SetText(IDC_EDIT_VCOM, "0.1");
    // An out-of-range number is still stored before the exchange fails: the field holds 0.1. A
    // text that does not parse, like "x" below, leaves the earlier 90.
    EXPECT_FALSE(dlg->UpdateData(true));
    EXPECT_FLOAT_EQ(dlg->Power().m_fVcom, 0.1f);
    SetText(IDC_EDIT_VCOM, "-1");
    SetText(IDC_EDIT_ICON_NUMBER, "90");
    EXPECT_FALSE(dlg->UpdateData(true));
    EXPECT_EQ(dlg->FontIcons().m_nIconNumber, 90);
    SetText(IDC_EDIT_ICON_NUMBER, "x");
    EXPECT_FALSE(dlg->UpdateData(true));
    EXPECT_EQ(dlg->FontIcons().m_nIconNumber, 90);
}

TEST_F(DialogFixture, ValuesAtTheEdgesOfTheirRangesAreTaken)
{
    // Each pair is an icon number and a VCOM text. Edges, surrounding spaces, a plus sign and
    // negative zero are all accepted; the last pair leaves 3 and -4.99.
    const std::pair<const char*, const char*> good[] = {
        {"0", "-5"}, {"89", "0"}, {" 7 ", "-0.0"}, {"+12", " -2.5 "}, {"3", "-4.99"}};
    for (const auto& [icon, vcom] : good) {
        SetText(IDC_EDIT_ICON_NUMBER, icon);
        SetText(IDC_EDIT_VCOM, vcom);
        prompts.Clear();
        EXPECT_TRUE(dlg->UpdateData(true)) << icon << " " << vcom;
        EXPECT_TRUE(prompts.AskedSoFar().empty());
    }
    EXPECT_EQ(dlg->FontIcons().m_nIconNumber, 3);
    EXPECT_FLOAT_EQ(dlg->Power().m_fVcom, -4.99f);
}

TEST_F(DialogFixture, FieldsAreWrittenToTheirControls)
{
    dlg->Boxes().status = "v1.02";
    dlg->Power().m_fVcom = -5.0f;
    dlg->FontIcons().m_nIconNumber = 42;
    dlg->Screens().m_nScreensShown = 3;
    dlg->FontIcons().m_strIconPosition = "32, 0";
    // Page 2 is expected to check the third page button, and mode 4 the fifth mode button in the
    // list below, IMAGES.
    dlg->Display().m_nPage = 2;
    dlg->Placement().m_nMode = 4;
    dlg->UpdateData(false);
    EXPECT_EQ(dlg->GetDlgItemText(IDC_EDIT_STATUS), "v1.02");
    // -5.0f is written without a fractional part.
    EXPECT_EQ(dlg->GetDlgItemText(IDC_EDIT_VCOM), "-5");
    EXPECT_EQ(dlg->GetDlgItemText(IDC_EDIT_ICON_NUMBER), "42");
    EXPECT_EQ(dlg->GetDlgItemText(IDC_STATIC_SCREEN_COUNT), "3");
    EXPECT_EQ(dlg->GetDlgItemText(IDC_STATIC_ICON_POSITION), "32, 0");
    EXPECT_TRUE(static_cast<QRadioButton*>(dlg->GetDlgItem(IDC_RADIO_PAGE3))->isChecked());
    EXPECT_TRUE(static_cast<QRadioButton*>(dlg->GetDlgItem(IDC_RADIO_IMAGES))->isChecked());

    // A drawing tool has no placement mode: no mode button stays checked.
    dlg->Placement().m_nMode = -1;
    dlg->UpdateData(false);
    for (int id :
         {IDC_RADIO_PDF417, IDC_RADIO_QRCODE, IDC_RADIO_ITOF, IDC_RADIO_TEXT, IDC_RADIO_IMAGES})
        EXPECT_FALSE(static_cast<QRadioButton*>(dlg->GetDlgItem(id))->isChecked()) << id;
    dlg->Placement().m_nMode = 2;
    // With no mode button checked, reading the controls sets the mode to -1, whatever value the
    // field held before.
    EXPECT_TRUE(dlg->UpdateData(true));
    EXPECT_EQ(dlg->Placement().Mode(), -1);
}

TEST_F(DialogFixture, WritingTheFieldsIsNoEditButTypingIs)
{
    dlg->Placement().m_strCoords = "24, 190";
    dlg->Placement().m_strBarcodeText = "HELLO";
    dlg->UpdateData(false);
    // Text written from the fields sends no change notice; a single typed key sends one EN_CHANGE
    // and one EN_UPDATE.
    EXPECT_EQ(dlg->Count(IDC_EDIT_COORDS, EN_CHANGE), 0);
    EXPECT_EQ(dlg->Count(IDC_EDIT_BARCODE_TEXT, EN_CHANGE), 0);

    QLineEdit* coords = Edit(IDC_EDIT_COORDS);
    coords->setFocus();
    QTest::keyClicks(coords, "5");
    EXPECT_EQ(dlg->Count(IDC_EDIT_COORDS, EN_CHANGE), 1);
    EXPECT_EQ(dlg->Count(IDC_EDIT_COORDS, EN_UPDATE), 1);
}

TEST(DataExchangeText, ParsesWholeValuesOnly)
{
    // Whole numbers pass with surrounding spaces or one sign. Empty text, inner spaces, trailing
    // letters, hex, out-of-range values and two signs fail, and a failure leaves the target at
    // -99.
    const std::pair<const char*, bool> ints[] = {
        {"12", true},   {" 12 ", true},   {"+7", true},    {"-0", true},           {"", false},
        {"1 2", false}, {"12abc", false}, {"0x10", false}, {"99999999999", false}, {"+-1", false}};
    for (const auto& [text, ok] : ints) {
        int v = -99;
        EXPECT_EQ(ParseExchangeInt(text, v), ok) << text;
        if (!ok) {
            EXPECT_EQ(v, -99) << text;
        }
    }
    // Floats pass with a leading dot, an exponent or a trailing CR LF. Empty text, a comma, two
    // dots, inf, nan and units fail, and a failure leaves 7.0f in place.
    const std::pair<const char*, bool> floats[] = {
        {"-2.93", true}, {"-.5", true},     {"1e-1", true}, {"-2.93\r\n", true}, {"", false},
        {"1,5", false},  {"-2.9.3", false}, {"inf", false}, {"-nan", false},     {"1 V", false}};
    for (const auto& [text, ok] : floats) {
        float v = 7.0f;
        EXPECT_EQ(ParseExchangeFloat(text, v), ok) << text;
        if (!ok) {
            EXPECT_EQ(v, 7.0f) << text;
        }
    }
    float v = 0;
    ASSERT_TRUE(ParseExchangeFloat("-.5", v));
    EXPECT_EQ(v, -0.5f);
    EXPECT_EQ(FormatExchangeFloat(-2.93f), "-2.93");
    EXPECT_EQ(FormatExchangeFloat(0.0f), "0");
    EXPECT_EQ(FormatExchangeFloat(-0.29f), "-0.29");
}

TEST_F(DialogFixture, WritingAnUnchangedTextLeavesTheCaretWhereItIs)
{
    QLineEdit* text = Edit(IDC_EDIT_BARCODE_TEXT);
    // Plain, UTF-8 and a Latin-1 byte that is no UTF-8 at all.
    for (const char* value : {"HELLO 42", "caf\xc3\xa9 beans", "caf\xe9 beans"}) {
        SCOPED_TRACE(value);
        dlg->Placement().m_strBarcodeText = value;
        dlg->UpdateData(false);
        const QString shown = text->text();
        text->setCursorPosition(3);
        dlg->UpdateData(false);
        EXPECT_EQ(text->text(), shown);
        EXPECT_EQ(text->cursorPosition(), 3);
    }
    // A text that does differ replaces what the box shows.
    dlg->Placement().m_strBarcodeText = "caf\xc3\xa9 beans!";
    dlg->UpdateData(false);
    EXPECT_EQ(text->text(), QString::fromUtf8("caf\xc3\xa9 beans!"));
}
