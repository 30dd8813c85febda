// `render` against the real main window: the same items placed as a user places them (modes
// chosen, texts and positions typed key by key, files loaded, a picture imported, figures
// dragged with the mouse at positions between pixels, "Commit" pressed) leave the window's newest
// stored screen equal to what render writes, for each kind of layer and for all of them in one
// screen.
#include "cli/CliMain.h"
#include "drawing/ZelFile.h"
#include "panel/RawPanelFile.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ScriptedPrompts.h"
#include "res/ResourceIds.h"
#include "support/ShownWindow.h"
#include "window/picture/ImportPictureDialog.h"
#include "window/shell/CQuillonDlg.h"
#include "window/shell/CanvasWidget.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

int Differing(const PanelFrame& a, const PanelFrame& b)
{
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        n += __builtin_popcount(static_cast<unsigned>(a[i] ^ b[i]));
    return n;
}

int BlackPixels(const PanelFrame& f)
{
    int n = 0;
    for (const std::uint8_t b : f) n += 8 - __builtin_popcount(b);
    return n;
}

// One item as the user places it in the window, and as render is told it.
struct Item
{
    const char* what;
    std::function<void()> place;    // in the window, ending with its commit or release
    std::vector<std::string> layer; // render's words for it
};

} // namespace

class RenderMatchesWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        settings = std::make_unique<SettingsStore>(Path("quillon.ini"));
        DialogServices services;
        services.prompts = &prompts;
        services.settings = settings.get();
        dlg = std::make_unique<CQuillonDlg>(services);
        ASSERT_NO_FATAL_FAILURE(CreateAndShow(*dlg));
    }

    std::string Path(const std::string& name) const
    {
        return m_dir.filePath(QString::fromStdString(name)).toStdString();
    }

    void Click(int id) const
    {
        auto* button = qobject_cast<QAbstractButton*>(dlg->GetDlgItem(id));
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Replaces a box's text by typing, key by key.
    void Type(int id, const std::string& text) const
    {
        auto* edit = qobject_cast<QLineEdit*>(dlg->GetDlgItem(id));
        ASSERT_NE(edit, nullptr) << id;
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QString::fromStdString(text));
    }
    void Mouse(QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::MouseButtons buttons) const
    {
        QWidget* canvas = dlg->Canvas();
        QMouseEvent event(type, at, canvas->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    }
    // A drag with the left button, through a point half-way.
    void Drag(QPointF from, QPointF to) const
    {
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }

    PanelFrame Newest() const
    {
        PanelFrame frame{};
        if (const StoredScreen* newest = dlg->Screens().m_history.Newest()) frame = *newest->pixels;
        return frame;
    }

    // render's screen for the layers, read back from the raw panel file it writes.
    PanelFrame Render(const std::vector<std::string>& layers)
    {
        std::vector<std::string> words = {"render", "-o", Path("render.bin")};
        words.insert(words.end(), layers.begin(), layers.end());
        std::ostringstream out, err;
        CliContext context(out, err);
        EXPECT_EQ(RunCli(words, context), 0) << err.str();
        return ReadRawPanelFile(Path("render.bin")).frame;
    }

    std::vector<Item> Items()
    {
        // A segment document (small enough to be placed without the replace-or-combine
        // question), and a one-bit bitmap file.
        PanelFrame pattern;
        for (std::size_t i = 0; i < pattern.size(); ++i)
            pattern[i] = static_cast<std::uint8_t>(0x5A ^ (i * 13));
        WriteZelFile(Path("badge.zel"), pattern, ZelSegment{200, 100, 48, 40});
        QImage logo(100, 60, QImage::Format_Mono);
        logo.fill(1);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x)
                if ((x / 10 + y / 10) % 2 == 0 || x == y) logo.setPixel(x, y, 0);
        logo.save(QString::fromStdString(Path("logo.bmp")), "BMP");

        const auto typed = [this](int radio, const std::string& text, const char* coords) {
            return [this, radio, text, coords] {
                Click(radio);
                if (coords) Type(IDC_EDIT_COORDS, coords);
                Type(IDC_EDIT_BARCODE_TEXT, text);
                Click(IDC_BUTTON_COMMIT);
            };
        };
        const auto loaded = [this](const std::string& path, const char* coords) {
            return [this, path, coords] {
                prompts.QueueFile(path);
                Click(IDC_BUTTON_LOAD_IMAGE);
                if (coords) Type(IDC_EDIT_COORDS, coords);
                Click(IDC_BUTTON_COMMIT);
            };
        };
        // A picture through "Import Picture": Atkinson chosen from the keyboard, then OK.
        QImage photo(400, 260, QImage::Format_RGB32);
        for (int y = 0; y < 260; ++y)
            for (int x = 0; x < 400; ++x)
                photo.setPixel(x, y, qRgb(x * 255 / 400, (x + 2 * y) % 256, y * 255 / 260));
        photo.save(QString::fromStdString(Path("photo.png")));
        const auto imported = [this](const std::string& path, const char* coords) {
            return [this, path, coords] {
                bool seen = false;
                QTimer::singleShot(0, [&seen] {
                    auto* dialog =
                        qobject_cast<ImportPictureDialog*>(QApplication::activeModalWidget());
                    ASSERT_NE(dialog, nullptr);
                    seen = true;
                    QComboBox* dither = dialog->DitherBox();
                    dither->setFocus();
                    for (int i = 0; i < 8 && dither->currentText() != "Atkinson"; ++i)
                        QTest::keyClick(dither, Qt::Key_Down);
                    dialog->Buttons()->button(QDialogButtonBox::Ok)->click();
                });
                prompts.QueueFile(path);
                Click(IDC_BUTTON_LOAD_IMAGE);
                ASSERT_TRUE(seen);
                if (coords) Type(IDC_EDIT_COORDS, coords);
                Click(IDC_BUTTON_COMMIT);
            };
        };
        const auto dragged = [this](int tool, QPointF from, QPointF to) {
            return [this, tool, from, to] {
                Click(tool);
                Drag(from, to);
            };
        };
        return {
            {"PDF417 where its mode starts",
             typed(IDC_RADIO_PDF417, "SN 000123", nullptr),
             {"--pdf417", "SN 000123"}},
            {"PDF417 moved back onto the panel",
             typed(IDC_RADIO_PDF417, "Lot 7", "40, 230"),
             {"--pdf417", "Lot 7", "--at", "40,230"}},
            {"QR Code",
             typed(IDC_RADIO_QRCODE, "https://zelmont.invalid/q/42", nullptr),
             {"--qr", "https://zelmont.invalid/q/42"}},
            {"QR Code at the right edge",
             typed(IDC_RADIO_QRCODE, "Quillon", "300, 3"),
             {"--qr", "Quillon", "--at", "300,3"}},
            {"Interleaved 2 of 5",
             typed(IDC_RADIO_ITOF, "0123456789", nullptr),
             {"--itf", "0123456789"}},
            {"Interleaved 2 of 5 typed",
             typed(IDC_RADIO_ITOF, "4711", "5, 5"),
             {"--itf", "4711", "--at", "5,5"}},
            {"text",
             typed(IDC_RADIO_TEXT, "Lot 42 / 7 {ok}", "12, 34"),
             {"--text", "Lot 42 / 7 {ok}", "--at", "12,34"}},
            {"document at its own place",
             loaded(Path("badge.zel"), nullptr),
             {"--image", Path("badge.zel")}},
            {"document moved",
             loaded(Path("badge.zel"), "-8, 220"),
             {"--image", Path("badge.zel"), "--at", "-8,220"}},
            {"picture imported",
             imported(Path("photo.png"), "0, 12"),
             {"--image", Path("photo.png"), "--dither", "atkinson", "--at", "0,12"}},
            {"bitmap file",
             loaded(Path("logo.bmp"), "30, 40"),
             {"--image", Path("logo.bmp"), "--at", "30,40"}},
            {"outlined rectangle",
             dragged(IDC_BUTTON_DRAW_OPEN_RECT, {20.6, 30.4}, {120.2, 90.9}),
             {"--rect", "20,30,120,90"}},
            {"filled rectangle dragged up and left",
             dragged(IDC_BUTTON_DRAW_FILLED_RECT, {250.5, 200.5}, {180.25, 150.75}),
             {"--fill-rect", "250,200,180,150"}},
            {"outlined ellipse",
             dragged(IDC_BUTTON_DRAW_OPEN_ELLIPSE, {10.9, 120.1}, {90.5, 230.5}),
             {"--ellipse", "10,120,90,230"}},
            {"filled ellipse",
             dragged(IDC_BUTTON_DRAW_FILLED_ELLIPSE, {260.3, 10.7}, {318.9, 70.2}),
             {"--fill-ellipse", "260,10,318,70"}},
            {"line",
             dragged(IDC_BUTTON_DRAW_LINE, {300.5, 230.5}, {5.5, 100.5}),
             {"--line", "300,230,5,100"}},
        };
    }

    ScriptedPrompts prompts;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<CQuillonDlg> dlg;

private:
    QTemporaryDir m_dir;
};

TEST_F(RenderMatchesWindow, EachKindOfLayerAlone)
{
    for (const Item& item : Items()) {
        SCOPED_TRACE(item.what);
        // Yes, when the eraser asks for the screens the last item stored.
        if (dlg->Screens().UnsavedScreens() > 0) prompts.QueueChoice(0);
        Click(IDC_BUTTON_DRAW_ERASE);
        const int before = dlg->Screens().m_history.Count();
        item.place();
        ASSERT_GT(dlg->Screens().m_history.Count(), before) << "nothing was stored";
        const PanelFrame window = Newest();
        EXPECT_GT(BlackPixels(window), 100);
        EXPECT_EQ(Differing(Render(item.layer), window), 0);
    }
}

TEST_F(RenderMatchesWindow, AllLayersInOneScreen)
{
    std::vector<std::string> layers;
    for (const Item& item : Items()) {
        item.place();
        layers.insert(layers.end(), item.layer.begin(), item.layer.end());
    }
    EXPECT_EQ(Differing(Render(layers), Newest()), 0);
}

TEST_F(RenderMatchesWindow, LayersOverABase)
{
    // A raw panel file replaces the screen: the base of both.
    PanelFrame base;
    base.fill(0xFF);
    for (int y = 0; y < 240; y += 16) std::fill_n(base.begin() + y * 40, 40, 0x00);
    WriteRawPanelFile(Path("base.bin"), base);
    prompts.QueueFile(Path("base.bin"));
    Click(IDC_BUTTON_LOAD_IMAGE);

    std::vector<std::string> layers = {"--base", Path("base.bin")};
    // (Not a document: one loaded while a raw file is shown also lands at the top-left
    // corner in the window, which keeps showing the raw file's panel bitmap.)
    for (const Item& item : Items()) {
        if (item.layer[0] == "--image") continue;
        item.place();
        layers.insert(layers.end(), item.layer.begin(), item.layer.end());
    }
    const PanelFrame window = Newest();
    EXPECT_EQ(Differing(Render(layers), window), 0);
    // Black wins: every line of the base is still there.
    for (int y = 0; y < 240; y += 16)
        EXPECT_TRUE(std::all_of(window.begin() + y * 40, window.begin() + y * 40 + 40,
                                [](std::uint8_t b) { return b == 0; }))
            << y;
}
