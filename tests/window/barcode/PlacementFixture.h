#pragma once
// The window driven as a user places barcodes and text: the mode radio buttons, the text
// and coordinates boxes, the up-down buttons and "Commit".
#include "window/shell/PaintFixture.h"

#include "platform/ui/SpinButtonCtrl.h"
#include "res/ResourceIds.h"
#include "support/BarcodeReader.h"

#include <QAbstractButton>
#include <QImage>
#include <QToolButton>

#include <string>

class PlacementFixture : public PaintFixture
{
protected:
    void Click(int id) const
    {
        auto* button = qobject_cast<QAbstractButton*>(dlg->GetDlgItem(id));
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }
    void Type(const std::string& text) const
    {
        Edit(IDC_EDIT_BARCODE_TEXT)->setText(QString::fromStdString(text));
    }
    void TypeCoords(const char* text) const { SetText(IDC_EDIT_COORDS, text); }
    std::string CoordsBox() const { return dlg->GetDlgItemText(IDC_EDIT_COORDS); }
    // The up (or right) arrow, or the down (or left) arrow, of up-down 1080 or 1081.
    void Step(int spinId, bool decrease) const
    {
        auto* spin = qobject_cast<SpinButtonCtrl*>(dlg->GetDlgItem(spinId));
        ASSERT_NE(spin, nullptr);
        (decrease ? spin->DecreaseButton() : spin->IncreaseButton())->click();
    }

    // The box around the black pixels of a frame; empty when there are none.
    static Rect Ink(const PanelFrame& f)
    {
        Rect box{kPanelWidth, kPanelHeight, 0, 0};
        for (int y = 0; y < kPanelHeight; ++y)
            for (int x = 0; x < kPanelWidth; ++x)
                if (Black(f, x, y))
                    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                           std::max(box.bottom, y + 1)};
        return box.IsEmpty() ? Rect{} : box;
    }

    // A frame as a scanner sees the panel, with a white margin around it for the quiet
    // zone of a symbol placed at the edge.
    static ReadResult Read(const PanelFrame& f, ZXing::BarcodeFormat format)
    {
        constexpr int kMargin = 16;
        QImage image(kPanelWidth + 2 * kMargin, kPanelHeight + 2 * kMargin,
                     QImage::Format_Grayscale8);
        image.fill(255);
        for (int y = 0; y < kPanelHeight; ++y)
            for (int x = 0; x < kPanelWidth; ++x)
                if (Black(f, x, y)) image.scanLine(y + kMargin)[x + kMargin] = 0;
        return ReadWithZxing(image, format);
    }
};
