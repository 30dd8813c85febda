#pragma once
// Shows the simulated panel as the e-paper would: light paper, dark ink, each panel pixel
// as a 2 x 2 block, with the backlight and VCOM below.
#include "boardsim/SimBoard.h"

#include <QImage>
#include <QWidget>

class PanelWindow : public QWidget
{
public:
    explicit PanelWindow(const SimBoard& board, QWidget* parent = nullptr);

    // Takes the board's current panel image and state and repaints.
    void Refresh();
    // Refreshes when the board has changed anything the window shows since the last look.
    void Follow();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const SimBoard& m_board;
    QImage m_image;
    unsigned long m_shownChanges = 0;
};
