#pragma once
// The main window with the simulated board, as the zoom and icon tests use it: the zoom
// segment and its window, the magnified view's pixels, files in a folder of the test's own.
#include "window/shell/BoardWindowFixture.h"
#include "window/shell/CanvasChecks.h"

#include "platform/text/Coords.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "segments/ZoomRelay.h"
#include "window/segments/CZoomDlg.h"

#include <QPointer>
#include <QToolButton>

#include <fstream>
#include <iterator>

class ZoomWindowFixture : public BoardWindowFixture
{
protected:
    void SetUp() override
    {
        BoardWindowFixture::SetUp();
        ASSERT_TRUE(m_files.isValid());
    }

    std::string Path(const char* name) const { return m_files.filePath(name).toStdString(); }

    static std::vector<std::uint8_t> ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    static void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    CZoomDlg* Zoom() const { return dlg->Zoom().m_pZoomDlg; }

    // "Activate Zoom" with the segment's corner typed into its box first.
    void ActivateZoomAt(const char* coords)
    {
        SetText(IDC_EDIT_ZOOM_COORDS, coords);
        Click(IDC_BUTTON_ACTIVATE_ZOOM);
        ASSERT_EQ(dlg->Zoom().m_bZoomActive, 1);
    }
    void OpenZoomWindow()
    {
        Click(IDC_BUTTON_EDIT_ZOOM_SEG);
        ASSERT_NE(Zoom(), nullptr);
    }

    // An arrow of an up-down control: the one that reports -1 (right or up) or +1.
    void ClickArrow(int id, int delta) const
    {
        auto* spin = qobject_cast<SpinButtonCtrl*>(dlg->GetDlgItem(id));
        ASSERT_NE(spin, nullptr);
        (delta < 0 ? spin->DecreaseButton() : spin->IncreaseButton())->click();
    }

    COLORREF ViewPixel(int x, int y) const { return dlg->Zoom().m_bmpZoomView.GetPixelColor(x, y); }
    // Every view pixel of the 8 x 8 block that shows canvas pixel (cx, cy) of the segment.
    bool ViewBlockIs(int cx, int cy, COLORREF colour) const
    {
        for (int y = cy * 8; y < cy * 8 + 8; ++y)
            for (int x = cx * 8; x < cx * 8 + 8; ++x)
                if (ViewPixel(x, y) != colour) return false;
        return true;
    }

    // Saves the canvas, or the zoom segment while the zoom is active, with "Save Image".
    std::vector<std::uint8_t> SaveImage(const char* name)
    {
        prompts.QueueFile(Path(name));
        Click(IDC_BUTTON_SAVE_IMAGE);
        return ReadFile(Path(name));
    }

    static constexpr COLORREF kBlack = RGB(0, 0, 0);
    static constexpr COLORREF kWhite = RGB(255, 255, 255);
    static constexpr COLORREF kRed = RGB(255, 0, 0);

private:
    QTemporaryDir m_files;
};
