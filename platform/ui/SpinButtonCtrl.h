#pragma once
// An up-down control without a buddy: two small arrow buttons that report each step as a
// position change, the way the platform's default range (top 0, bottom 100) counts: the
// up and the right arrow report -1, the down and the left arrow +1. Held down, an arrow
// repeats.
#include <QWidget>

class QToolButton;

class SpinButtonCtrl : public QWidget
{
    Q_OBJECT
public:
    enum class Arrows
    {
        Vertical,
        Horizontal
    };

    SpinButtonCtrl(Arrows arrows, QWidget* parent = nullptr);

    Arrows ArrowsShown() const { return m_arrows; }
    // The button that reports -1 (up or right) and the one that reports +1 (down or left).
    QToolButton* DecreaseButton() const { return m_decrease; }
    QToolButton* IncreaseButton() const { return m_increase; }

signals:
    void deltaPos(int delta);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Arrows m_arrows;
    QToolButton* m_decrease;
    QToolButton* m_increase;
};
