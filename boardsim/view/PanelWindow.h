#pragma once
// Shows the simulated panel as the e-paper would: light paper, dark ink, each panel pixel
// as a 2 x 2 block, with the backlight and VCOM below.
#include "boardsim/SimMemory.h"

#include <QWidget>

class PanelWindow : public QWidget
{
public:
    explicit PanelWindow(const SimMemory& memory, QWidget* parent = nullptr);

    // Takes the board's current panel image and state and repaints.
    void Refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const SimMemory& m_memory;
    QImage m_image;
};
