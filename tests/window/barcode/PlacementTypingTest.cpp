// Typing a position into the coordinates box key by key, as a user does: the box keeps what
// is typed while it has the focus, the preview follows, and the committed item lands where
// the typed position says.
#include "window/barcode/PlacementFixture.h"

#include <QTest>

namespace {

struct ModeCase
{
    const char* name;
    int radio;
    const char* text;
    Rect ink; // where the committed item's black pixels lie at "200, 100"
    ZXing::BarcodeFormat format;
};

// Test names show the mode by its name.
void PrintTo(const ModeCase& c, std::ostream* out)
{
    *out << c.name;
}

} // namespace

class PlacementTyping : public PlacementFixture, public testing::WithParamInterface<ModeCase>
{
protected:
    // Clicks into the coordinates box, selects its text and types the new one key by key;
    // after every key the box holds exactly what has been typed, the caret at its end.
    void TypeCoordsKeyByKey(const std::string& text)
    {
        QLineEdit* box = Edit(IDC_EDIT_COORDS);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        std::string typed;
        for (char c : text) {
            QTest::keyClick(box, c);
            typed += c;
            ASSERT_EQ(box->text().toStdString(), typed);
            ASSERT_EQ(box->cursorPosition(), static_cast<int>(typed.size()));
        }
    }
    void ClickCommit() const
    {
        QWidget* commit = dlg->GetDlgItem(IDC_BUTTON_COMMIT);
        QTest::mouseClick(commit, Qt::LeftButton, {}, QPoint(4, 4));
    }
};

TEST_P(PlacementTyping, TypedPositionIsWhereTheCommittedItemLands)
{
    const ModeCase& c = GetParam();
    Click(c.radio);
    Type(c.text);
    TypeCoordsKeyByKey("200, 100");
    EXPECT_EQ(Ink(Shown()), c.ink);
    const int before = dlg->ScreenCount();
    ClickCommit();
    EXPECT_EQ(dlg->ScreenCount(), before + 1);
    EXPECT_EQ(Ink(Newest()), c.ink);
    if (c.format == ZXing::BarcodeFormat::QRCode) {
        const ReadResult read = Read(Newest(), c.format);
        EXPECT_TRUE(read.found) << read.error;
        EXPECT_EQ(read.bytes, c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Window, PlacementTyping,
    testing::Values(
        // 21 modules of 4 pixels.
        ModeCase{"qr", IDC_RADIO_QRCODE, "Hi", {200, 100, 284, 184}, ZXing::BarcodeFormat::QRCode},
        // 274 pixels of bars, cut at the canvas edge; 6 rows of 8 pixels.
        ModeCase{"pdf417",
                 IDC_RADIO_PDF417,
                 "Quillon",
                 {200, 100, 320, 148},
                 ZXing::BarcodeFormat::PDF417},
        // A strip 60 pixels high whose bars begin after a white start of 4 modules.
        ModeCase{"itf", IDC_RADIO_ITOF, "1234", {208, 100, 280, 160}, ZXing::BarcodeFormat::ITF}),
    [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST_F(PlacementFixture, ClampedPositionShowsWhenTheFocusLeavesTheBox)
{
    Click(IDC_RADIO_QRCODE);
    Type("Hi");
    QLineEdit* box = Edit(IDC_EDIT_COORDS);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "300, 0");
    // The preview stops at the edge; the box keeps the typing.
    EXPECT_EQ(box->text(), "300, 0");
    EXPECT_EQ(Ink(Shown()), (Rect{235, 0, 235 + 84, 84}));
    // Tab to the next control: now the box says where the symbol is.
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_FALSE(box->hasFocus());
    EXPECT_EQ(box->text(), "235, 0");
    EXPECT_EQ(dlg->Placement().Coords(), "235, 0");
    // The arrows move it and the box follows even while it has the focus.
    box->setFocus();
    Step(IDC_SPIN_COORDS_X, true); // the right arrow
    EXPECT_EQ(box->text(), "235, 0");
}
