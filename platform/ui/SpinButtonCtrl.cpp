/*
 * Builds two auto-repeating arrow buttons as children and ties one to a -1 signal and the other to
 * +1. On every resize it splits the widget's area between them.
 */
#include "platform/ui/SpinButtonCtrl.h"

#include <QToolButton>

namespace {

QToolButton* MakeArrow(Qt::ArrowType type, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(type);
    // While the button is held it emits clicked repeatedly, and each repeat becomes one deltaPos.
    button->setAutoRepeat(true);
    // NoFocus leaves keyboard focus where it was when an arrow is clicked.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

SpinButtonCtrl::SpinButtonCtrl(Arrows arrows, QWidget* parent) : QWidget(parent), m_arrows(arrows)
{
    const bool vertical = arrows == Arrows::Vertical;
    // Left/top is the first button, as the control shows them.
    QToolButton* first = MakeArrow(vertical ? Qt::UpArrow : Qt::LeftArrow, this);
    QToolButton* second = MakeArrow(vertical ? Qt::DownArrow : Qt::RightArrow, this);
    m_decrease = vertical ? first : second; // up or right
    m_increase = vertical ? second : first; // down or left
    connect(m_decrease, &QToolButton::clicked, this, [this] { emit deltaPos(-1); });
    connect(m_increase, &QToolButton::clicked, this, [this] { emit deltaPos(+1); });
}

void SpinButtonCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    // The on-screen order is rebuilt from the roles: vertically the decrease button comes first
    // (top), horizontally the increase button comes first (left).
    QToolButton* first = m_arrows == Arrows::Vertical ? m_decrease : m_increase;
    QToolButton* second = first == m_decrease ? m_increase : m_decrease;
    if (m_arrows == Arrows::Vertical) {
        first->setGeometry(0, 0, w, h / 2);
        // The second half takes the odd pixel, so a height of 15 splits into 7 and 8.
        second->setGeometry(0, h / 2, w, h - h / 2);
    } else {
        first->setGeometry(0, 0, w / 2, h);
        second->setGeometry(w / 2, 0, w - w / 2, h);
    }
}
