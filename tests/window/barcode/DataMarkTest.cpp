// The barcode text box as data is typed into it key by key: not complete yet (no error), wrong
// with the symbology's rule as its tooltip, fine with the check digit the symbology adds shown
// beside it; and the symbology list the mode chooses from.
#include "window/barcode/DataMark.h"
#include "window/barcode/SymbologyList.h"

#include "barcode/symbols/DataRules.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class DataMarkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        box.setToolTip("Barcode data");
        ownGround = box.palette().color(QPalette::Base);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        box.setFocus();
    }

    QColor Ground() const { return box.palette().color(QPalette::Base); }

    // The box shows the mark of state: its ground, and the rule as its tooltip.
    void ExpectShows(DataState state, const std::string& rule)
    {
        EXPECT_EQ(marker.Mark().state, state) << box.text().toStdString();
        switch (state) {
        case DataState::Complete:
            EXPECT_EQ(Ground(), ownGround);
            EXPECT_EQ(box.toolTip(), "Barcode data");
            break;
        case DataState::Incomplete:
            EXPECT_EQ(Ground(), kIncompleteGround);
            EXPECT_EQ(box.toolTip().toStdString(), rule);
            break;
        case DataState::Invalid:
            EXPECT_EQ(Ground(), kWrongGround);
            EXPECT_EQ(box.toolTip().toStdString(), rule);
            break;
        }
    }

    QLineEdit box;
    QLabel checkDigits;
    DataMarker marker{&box, &checkDigits};
    QColor ownGround;
};

} // namespace

TEST_F(DataMarkTest, AnEanTypedKeyByKeyIsIncompleteThenCompleteWithItsCheckDigit)
{
    marker.SetSymbol(MakeSymbolDescription(Symbology::Ean13, ""));
    // Nothing typed: no mark yet.
    EXPECT_EQ(marker.Mark().state, DataState::Incomplete);
    EXPECT_EQ(Ground(), ownGround);
    EXPECT_EQ(box.toolTip(), "Barcode data");

    const std::string digits = "400638133393";
    const std::string rule = CheckDataRules(Symbology::Ean13, "4").message;
    ASSERT_EQ(rule, "EAN-13 takes 12 or 13 digits");
    for (std::size_t typed = 1; typed < digits.size(); ++typed) {
        QTest::keyClick(&box, digits[typed - 1]);
        ExpectShows(DataState::Incomplete, rule);
        EXPECT_TRUE(checkDigits.text().isEmpty());
    }
    QTest::keyClick(&box, digits.back());
    ExpectShows(DataState::Complete, "");
    EXPECT_EQ(checkDigits.text(), "check digit 1");

    // The check digit typed: nothing more is added.
    QTest::keyClick(&box, '1');
    ExpectShows(DataState::Complete, "");
    EXPECT_TRUE(checkDigits.text().isEmpty());

    // A wrong one is wrong, and says which digit is right.
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, '5');
    ExpectShows(DataState::Invalid, "The last digit of EAN-13 is its check digit: 1, not 5");
    QTest::keyClick(&box, Qt::Key_Backspace);
    ExpectShows(DataState::Complete, "");
    EXPECT_EQ(checkDigits.text(), "check digit 1");
}

TEST_F(DataMarkTest, DataTheSymbologyCannotTakeIsWrongWithItsRule)
{
    struct Case
    {
        Symbology symbology;
        const char* typed;
        DataState state;
        const char* rule;
    };
    const Case cases[] = {
        {Symbology::Ean13, "4006A", DataState::Invalid, "EAN-13 takes digits only"},
        {Symbology::UpcE, "2", DataState::Invalid, "UPC-E starts with its number system, 0 or 1"},
        {Symbology::Code39, "AB-c", DataState::Invalid,
         "Code 39 takes upper-case letters, digits and - . $ / + % space, not 'c'"},
        {Symbology::Code39, "AB-C 12", DataState::Complete, ""},
        {Symbology::Itf, "12 34", DataState::Invalid, "Interleaved 2 of 5 takes digits only"},
        {Symbology::QrCode, "any text at all", DataState::Complete, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        box.clear();
        marker.SetSymbol(MakeSymbolDescription(c.symbology, ""));
        QTest::keyClicks(&box, c.typed);
        ExpectShows(c.state, c.rule);
        // The mark is the model's verdict on the same data, word for word.
        EXPECT_EQ(marker.Mark().message,
                  JudgeData(MakeSymbolDescription(c.symbology, c.typed)).message);
    }

    // Mended, the mark goes and the box's own ground and tooltip come back.
    box.clear();
    EXPECT_EQ(Ground(), ownGround);
    EXPECT_EQ(box.toolTip(), "Barcode data");
}

TEST_F(DataMarkTest, AnotherSymbologyMarksWhatIsTypedAnew)
{
    std::vector<DataState> told;
    QObject::connect(&marker, &DataMarker::markChanged,
                     [&](const DataMark& mark) { told.push_back(mark.state); });
    marker.SetSymbol(MakeSymbolDescription(Symbology::Code39, ""));
    QTest::keyClicks(&box, "ABC");
    ExpectShows(DataState::Complete, "");

    marker.SetSymbol(MakeSymbolDescription(Symbology::Ean8, ""));
    ExpectShows(DataState::Invalid, "EAN-8 takes digits only");
    marker.SetSymbol(MakeSymbolDescription(Symbology::Code128, ""));
    ExpectShows(DataState::Complete, "");
    EXPECT_EQ(told.back(), DataState::Complete);
    EXPECT_GE(told.size(), 3u);

    // What only the encoder knows is marked too: more than the largest QR Code holds.
    marker.SetSymbol(MakeSymbolDescription(Symbology::QrCode, ""));
    box.setText(QString(8000, QChar('7')));
    EXPECT_EQ(marker.Mark().state, DataState::Invalid);
    EXPECT_FALSE(marker.Mark().message.empty());
}

TEST(SymbologyList, TodaysThreeFirstThenTheRestChosenByKeys)
{
    QComboBox box;
    ShowSymbologies(&box, Symbology::QrCode);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    ASSERT_EQ(box.count(), static_cast<int>(kAllSymbologies.size()));
    const QStringList expected = {
        "PDF417", "QR Code", "Interleaved 2 of 5", "Code 128",        "GS1-128", "EAN-13", "EAN-8",
        "UPC-A",  "UPC-E",   "Data Matrix",        "GS1 Data Matrix", "Aztec",   "Code 39"};
    for (int row = 0; row < box.count(); ++row) EXPECT_EQ(box.itemText(row), expected[row]);
    EXPECT_EQ(ChosenSymbology(&box), Symbology::QrCode);

    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(ChosenSymbology(&box), Symbology::Itf);
    QTest::keyClick(&box, Qt::Key_End);
    EXPECT_EQ(ChosenSymbology(&box), Symbology::Code39);
    // Typing a name's first letters picks it.
    QTest::keyClicks(&box, "Da");
    EXPECT_EQ(ChosenSymbology(&box), Symbology::DataMatrix);
}
