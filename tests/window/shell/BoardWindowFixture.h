#pragma once
// The main window with the simulated board behind its link, on a virtual clock, with
// scripted prompts. The link is watched: at every write to the board the fixture notes what
// the window had last painted in its status boxes and progress bar, which is what the user
// saw while the command was running.
#include "board/BoardProtocol.h"
#include "board/Crc8.h"
#include "boardsim/SimBoard.h"
#include "boardsim/SimLink.h"
#include "platform/clock/VirtualClock.h"
#include "platform/link/Ftd2xx.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ScriptedPrompts.h"
#include "res/ResourceIds.h"
#include "support/ShownWindow.h"
#include "window/shell/CQuillonDlg.h"

#include <QEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Forwards everything to the board's link and reports each write before it goes out.
class WatchedLink : public LinkDevice
{
public:
    WatchedLink(std::unique_ptr<LinkDevice> inner,
                std::function<void(const std::uint8_t*, std::size_t)> onWrite)
        : m_inner(std::move(inner)), m_onWrite(std::move(onWrite))
    {
    }
    bool SetBaudRate(std::uint32_t baud) override { return m_inner->SetBaudRate(baud); }
    bool SetTimeouts(std::uint32_t r, std::uint32_t w) override
    {
        return m_inner->SetTimeouts(r, w);
    }
    bool Purge(bool receive, bool transmit) override { return m_inner->Purge(receive, transmit); }
    bool Write(const std::uint8_t* data, std::size_t count, std::size_t& written) override
    {
        m_onWrite(data, count);
        return m_inner->Write(data, count, written);
    }
    bool QueueStatus(std::size_t& waiting) override { return m_inner->QueueStatus(waiting); }
    std::string Name() const override { return m_inner->Name(); }
    bool Read(std::uint8_t* data, std::size_t count, std::size_t& read) override
    {
        return m_inner->Read(data, count, read);
    }

private:
    std::unique_ptr<LinkDevice> m_inner;
    std::function<void(const std::uint8_t*, std::size_t)> m_onWrite;
};

// Notes what a widget looked like each time it was painted.
class PaintWatcher : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint) return false;
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            texts[edit] = edit->text().toStdString();
        else if (auto* bar = qobject_cast<QProgressBar*>(watched))
            progress.push_back(bar->value());
        return false;
    }

    std::map<QObject*, std::string> texts; // last painted text of each edit box
    std::vector<int> progress;             // every value the progress bar was painted with
};

class BoardWindowFixture : public ::testing::Test
{
protected:
    // What the window showed when a write went out to the board.
    struct AtWrite
    {
        std::vector<std::uint8_t> bytes;
        std::map<int, std::string> painted; // status box id -> its last painted text
        int progressPaints = 0;
        int zoomActive = 0;
    };

    static constexpr int kStatusBoxes[] = {
        IDC_EDIT_STATUS,
        IDC_EDIT_RAM_CRC,
        IDC_EDIT_CLEAR_STATUS,
        IDC_EDIT_GLOBAL_UPDATE_STATUS,
        IDC_EDIT_LOCAL_UPDATE_STATUS,
        IDC_EDIT_PAGE_STATUS,
        IDC_EDIT_VCOM_STATUS,
        IDC_EDIT_PMIC_VALUE,
    };

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        settings = std::make_unique<SettingsStore>(m_dir.filePath("quillon.ini").toStdString());
        DialogServices services;
        services.prompts = &prompts;
        services.settings = settings.get();
        services.clock = &clock;
        services.link = [this](const std::string& description) -> std::unique_ptr<LinkDevice> {
            if (description != "VOLKRIN") return nullptr;
            std::unique_ptr<LinkDevice> inner = OpenSimLink(board);
            if (!inner) return nullptr;
            return std::make_unique<WatchedLink>(
                std::move(inner),
                [this](const std::uint8_t* data, std::size_t count) { NoteWrite(data, count); });
        };
        dlg = std::make_unique<CQuillonDlg>(services);
        ASSERT_NO_FATAL_FAILURE(CreateAndShow(*dlg));
        for (int id : kStatusBoxes) dlg->GetDlgItem(id)->installEventFilter(&watcher);
        dlg->Boxes().progress->installEventFilter(&watcher);
    }

    void TearDown() override
    {
        if (dlg) {
            EXPECT_EQ(dlg->GetBoardLink().OpenHandleCount(), 0) << "the link was left open";
        }
    }

    void NoteWrite(const std::uint8_t* data, std::size_t count)
    {
        AtWrite w;
        w.bytes.assign(data, data + count);
        for (int id : kStatusBoxes) w.painted[id] = watcher.texts[dlg->GetDlgItem(id)];
        w.progressPaints = static_cast<int>(watcher.progress.size());
        w.zoomActive = dlg->Zoom().m_bZoomActive;
        writes.push_back(std::move(w));
    }

    QLineEdit* Edit(int id) const { return qobject_cast<QLineEdit*>(dlg->GetDlgItem(id)); }
    std::string Text(int id) const { return dlg->GetDlgItemText(id); }
    // Puts text into a box as a program would; the box's change handler runs.
    void SetText(int id, const std::string& text) const
    {
        Edit(id)->setText(QString::fromStdString(text));
    }
    // Replaces the text of a box by typing it key by key, as the user does.
    void Type(int id, const std::string& text) const
    {
        QLineEdit* edit = Edit(id);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QString::fromStdString(text));
    }
    // A click on the button, as the user makes it.
    void Click(int id) const
    {
        auto* button = qobject_cast<QAbstractButton*>(dlg->GetDlgItem(id));
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }

    // Lets whatever the board sends late arrive; the next open discards it.
    void Settle() { clock.SleepMs(1500); }

    // The window's canvas area, each pixel the nearer of black and white.
    PanelFrame Shown() const
    {
        PanelFrame frame{};
        dlg->WindowSurface().GetMonoDIBits(0, kPanelHeight, frame.data());
        return frame;
    }
    static bool AllBytes(const PanelFrame& frame, std::uint8_t value)
    {
        for (std::uint8_t b : frame)
            if (b != value) return false;
        return true;
    }

    // The packet for a request: its bytes before the checksum, then the checksum.
    static std::vector<std::uint8_t> Framed(std::vector<std::uint8_t> bytes)
    {
        std::uint8_t sum = CHECKSUM_INIT;
        for (std::uint8_t b : bytes) sum ^= b;
        bytes.push_back(sum);
        return bytes;
    }

    static std::vector<std::string> OpenFailedBoxes()
    {
        return {"Error: Could not open port.", "Open failed."};
    }

    VirtualClock clock{1'000'000};
    SimBoard board;
    ScriptedPrompts prompts;
    std::unique_ptr<SettingsStore> settings;
    PaintWatcher watcher;
    std::vector<AtWrite> writes;
    std::unique_ptr<CQuillonDlg> dlg;

private:
    QTemporaryDir m_dir;
};
