#pragma once
// Shows the simulated panel as the e-paper would: light paper, dark ink, each panel pixel
// as a 2 x 2 block, with the backlight and VCOM below and a button that pulls the board's
// cable out or plugs it back in.
#include "boardsim/SimBoard.h"

#include <QImage>
#include <QWidget>

#include <functional>

class QPushButton;

class PanelWindow : public QWidget
{
public:
    explicit PanelWindow(const SimBoard& board, QWidget* parent = nullptr);

    // Takes the board's current panel image and state and repaints.
    void Refresh();
    // Refreshes when the board has changed anything the window shows since the last look.
    void Follow();

    // What the plug button does ("Unplug" while the link is there, "Plug in" while not).
    void OnPlugButton(std::function<void()> toggle) { m_togglePlug = std::move(toggle); }
    QPushButton* PlugButton() const { return m_plug; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const SimBoard& m_board;
    QImage m_image;
    unsigned long m_shownChanges = 0;
    QPushButton* m_plug = nullptr;
    std::function<void()> m_togglePlug;
};
