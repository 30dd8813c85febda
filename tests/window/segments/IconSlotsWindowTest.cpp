// The board's icon slots from the window: storing an icon file (as saved, or at the cell
// position of the slot picked), fetching one onto the canvas, switching one on and off, and
// one icon's whole life from the zoom window to the panel and back.
#include "window/segments/ZoomWindowFixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// An icon file at (x, y): the segment header and 32 rows of 4 bytes, row r filled with
// rowByte(r).
template <typename RowByte> Bytes IconFile(int x, int y, RowByte rowByte, int width = 32)
{
    Bytes file{0x02, 0x0A};
    for (int v : {x, y, x + width, y + 32}) {
        file.push_back(static_cast<std::uint8_t>(v & 0xFF));
        file.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    for (int r = 0; r < 32; ++r) file.insert(file.end(), 4, rowByte(r));
    return file;
}

Bytes WithRect(Bytes file, int x0, int y0, int x1, int y1)
{
    int i = 2;
    for (int v : {x0, y0, x1, y1}) {
        file[i++] = static_cast<std::uint8_t>(v & 0xFF);
        file[i++] = static_cast<std::uint8_t>(v >> 8);
    }
    return file;
}

Bytes StoreRequest(int slot, const Bytes& file)
{
    Bytes bytes{0xF5, static_cast<std::uint8_t>(file.size() + 6), 0x64,
                static_cast<std::uint8_t>(slot), 0x00};
    bytes.insert(bytes.end(), file.begin(), file.end());
    return bytes;
}

} // namespace

class IconWindowTest : public ZoomWindowFixture
{
protected:
    // "Save PC Icon to Target" with the file at path chosen.
    void StoreIconFile(const std::string& path)
    {
        prompts.QueueFile(path);
        Click(IDC_BUTTON_SAVE_ICON);
    }
    // What the window shows in the 32 x 32 square at (x, y), as icon rows.
    Bytes ShownSquare(int x, int y) const
    {
        const PanelFrame shown = WindowBits(*dlg);
        Bytes rows;
        for (int r = 0; r < 32; ++r)
            for (int b = 0; b < 4; ++b) {
                std::uint8_t byte = 0;
                for (int bit = 0; bit < 8; ++bit)
                    if (!FrameBlack(shown, x + b * 8 + bit, y + r)) byte |= 0x80 >> bit;
                rows.push_back(byte);
            }
        return rows;
    }
    static Bytes Rows(const Bytes& file) { return Bytes(file.begin() + 10, file.end()); }
};

TEST_F(IconWindowTest, StoreSendsTheSavedIconOrMovesItToTheSlotsCell)
{
    // An icon drawn in the zoom segment at 288, 208 and saved.
    ActivateZoomAt("288, 208");
    Click(IDC_BUTTON_DRAW_FILLED_RECT);
    Drag(*dlg, {290, 210}, {300, 220});
    const Bytes saved = SaveImage("icon.zel");
    ASSERT_EQ(saved.size(), 138u);
    ASSERT_EQ(saved, WithRect(saved, 288, 208, 320, 240));
    settings->WriteProfileString("Eink", "Icon 2 Position", "32, 0");
    settings->WriteProfileString("Eink", "Icon 3 Position", "288, 208");

    struct Case
    {
        const char* slot; // typed into the slot number box
        const char* position;
        Bytes sent;
        const char* status; // names the position when it is not the file's own
    };
    const Case cases[] = {
        {"0", "", saved, "Icon download OK"}, // no cell for slot 0: stored unchanged
        {"2", "32, 0", WithRect(saved, 32, 0, 64, 32), "Icon download OK at 32, 0"},
        {"3", "288, 208", saved, "Icon download OK"}, // the cell is where it was saved
        {"45", "", saved, "Icon download OK"},
    };
    for (const Case& c : cases) {
        Type(IDC_EDIT_ICON_NUMBER, c.slot);
        EXPECT_EQ(Text(IDC_STATIC_ICON_POSITION), c.position) << c.slot;
        board.ForgetRequests();
        prompts.Clear();
        StoreIconFile(Path("icon.zel"));
        const int slot = std::atoi(c.slot);
        ASSERT_EQ(board.Requests().size(), 1u) << c.slot;
        EXPECT_EQ(board.Requests().back(), Framed(StoreRequest(slot, c.sent))) << c.slot;
        EXPECT_EQ(board.Memory().icons[slot].file, c.sent) << c.slot;
        EXPECT_EQ(Text(IDC_EDIT_STATUS), c.status) << c.slot;
        ASSERT_EQ(prompts.AskedSoFar().size(), 1u);
        const FileDialogRequest& asked = prompts.AskedSoFar()[0].file;
        EXPECT_TRUE(asked.open);
        EXPECT_EQ(asked.defaultExt, "zel");
        EXPECT_EQ(asked.filters, (std::vector<FileFilter>{{"ZEL Files (*.zel)", "*.zel"}}));
    }
    // The file itself is never changed.
    EXPECT_EQ(ReadFile(Path("icon.zel")), saved);

    // The position text says what it does to an icon stored in the slot.
    const QString tip = dlg->GetDlgItem(IDC_STATIC_ICON_POSITION)->toolTip();
    EXPECT_TRUE(tip.contains("slots 1 to 20")) << tip.toStdString();
}

TEST_F(IconWindowTest, StoreSendsNothingForFilesItCannotUseOrABadSlot)
{
    const Bytes icon = IconFile(0, 0, [](int) { return std::uint8_t{0xFF}; });
    Bytes tooLong = icon;
    tooLong.push_back(0);
    WriteFile(Path("long.zel"), tooLong);
    WriteFile(Path("icon.zel"), icon);
    StoreIconFile(Path("icon.zel"));
    ASSERT_EQ(Text(IDC_EDIT_STATUS), "Icon download OK");
    board.ForgetRequests();

    // Each store starts with an empty box and ends saying what became of the file.
    struct Case
    {
        const char* name;
        std::optional<std::string> chosen; // none: the dialog cancelled
        const char* status;
    };
    const Case cases[] = {
        {"longer_than_an_icon", Path("long.zel"), "Not an icon file"},
        {"not_there", Path("missing.zel"), "Not an icon file"},
        {"cancelled", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetText(IDC_EDIT_STATUS, "Icon download OK");
        prompts.QueueFile(c.chosen);
        Click(IDC_BUTTON_SAVE_ICON);
        EXPECT_EQ(Text(IDC_EDIT_STATUS), c.status);
    }
    EXPECT_TRUE(board.Requests().empty());
    EXPECT_TRUE(prompts.MessagesSoFar().empty());

    // An empty file is sent all the same: the board has the last word on it.
    WriteFile(Path("empty.zel"), {});
    StoreIconFile(Path("empty.zel"));
    ASSERT_EQ(board.Requests().size(), 1u);
    EXPECT_EQ(board.Requests().back(), Framed({0xF5, 0x06, 0x64, 0x00, 0x00}));
    board.ForgetRequests();

    // A slot the board does not have: the exchange says so, nothing is asked or sent.
    SetText(IDC_EDIT_ICON_NUMBER, "95");
    prompts.Clear();
    StoreIconFile(Path("icon.zel"));
    EXPECT_EQ(prompts.MessagesSoFar().size(), 1u);
    EXPECT_EQ(prompts.AskedSoFar().size(), 1u) << "no file dialog";
    EXPECT_TRUE(board.Requests().empty());

    // An unanswered store.
    SetText(IDC_EDIT_ICON_NUMBER, "4");
    board.SetFault(0x64, SimFault::NoReply);
    StoreIconFile(Path("icon.zel"));
    EXPECT_EQ(board.Requests().size(), 1u);
    EXPECT_EQ(Text(IDC_EDIT_STATUS), "Icon download Failed");
}

TEST_F(IconWindowTest, FetchedIconWaitsAtItsPositionLikeALoadedDocument)
{
    const Bytes icon = IconFile(0, 208, [](int r) { return std::uint8_t(r < 16 ? 0x0F : 0xF0); });
    board.Memory().icons[7].file = icon;
    SetText(IDC_EDIT_ICON_NUMBER, "7");
    Click(IDC_BUTTON_GET_TARGET_ICON);

    EXPECT_EQ(board.Requests().back(), Framed({0xF5, 0x06, 0x65, 0x07, 0x00}));
    EXPECT_EQ(dlg->Placement().Coords(), "0, 208");
    EXPECT_EQ(Text(IDC_EDIT_COORDS), "0, 208");
    EXPECT_EQ(dlg->Placement().Mode(), 4);
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(dlg->GetDlgItem(IDC_RADIO_IMAGES))->isChecked());
    EXPECT_EQ(dlg->Files().m_bSegmentLoaded, 1);
    EXPECT_EQ(dlg->Files().m_rcLoadedSegment, (Rect{0, 208, 32, 240}));
    EXPECT_EQ(ShownSquare(0, 208), Rows(icon));
    EXPECT_TRUE(SameFrame(CanvasBits(*dlg), WhiteFrame())) << "not stored before a commit";
    EXPECT_TRUE(prompts.MessagesSoFar().empty());

    // Placed elsewhere and committed.
    SetText(IDC_EDIT_COORDS, "100, 50");
    Click(IDC_BUTTON_COMMIT);
    EXPECT_EQ(dlg->Screens().Count(), 2);
    EXPECT_EQ(ShownSquare(100, 50), Rows(icon));
    EXPECT_TRUE(FrameBlack(StoredScreens(*dlg).back(), 100, 50));
    EXPECT_FALSE(FrameBlack(StoredScreens(*dlg).back(), 104, 50));
}

TEST_F(IconWindowTest, AFetchedIconWaitingToBePlacedSurvivesASend)
{
    const Bytes icon = IconFile(0, 208, [](int r) { return std::uint8_t(r % 2 ? 0x0F : 0xF0); });
    board.Memory().icons[7].file = icon;
    Type(IDC_EDIT_ICON_NUMBER, "7");
    Click(IDC_BUTTON_GET_TARGET_ICON);
    Type(IDC_EDIT_COORDS, "100, 50");
    ASSERT_EQ(ShownSquare(100, 50), Rows(icon));

    Click(IDC_BUTTON_SEND_DISPLAY);
    ASSERT_EQ(Text(IDC_EDIT_STATUS), std::string(14, ' '));
    EXPECT_EQ(ShownSquare(100, 50), Rows(icon)) << "still the icon, not a corner of the screen";

    // Moved on and committed, it is still the icon that lands.
    Type(IDC_EDIT_COORDS, "200, 100");
    Click(IDC_BUTTON_COMMIT);
    EXPECT_EQ(ShownSquare(200, 100), Rows(icon));
    // Row 0 is F0: four white pixels, then four black.
    EXPECT_FALSE(FrameBlack(StoredScreens(*dlg).back(), 200, 100));
    EXPECT_TRUE(FrameBlack(StoredScreens(*dlg).back(), 204, 100));
}

TEST_F(IconWindowTest, FetchRefusesARectangleLargerThanAnIconAndSaysWhenNothingCame)
{
    const Bytes icon = IconFile(40, 8, [](int) { return std::uint8_t{0x00}; });
    board.Memory().icons[1].file = icon;
    board.Memory().icons[2].file = WithRect(icon, 0, 0, 40, 32); // 40 wide
    SetText(IDC_EDIT_ICON_NUMBER, "1");
    Click(IDC_BUTTON_GET_TARGET_ICON);
    ASSERT_EQ(dlg->Files().m_bSegmentLoaded, 1);
    const PanelFrame waiting = WindowBits(*dlg);

    SetText(IDC_EDIT_ICON_NUMBER, "2");
    Click(IDC_BUTTON_GET_TARGET_ICON);
    EXPECT_EQ(prompts.MessagesSoFar(), std::vector<std::string>{"Invalid Icon Location"});
    // The icon still waiting keeps its place and its size.
    EXPECT_EQ(dlg->Placement().Coords(), "40, 8");
    EXPECT_EQ(dlg->Files().m_nLoadedWidth, 32);
    EXPECT_TRUE(SameFrame(WindowBits(*dlg), waiting));

    // No reply, less than an icon, or a reply to another request: the box says so instead
    // of keeping an earlier text, and nothing is placed.
    SetText(IDC_EDIT_ICON_NUMBER, "1");
    SetText(IDC_EDIT_COORDS, "60, 60");
    for (SimFault fault : {SimFault::NoReply, SimFault::ShortReply, SimFault::WrongEcho}) {
        SCOPED_TRACE(SimFaultName(fault));
        Settle();
        prompts.Clear();
        writes.clear();
        SetText(IDC_EDIT_STATUS, "Icon download OK");
        board.SetFault(0x65, fault);
        Click(IDC_BUTTON_GET_TARGET_ICON);
        EXPECT_TRUE(prompts.MessagesSoFar().empty());
        EXPECT_EQ(Text(IDC_EDIT_STATUS), "Icon fetch failed");
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(writes[0].painted.at(IDC_EDIT_STATUS), "") << "emptied before asking";
        EXPECT_EQ(dlg->Placement().Coords(), "60, 60");
    }
}

TEST_F(IconWindowTest, IconOnAndOffSwitchTheSlotThenUpdateThePanel)
{
    board.Memory().icons[3].file = IconFile(64, 0, [](int) { return std::uint8_t{0x00}; });
    SetText(IDC_EDIT_ICON_NUMBER, "3");

    Click(IDC_BUTTON_ICON_ON);
    ASSERT_EQ(board.Requests().size(), 2u);
    EXPECT_EQ(board.Requests()[0], Framed({0xF5, 0x0A, 0x63, 0x03, 0x01, 0xFF, 0x00, 0xFF, 0x00}));
    EXPECT_EQ(board.Requests()[1], Framed({0xF5, 0x04, 0x44}));
    EXPECT_EQ(Text(IDC_EDIT_LOCAL_UPDATE_STATUS), "Display pass.");
    EXPECT_TRUE(FrameBlack(board.Memory().panel, 64, 0));
    EXPECT_TRUE(FrameBlack(board.Memory().panel, 95, 31));
    EXPECT_FALSE(FrameBlack(board.Memory().panel, 96, 0));

    board.ForgetRequests();
    Click(IDC_BUTTON_ICON_OFF);
    ASSERT_EQ(board.Requests().size(), 2u);
    EXPECT_EQ(board.Requests()[0], Framed({0xF5, 0x0A, 0x63, 0x03, 0x00, 0xFF, 0x00, 0xFF, 0x00}));
    EXPECT_FALSE(FrameBlack(board.Memory().panel, 64, 0));

    // The board does not take the switch: the status box says so and no update follows,
    // so the update box cannot report a pass for it.
    for (SimFault fault : {SimFault::NoReply, SimFault::WrongEcho}) {
        SCOPED_TRACE(SimFaultName(fault));
        Settle();
        board.ForgetRequests();
        board.SetFault(CMD_ICON_SHOW, fault);
        SetText(IDC_EDIT_LOCAL_UPDATE_STATUS, "");
        Click(IDC_BUTTON_ICON_ON);
        EXPECT_EQ(board.Requests().size(), 1u);
        EXPECT_EQ(Text(IDC_EDIT_STATUS), "Icon switch failed");
        EXPECT_EQ(Text(IDC_EDIT_LOCAL_UPDATE_STATUS), "");
        EXPECT_FALSE(FrameBlack(board.Memory().panel, 64, 0));
    }
    board.ClearFaults();

    // No board: the two boxes, and no update is tried.
    Settle();
    board.ForgetRequests();
    board.Disconnect();
    Click(IDC_BUTTON_ICON_ON);
    EXPECT_EQ(prompts.MessagesSoFar(), OpenFailedBoxes());
    EXPECT_TRUE(board.Requests().empty());
}

TEST_F(IconWindowTest, OneIconFromTheZoomWindowToThePanelAndBackOntoTheCanvas)
{
    // Made in the zoom window over the third cell of the top row.
    ActivateZoomAt("64, 0");
    OpenZoomWindow();
    Click(IDC_BUTTON_DRAW_FILLED_ELLIPSE);
    QWidget* view = Zoom()->View();
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseMove(view, QPoint(236, 236));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(236, 236));
    ASSERT_EQ(dlg->Screens().Count(), 2);
    const PanelFrame drawn = FrameWith(CFilledEllipse(66, 2, 93, 29, RGB(0, 0, 0)));
    ASSERT_TRUE(SameFrame(StoredScreens(*dlg).back(), drawn));

    // Saved as the icon file, stored in slot 12 and switched on.
    const Bytes saved = SaveImage("ellipse.zel");
    ASSERT_EQ(saved.size(), 138u);
    SetText(IDC_EDIT_ICON_NUMBER, "12");
    StoreIconFile(Path("ellipse.zel"));
    EXPECT_EQ(board.Memory().icons[12].file, saved);
    Click(IDC_BUTTON_ICON_ON);
    for (int y = 0; y < 32; ++y)
        for (int x = 64; x < 96; ++x)
            ASSERT_EQ(FrameBlack(board.Memory().panel, x, y), FrameBlack(drawn, x, y))
                << x << ", " << y;

    // Erased here (the eraser asks for the screen drawn; Yes), fetched back to where it was
    // saved, committed.
    prompts.QueueChoice(0);
    Click(IDC_BUTTON_DRAW_ERASE);
    ASSERT_TRUE(SameFrame(CanvasBits(*dlg), WhiteFrame()));
    Click(IDC_BUTTON_GET_TARGET_ICON);
    EXPECT_EQ(dlg->Placement().Coords(), "64, 0");
    Click(IDC_BUTTON_COMMIT);
    ASSERT_EQ(dlg->Screens().Count(), 2);
    EXPECT_TRUE(SameFrame(StoredScreens(*dlg).back(), drawn));
    EXPECT_TRUE(SameFrame(CanvasBits(*dlg), drawn));
}
