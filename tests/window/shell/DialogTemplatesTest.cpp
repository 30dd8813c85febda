// The dialog tables hold every control with its id, kind, text and place, and the builder
// puts each widget exactly where the dialog units say.
#include "res/DialogTemplates.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/DialogBuilder.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using K = ControlKind;

// One row of an expected control table. The place and size are in dialog units, not pixels.
// readOnly and hidden default to false, so most rows give only seven values, and ExpectTable
// compares the two flags with the CS_READONLY and CS_HIDDEN style bits.
struct Expected
{
    // -1 is used by several label rows, so ids are not unique in a table; ExpectTable pairs rows
    // by position, never by id.
    int id;
    K kind;
    // Compared by content with EXPECT_STREQ, so an empty string here must meet an empty text in
    // the template.
    const char* text;
    // Dialog units; BuildDialog turns them into pixels with x * 6 / 4 and y * 13 / 8, each value
    // on its own.
    int x, y, w, h;
    bool readOnly = false;
    bool hidden = false;
};

// The main window as the program shows it.
// clang-format off
const std::vector<Expected> kMain = {
    {1001, K::BitmapButton, "DRAWOPENRECT", 215, 1, 16, 14},
    {1003, K::BitmapButton, "DRAWFILLEDRECT", 215, 17, 16, 14},
    {1005, K::BitmapButton, "DRAWOPENELLIPSE", 216, 34, 16, 14},
    {1004, K::BitmapButton, "DRAWFILLEDELLIPSE", 216, 51, 16, 14},
    {1006, K::BitmapButton, "DRAWLINE", 216, 68, 16, 14},
    {1070, K::BitmapButton, "DRAWPIXELTOGGLER", 216, 85, 16, 14},
    {1009, K::BitmapButton, "DRAWERASE", 216, 102, 16, 14},
    {1012, K::PushButton, "Ping Target", 235, 6, 42, 14},
    {1013, K::Edit, "", 282, 6, 69, 14, true},
    {1002, K::PushButton, "Save Image", 235, 21, 46, 14},
    {1000, K::PushButton, "Load Image", 285, 21, 46, 14},
    {1025, K::PushButton, "Send Display to Target", 235, 35, 82, 14},
    {1016, K::ProgressBar, "", 235, 51, 125, 8},
    {1024, K::PushButton, "Show Target Image", 235, 60, 82, 14},
    {1059, K::PushButton, "Activate Zoom", 235, 80, 61, 14},
    {1069, K::PushButton, "Edit Zoom Seg", 299, 80, 58, 14},
    {-1, K::Text, "Zoom Coords", 243, 94, 43, 8},
    {1064, K::Edit, "", 239, 102, 40, 14},
    {1065, K::UpDown, "", 283, 102, 15, 14},
    {1066, K::UpDown, "", 302, 102, 11, 14},
    {1037, K::PushButton, "Clear Display", 216, 127, 72, 14},
    {1038, K::PushButton, "Global Update", 216, 144, 72, 14},
    {1039, K::PushButton, "Local Update", 216, 160, 72, 14},
    {1040, K::Edit, "", 289, 127, 71, 14, true},
    {1041, K::Edit, "", 289, 143, 71, 14, true},
    {1042, K::Edit, "", 289, 160, 71, 14, true},
    {1103, K::Text, "Static", 181, 149, 19, 8},
    {1054, K::AutoRadio, "PDF417", 8, 156, 41, 10},
    {1057, K::AutoRadio, "QRcode", 8, 165, 41, 10},
    {1058, K::AutoRadio, "ITOF", 8, 174, 32, 10},
    {1076, K::AutoRadio, "Text", 8, 184, 31, 10},
    {1082, K::AutoRadio, "Images", 8, 194, 39, 10},
    {1107, K::AutoRadio, "Symbol", 8, 204, 38, 10},
    {1108, K::ComboBox, "", 47, 204, 79, 13, false, true}, // Symbol mode only
    {1079, K::Edit, "", 57, 158, 40, 14},
    {1080, K::UpDown, "", 103, 159, 10, 14},
    {1081, K::UpDown, "", 121, 159, 17, 14},
    {1075, K::PushButton, "Commit", 143, 158, 33, 14},
    {1102, K::PushButton, "RollBack", 180, 158, 32, 14},
    {1078, K::Edit, "", 58, 175, 154, 14},
    {1072, K::PushButton, "Send Text to Target for Update", 57, 190, 115, 14},
    {1106, K::PushButton, "Font...", 176, 190, 36, 14, false, true}, // Text mode only
    {1110, K::Text, "", 235, 178, 72, 8, false, true},                // Symbol mode only
    {1109, K::PushButton, "Options...", 235, 190, 40, 14, false, true}, // Symbol mode only
    {1046, K::AutoRadio, "Page 1", 129, 205, 38, 10},
    {1047, K::AutoRadio, "Page 2", 129, 215, 38, 10},
    {1048, K::AutoRadio, "Page 3", 129, 225, 38, 10},
    {1049, K::PushButton, "EE > RAM", 167, 208, 37, 14},
    {1050, K::PushButton, "RAM > EE", 207, 208, 37, 14},
    {1051, K::Edit, "", 247, 208, 84, 14, true},
    {1021, K::PushButton, "Request RAM CRC", 7, 223, 72, 14},
    {1022, K::Edit, "", 83, 223, 40, 14, true},
    {1071, K::PushButton, "Write Font to Target", 167, 224, 77, 14},
    {1074, K::Edit, "", 247, 224, 92, 14},
    {-1, K::Text, "VCOM:", 7, 246, 23, 8},
    {1043, K::Edit, "", 33, 241, 40, 14},
    {-1, K::Text, "V", 75, 246, 8, 8},
    {1044, K::PushButton, "Write VCOM Voltage to PMIC", 82, 241, 97, 14},
    {1045, K::Edit, "", 181, 241, 88, 14, true},
    {1083, K::PushButton, "Turn Backlight On", 276, 241, 72, 14},
    {1091, K::PushButton, "Read PMIC Reg", 7, 259, 61, 14},
    {1088, K::Edit, "", 72, 259, 25, 14},
    {1089, K::Edit, "", 101, 259, 40, 14},
    {1087, K::PushButton, "Write PMIC Reg", 144, 259, 62, 14},
    {1077, K::PushButton, "Save PC Icon to Target", 209, 259, 82, 14},
    {1096, K::PushButton, "Get Target Icon", 301, 259, 59, 14},
    {1094, K::Edit, "", 271, 275, 15, 14},
    {1104, K::PushButton, "Icon On", 289, 275, 34, 14},
    {1105, K::PushButton, "Icon Off", 327, 275, 34, 14},
    {1097, K::Text, "Static", 258, 293, 35, 8},
    {1019, K::Edit, "", 156, 274, 16, 14, false, true},
    {1020, K::Edit, "", 18, 283, 40, 14, true, true},
};
// clang-format on

void ExpectTable(const DialogTemplate& dialog, const std::vector<Expected>& expected)
{
    // Checked first so the indexed loop never reads past the end of controls; a failing ASSERT
    // leaves only this helper, and the calling test goes on with its later checks.
    ASSERT_EQ(dialog.controls.size(), expected.size());
    // Rows are matched by index, so a control moved within the template fails here even when the
    // set of controls is the same.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ControlTemplate& c = dialog.controls[i];
        const Expected& e = expected[i];
        // Labels share id -1, so the text is put in the trace as well to tell which row failed.
        SCOPED_TRACE(std::string("control ") + std::to_string(e.id) + " \"" + e.text + "\"");
        EXPECT_EQ(c.id, e.id);
        EXPECT_EQ(c.kind, e.kind);
        EXPECT_STREQ(c.text, e.text);
        EXPECT_EQ(c.x, e.x);
        EXPECT_EQ(c.y, e.y);
        EXPECT_EQ(c.w, e.w);
        EXPECT_EQ(c.h, e.h);
        // Only whether each bit is present is compared; other style bits are not checked here.
        EXPECT_EQ((c.style & CS_READONLY) != 0, e.readOnly);
        EXPECT_EQ((c.style & CS_HIDDEN) != 0, e.hidden);
    }
}

// Maps each ControlKind to the widget class BuildDialog is expected to make: both push button
// kinds give a QPushButton, and Text and Icon both give a QLabel.
bool IsKindOf(const QWidget* w, ControlKind kind)
{
    switch (kind) {
    case K::PushButton:
    case K::DefPushButton:
        return qobject_cast<const QPushButton*>(w) != nullptr;
    case K::BitmapButton:
        return qobject_cast<const BitmapButton*>(w) != nullptr;
    case K::Edit:
        return qobject_cast<const QLineEdit*>(w) != nullptr;
    case K::Text:
    case K::Icon:
        return qobject_cast<const QLabel*>(w) != nullptr;
    case K::AutoRadio:
        return qobject_cast<const QRadioButton*>(w) != nullptr;
    case K::ProgressBar:
        return qobject_cast<const QProgressBar*>(w) != nullptr;
    case K::UpDown:
        return qobject_cast<const SpinButtonCtrl*>(w) != nullptr;
    case K::ComboBox:
        return qobject_cast<const QComboBox*>(w) != nullptr;
    }
    // Reached for any kind value the switch does not list, so an unmapped kind fails the check
    // rather than passing.
    return false;
}

} // namespace

TEST(DialogTemplates, MainWindowHoldsEveryControlOfTheLayout)
{
    const DialogTemplate* main = FindDialogTemplate(IDD_QUILLON_DIALOG);
    ASSERT_NE(main, nullptr);
    // 367 x 305 dialog units, which ConvertsDialogUnits turns into the 550 x 495 pixel window.
    EXPECT_EQ(main->width, 367);
    EXPECT_EQ(main->height, 305);
    EXPECT_STREQ(main->fontName, "MS Shell Dlg");
    EXPECT_EQ(main->fontPoints, 8);
    // Masking and comparing with the bit itself checks that the bit is set, whatever other style
    // bits are there.
    EXPECT_EQ(main->style & DS_MINIMIZEBOX, DS_MINIMIZEBOX);
    ExpectTable(*main, kMain);

    // Edit boxes scroll their text; the VCOM box is a multi-line box that keeps Enter.
    for (const ControlTemplate& c : main->controls)
        if (c.kind == K::Edit) {
            // Streaming c.id puts the failing control's id in the message, since this loop has no
            // SCOPED_TRACE.
            EXPECT_TRUE(c.style & CS_AUTOHSCROLL) << c.id;
        }
    const ControlTemplate* vcom = FindControlTemplate(*main, IDC_EDIT_VCOM);
    // Both bits are masked and compared together, so the check fails if either one is missing.
    EXPECT_EQ(vcom->style & (CS_MULTILINE | CS_WANTRETURN), CS_MULTILINE | CS_WANTRETURN);
    // CS_HORZ decides which arrows a spin control shows: the two X spins are horizontal and the
    // two Y spins vertical, and BuildsEachControl checks that the zoom pair comes out that way.
    EXPECT_TRUE(FindControlTemplate(*main, IDC_SPIN_ZOOM_X)->style & CS_HORZ);
    EXPECT_FALSE(FindControlTemplate(*main, IDC_SPIN_ZOOM_Y)->style & CS_HORZ);
    EXPECT_FALSE(FindControlTemplate(*main, IDC_SPIN_COORDS_Y)->style & CS_HORZ);
    EXPECT_TRUE(FindControlTemplate(*main, IDC_SPIN_COORDS_X)->style & CS_HORZ);
}

TEST(DialogTemplates, SmallDialogsAsTheProgramShowsThem)
{
    const DialogTemplate* about = FindDialogTemplate(IDD_ABOUTBOX);
    ASSERT_NE(about, nullptr);
    EXPECT_STREQ(about->caption, "About Quillon");
    EXPECT_EQ(about->width, 170);
    EXPECT_EQ(about->height, 62);
    // The icon is 0 x 0 in the table, so the builder places it at 21, 22 with a 0 x 0 size,
    // because 0 * 6 / 4 is 0.
    ExpectTable(*about, {{-1, K::Icon, "", 14, 14, 0, 0},
                         {-1, K::Text, "Quillon, Version 1.0", 42, 14, 114, 8},
                         {IDOK, K::DefPushButton, "OK", 113, 41, 50, 14}});

    const DialogTemplate* zoom = FindDialogTemplate(IDD_ZOOM_DIALOG);
    ASSERT_NE(zoom, nullptr);
    EXPECT_STREQ(zoom->caption, "Edit Zoomed Segment");
    EXPECT_EQ(zoom->width, 320);
    EXPECT_EQ(zoom->height, 200);
    // Cancel is in the zoom dialog but hidden, so only Done Editing shows.
    ExpectTable(*zoom, {{IDOK, K::PushButton, "Done Editing", 181, 7, 50, 14},
                        {IDCANCEL, K::PushButton, "Cancel", 182, 26, 50, 14, false, true}});

    // Here 1000 is Combine, while in the main table 1000 is Load Image; ids only have to be unique
    // within one dialog.
    const DialogTemplate* question = FindDialogTemplate(IDD_REPLACE_OR_COMBINE);
    ASSERT_NE(question, nullptr);
    EXPECT_STREQ(question->caption, "Replace or Combine?");
    EXPECT_EQ(question->width, 181);
    EXPECT_EQ(question->height, 58);
    ExpectTable(
        *question,
        {{-1, K::Text, "Would you like to replace contents of screen or combine with this file?", 7,
          15, 167, 15},
         {1099, K::DefPushButton, "Replace", 4, 36, 50, 14},
         {1000, K::PushButton, "Combine", 58, 37, 50, 14},
         {IDCANCEL, K::PushButton, "Cancel", 112, 37, 50, 14}});

    // An id with no template gives nullptr rather than an error.
    EXPECT_EQ(FindDialogTemplate(103), nullptr);
    // The string table keeps the & mnemonic marker; the window menu shows this same text as its
    // last item.
    EXPECT_EQ(LoadResString(IDS_ABOUTBOX), "&About Quillon...");
    // An id with no string gives an empty string.
    EXPECT_EQ(LoadResString(999), "");
}

TEST(DialogBuilder, ConvertsDialogUnitsAtTheDialogFontsBaseUnits)
{
    // x * 6 / 4 and y * 13 / 8, rounded down.
    EXPECT_EQ(DialogUnitsToPixelsX(215), 322);
    // 215 * 6 / 4 = 322.5 on the line above, cut to 322; 156 * 13 / 8 = 253.5, cut to 253.
    EXPECT_EQ(DialogUnitsToPixelsY(156), 253);
    // 367 * 6 / 4 = 550.5 gives 550, the width of the built main window.
    EXPECT_EQ(DialogUnitsToPixelsX(367), 550);
    // 305 * 13 / 8 = 495.6 gives 495, so the result is cut down, not rounded to the nearest pixel.
    EXPECT_EQ(DialogUnitsToPixelsY(305), 495);
    // 1 * 6 / 4 = 1.5 and 1 * 13 / 8 = 1.6 both give 1, so one unit is still one pixel.
    EXPECT_EQ(DialogUnitsToPixelsX(1), 1);
    EXPECT_EQ(DialogUnitsToPixelsY(1), 1);
}

TEST(DialogBuilder, BuildsEachControlAtItsPlaceWithItsKindAndText)
{
    const DialogTemplate& main = *FindDialogTemplate(IDD_QUILLON_DIALOG);
    QWidget window;
    // The widgets are made as children of window, and the window itself is sized from the
    // template.
    const DialogControls built = BuildDialog(main, &window);
    EXPECT_EQ(window.size(), QSize(550, 495));
    ASSERT_EQ(built.controls.size(), main.controls.size());
    for (std::size_t i = 0; i < built.controls.size(); ++i) {
        const ControlTemplate& c = main.controls[i];
        const QWidget* w = built.controls[i].widget;
        SCOPED_TRACE("control " + std::to_string(c.id) + " \"" + c.text + "\"");
        EXPECT_EQ(w->parentWidget(), &window);
        EXPECT_TRUE(IsKindOf(w, c.kind));
        // Each of the four values is scaled on its own, so width is w * 6 / 4 and not the gap
        // between scaled edges; the 16 x 14 tool button at 215, 1 becomes a 24 x 22 rect at 322,
        // 1.
        EXPECT_EQ(w->geometry(), QRect(c.x * 6 / 4, c.y * 13 / 8, c.w * 6 / 4, c.h * 13 / 8));
        // isHidden reports only an explicit hide, so the never-shown parent window does not make
        // every control read as hidden.
        EXPECT_EQ(w->isHidden(), (c.style & CS_HIDDEN) != 0);
        if (auto* edit = qobject_cast<const QLineEdit*>(w)) {
            EXPECT_EQ(edit->isReadOnly(), (c.style & CS_READONLY) != 0);
        }
        // Covers push buttons, radio buttons and any other QAbstractButton, whose caption must
        // equal the template text.
        if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
            EXPECT_EQ(button->text().toStdString(), c.text);
        }
        if (auto* label = qobject_cast<const QLabel*>(w)) {
            EXPECT_EQ(label->text().toStdString(), c.text);
        }
        // Labels without an id all carry IDC_STATIC, so only controls with their own id are looked
        // up.
        if (c.id != IDC_STATIC) {
            EXPECT_EQ(built.Find(c.id), w);
        }
    }
    // An id that no control has gives nullptr.
    EXPECT_EQ(built.Find(4242), nullptr);

    auto* horizontal = qobject_cast<SpinButtonCtrl*>(built.Find(IDC_SPIN_ZOOM_X));
    auto* vertical = qobject_cast<SpinButtonCtrl*>(built.Find(IDC_SPIN_ZOOM_Y));
    ASSERT_TRUE(horizontal && vertical);
    // The CS_HORZ bit in the template becomes horizontal arrows; a spin without it shows vertical
    // ones.
    EXPECT_EQ(horizontal->ArrowsShown(), SpinButtonCtrl::Arrows::Horizontal);
    EXPECT_EQ(vertical->ArrowsShown(), SpinButtonCtrl::Arrows::Vertical);
}

TEST(DialogBuilder, GathersRadioButtonsIntoTheirTwoGroups)
{
    QWidget window;
    const DialogControls built = BuildDialog(*FindDialogTemplate(IDD_QUILLON_DIALOG), &window);
    // The six mode radios form one group and the three page radios the other.
    ASSERT_EQ(built.radioGroups.size(), 2u);
    // Lists the ids the group gives its buttons, in the group's button order; the expected lists
    // below are the control ids, in table order.
    const auto ids = [&](int first) {
        std::vector<int> found;
        for (QAbstractButton* b : built.RadioGroup(first)->buttons())
            found.push_back(built.RadioGroup(first)->id(b));
        return found;
    };
    EXPECT_EQ(ids(IDC_RADIO_PDF417), (std::vector<int>{1054, 1057, 1058, 1076, 1082, 1107}));
    EXPECT_EQ(ids(IDC_RADIO_PAGE1), (std::vector<int>{1046, 1047, 1048}));

    // Checking a page leaves the mode alone: the groups are independent.
    static_cast<QRadioButton*>(built.Find(IDC_RADIO_TEXT))->setChecked(true);
    // Text has just been checked in the mode group, and now Page 2 is checked in the page group.
    static_cast<QRadioButton*>(built.Find(IDC_RADIO_PAGE2))->setChecked(true);
    static_cast<QRadioButton*>(built.Find(IDC_RADIO_IMAGES))->setChecked(true);
    // Checking Images unchecked Text in its own group but left Page 2 alone, which shows that each
    // group is exclusive only inside itself.
    EXPECT_TRUE(static_cast<QRadioButton*>(built.Find(IDC_RADIO_PAGE2))->isChecked());
    EXPECT_FALSE(static_cast<QRadioButton*>(built.Find(IDC_RADIO_TEXT))->isChecked());
}

// Every caption fits inside its control at the dialog font: no text is cut.
TEST(DialogBuilder, EveryCaptionFitsItsControl)
{
    // Every dialog is built and checked, not only the main window.
    for (int id : {IDD_QUILLON_DIALOG, IDD_ABOUTBOX, IDD_ZOOM_DIALOG, IDD_REPLACE_OR_COMBINE}) {
        QWidget window;
        const DialogControls built = BuildDialog(*FindDialogTemplate(id), &window);
        for (const BuiltControl& b : built.controls) {
            QWidget* w = b.widget;
            // Metrics come from the font each widget draws with.
            const QFontMetrics fm(w->font());
            SCOPED_TRACE(std::string("dialog ") + std::to_string(id) + " \"" + b.control->text +
                         "\"");
            // For a push button the caption must fit the contents rect the style leaves inside the
            // frame and margins, which is narrower than the button.
            if (auto* button = qobject_cast<QPushButton*>(w)) {
                QStyleOptionButton option;
                option.initFrom(button);
                option.rect = button->rect();
                const QRect inside =
                    w->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
                EXPECT_LE(fm.horizontalAdvance(button->text()), inside.width());
                EXPECT_LE(fm.height(), button->height());
            } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
                QStyleOptionButton option;
                option.initFrom(radio);
                option.rect = radio->rect();
                option.text = radio->text();
                // The contents rect is the area beside the round indicator, so the caption has to
                // fit the width left after it.
                const QRect inside =
                    w->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
                EXPECT_LE(fm.horizontalAdvance(radio->text()), inside.width());
                EXPECT_LE(fm.height(), radio->height());
            } else if (auto* label = qobject_cast<QLabel*>(w); label && label->wordWrap()) {
                const QRect needed =
                    fm.boundingRect(label->rect(), Qt::TextWordWrap, label->text());
                EXPECT_LE(needed.height(), label->height());
            } else if (label) {
                EXPECT_LE(fm.horizontalAdvance(label->text()), label->width());
                EXPECT_LE(fm.height(), label->height());
            }
        }
    }
    // The longer captions the buttons take while the program runs fit as well.
    QPushButton probe;
    // The probe gets the dialog font so the style measures its margins as it does for the built
    // buttons.
    probe.setFont(DialogFont());
    const QFontMetrics fm(DialogFont());
    // Each width is the template width, in dialog units, of the button that takes this caption
    // later: Activate Zoom 61, Edit Zoom Seg 58, Turn Backlight On 72.
    for (const auto& [text, width] :
         {std::pair{"De-Activate Zoom", 61}, {"Close Zoom Seg", 58}, {"Turn Backlight Off", 72}}) {
        // 61, 58 and 72 units become 91, 87 and 108 pixels; 22 pixels is the height of a 14-unit
        // button, since 14 * 13 / 8 = 22.75.
        probe.resize(DialogUnitsToPixelsX(width), 22);
        QStyleOptionButton option;
        option.initFrom(&probe);
        option.rect = probe.rect();
        const QRect inside =
            probe.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &probe);
        EXPECT_LE(fm.horizontalAdvance(QString::fromUtf8(text)), inside.width()) << text;
    }
}
